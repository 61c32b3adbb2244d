#pragma once
// The input-script format (see InputScript.h for the player), parsed with no
// engine at all so that tools and the fuzzer can take it alone.
//
// One event per line: FRAME FINGER PHASE X Y. Coordinates are finite and near
// the screen (ScriptLimits): a touch far off it would steer nowhere.
//
// Recordings (--record) add lines that replay exactly what a session's input system took in:
//   FRAME step SECONDS               the frame's time step (the frame loop plays it back)
//   FRAME touch ID PHASE X Y         a finger as the platform reported it (never the mouse)
//   FRAME mouse move X Y             the pointer moved (pixels)
//   FRAME mouse down|up BUTTON       left | right | middle
//   FRAME wheel DX DY                wheel steps
//   FRAME key NAME down|up MODS      escape | enter | f1 | f11 | q | backquote | backspace | delete | tab
//                                    | left | right | up | down | home | end; MODS: modifier bits
//   FRAME text HEX                   characters typed, their UTF-8 bytes in hexadecimal
// and header lines before them, each "@NAME VALUE...": @recording 1, @seed N, @screen W H DPI,
// @device ID, @frames N, @option ARG (repeatable), @file NAME BASE64 (the data folder at the start).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace HallPass {

struct ScriptLimits {
    static constexpr float LowestPixel = -16384.f; // one largest window off either side
    static constexpr float HighestPixel = 32768.f;
    static constexpr float LowestPercent = -100.f; // one screen off either side
    static constexpr float HighestPercent = 200.f;
};

struct ScriptEvent {
    enum class Phase { Down, Move, Up, Cancel };
    // Touch: a finger through the touch path (finger 0 is the mouse on desktop); the others
    // replay a recording's raw events.
    enum class Kind { Touch, RawTouch, MouseMove, MouseButton, Wheel, Key, Text, Step };
    std::uint64_t frame = 1;
    Kind kind = Kind::Touch;
    int finger = 0; // finger id; mouse button 0 left, 1 right, 2 middle; key index
    Phase phase = Phase::Down;
    float x = 0.f, y = 0.f; // position, wheel steps, or (Step) the time step in x
    bool xPercent = false, yPercent = false;
    bool down = false; // MouseButton and Key
    int modifiers = 0; // Key
    std::string text;  // Text: UTF-8
};

// The key names of recordings, in the engine's key order.
inline constexpr const char* ScriptKeyNames[] = {"escape",    "enter",     "f1",     "f11",  "q",
                                                 "backquote", "backspace", "delete", "tab",  "left",
                                                 "right",     "up",        "down",   "home", "end"};

struct RecordingHeader {
    bool present = false; // an "@recording" line was there
    std::optional<std::uint64_t> seed;
    int width = 0, height = 0; // the screen, pixels
    float dpi = 0.f;
    std::string device;               // the device id of the recorded run
    std::uint64_t frames = 0;         // frames the session ran; 0 when it ended without saying
    std::vector<std::string> options; // options of the recorded run, to apply before the command line's
    std::vector<std::pair<std::string, std::string>> files; // name, bytes (decoded)
};

// Parses a script; on failure returns nothing and sets `error` to "LINE: what".
std::optional<std::vector<ScriptEvent>> ParseInputScript(const std::string& text, std::string& error);
// The "@" lines of a recording (absent ones keep their defaults); on failure nothing, with `error`.
std::optional<RecordingHeader> ParseRecordingHeader(const std::string& text, std::string& error);

std::string EncodeBase64(const std::string& bytes);
std::optional<std::string> DecodeBase64(const std::string& text);

} // namespace HallPass
