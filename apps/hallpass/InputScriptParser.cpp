/*
 * Turns script text into events in frame order, and a recording's "@" lines into a header. The two
 * public parsers walk the same text separately: ParseInputScript skips the "@" lines and
 * ParseRecordingHeader skips everything else. Both stop at the first bad line and return nothing
 * but a message with its number, so a caller never gets half a script. The checks made here are
 * what the player leans on when it casts key, button and modifier numbers without looking at them
 * again.
 */
#include "InputScriptParser.h"

#include <Engine/Core/NumberText.h>
#include <charconv>
#include <cmath>
#include <cstring>
#include <sstream>

namespace HallPass {
namespace {

// A finite number, in pixels or (ending in '%') a share of the screen, not far
// off the screen: "nan", "inf" and 1e30 would leave the touch nowhere.
bool ParseCoordinate(const std::string& token, float& value, bool& percent) {
    // The '%' is taken off a copy, so the caller still has the token as written for its error
    // message.
    std::string t = token;
    percent = !t.empty() && t.back() == '%';
    if (percent)
        t.pop_back();
    if (!Engine::ParseNumber(t, value) || !std::isfinite(value))
        return false;
    return percent ? value >= ScriptLimits::LowestPercent && value <= ScriptLimits::HighestPercent
                   : value >= ScriptLimits::LowestPixel && value <= ScriptLimits::HighestPixel;
}

// The whole token must be used up: "12x" stops early, and a number too large for 64 bits sets ec.
// An unsigned from_chars takes no sign either, so "-1" fails.
bool ParseWhole(const std::string& t, std::uint64_t& out) {
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    return !t.empty() && ec == std::errc() && p == t.data() + t.size();
}

// A minus sign does parse here, so callers check the range themselves.
bool ParseInt(const std::string& t, int& out) {
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    return !t.empty() && ec == std::errc() && p == t.data() + t.size();
}

// Recorded positions are plain pixels; a value ending in '%' is refused even when it is in range.
bool ParsePixel(const std::string& t, float& out) {
    bool percent = false;
    return ParseCoordinate(t, out, percent) && !percent;
}

bool ParsePhase(const std::string& t, ScriptEvent::Phase& out) {
    using P = ScriptEvent::Phase;
    if (t == "down")
        out = P::Down;
    else if (t == "move")
        out = P::Move;
    else if (t == "up")
        out = P::Up;
    else if (t == "cancel")
        out = P::Cancel;
    else
        return false;
    return true;
}

// A recording's line (see the header), or nothing: with `error` empty when the line is not one
// of them (an ordinary FRAME FINGER PHASE X Y line), set when it is one but malformed.
std::optional<ScriptEvent> ParseRecordedLine(const std::string& line, std::string& error) {
    // The caller tells "not a recorded line" from "a bad one" by whether this is empty, so a
    // message left from before must go first.
    error.clear();
    std::istringstream fields(line);
    std::string frame, word, a, b, c, d, extra;
    fields >> frame >> word;
    using K = ScriptEvent::Kind;
    ScriptEvent e;
    // The second word decides. In an ordinary line it is the finger's number, so the two forms
    // can't be confused.
    if (word == "step")
        e.kind = K::Step;
    else if (word == "touch")
        e.kind = K::RawTouch;
    else if (word == "mouse")
        e.kind = K::MouseMove;
    else if (word == "wheel")
        e.kind = K::Wheel;
    else if (word == "key")
        e.kind = K::Key;
    else if (word == "text")
        e.kind = K::Text;
    else
        return std::nullopt;
    if (!ParseWhole(frame, e.frame) || e.frame == 0) {
        error = "frame must be a whole number of 1 or more, got \"" + frame + "\"";
        return std::nullopt;
    }
    // Fields that are missing stay empty and fail the checks of their kind below.
    fields >> a >> b;
    bool ok = false;
    switch (e.kind) {
    case K::Step: // the time step, in seconds: finite and of at most a second
        // Two fields have been read but a step has one, so a filled b is an extra field. The check
        // for leftovers after the switch would not see it.
        ok = b.empty() && Engine::ParseNumber(a, e.x) && std::isfinite(e.x) && e.x >= 0.f && e.x <= 1.f;
        break;
    case K::RawTouch:
        fields >> c >> d;
        ok = ParseInt(a, e.finger) && e.finger >= 0 && ParsePhase(b, e.phase) && ParsePixel(c, e.x) &&
             ParsePixel(d, e.y);
        break;
    case K::MouseMove:
        if (a == "move") {
            fields >> c;
            ok = ParsePixel(b, e.x) && ParsePixel(c, e.y);
        } else if (a == "down" || a == "up") {
            // "mouse" covers two kinds: the line began as MouseMove and becomes MouseButton once
            // its third word is down or up.
            e.kind = K::MouseButton;
            e.down = a == "down";
            // An unknown or missing button name becomes -1, which the next line refuses.
            e.finger = b == "left" ? 0 : b == "right" ? 1 : b == "middle" ? 2 : -1;
            ok = e.finger >= 0;
        }
        break;
    case K::Wheel:
        ok = Engine::ParseNumber(a, e.x) && Engine::ParseNumber(b, e.y) && std::isfinite(e.x) &&
             std::isfinite(e.y) && std::fabs(e.x) <= 1000.f && std::fabs(e.y) <= 1000.f;
        break;
    case K::Key: {
        fields >> c;
        // The key's place in ScriptKeyNames is stored as its number, "q" being 4, and the player
        // casts that to the engine's key. Reordering the table would change what a recording
        // presses.
        for (int i = 0; i < static_cast<int>(std::size(ScriptKeyNames)); ++i)
            if (a == ScriptKeyNames[i])
                e.finger = i, ok = true;
        // Modifiers must fit in 8 bits, because the player narrows them to std::uint8_t.
        ok = ok && (b == "down" || b == "up") && ParseInt(c, e.modifiers) && e.modifiers >= 0 &&
             e.modifiers < 256;
        e.down = b == "down";
        break;
    }
    case K::Text: // whole bytes in hexadecimal; a frame's text is short
        // Two digits make a byte, so 512 digits are 256 bytes. The digits are checked before the
        // loop because std::stoi throws on text it can't read.
        ok = b.empty() && !a.empty() && a.size() % 2 == 0 && a.size() <= 512 &&
             a.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
        // "4869" becomes the bytes 0x48 and 0x69, "Hi".
        for (std::size_t i = 0; ok && i < a.size(); i += 2)
            e.text.push_back(static_cast<char>(std::stoi(a.substr(i, 2), nullptr, 16)));
        break;
    default:
        break;
    }
    // Anything left after the fields of this kind makes the line malformed.
    if (ok && (fields >> extra))
        ok = false;
    if (!ok)
        error = "a malformed \"" + word + "\" line: \"" + line + "\"";
    return ok ? std::optional<ScriptEvent>(e) : std::nullopt;
}

} // namespace

// Text with no events gives an empty list, not a failure. Frames in the result never decrease,
// whichever of the two line forms they came from.
std::optional<std::vector<ScriptEvent>> ParseInputScript(const std::string& text, std::string& error) {
    std::vector<ScriptEvent> events;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    std::uint64_t lastFrame = 1;
    while (std::getline(in, line)) {
        ++number;
        // '\r' counts as blank, so an empty line with a Windows ending is skipped too.
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#')
            continue;
        if (line[first] == '@')
            continue; // a recording's header (ParseRecordingHeader)
        auto fail = [&](const std::string& what) {
            // `what` can be `error` itself, passed in further down; the right side is built in
            // full before it is assigned, so the text survives.
            error = std::to_string(number) + ": " + what;
            return std::nullopt;
        };
        // Three outcomes: an event is a recorded line, nothing with a message is a bad one, and
        // nothing without a message falls through to the ordinary form.
        if (std::optional<ScriptEvent> recorded = ParseRecordedLine(line, error)) {
            if (recorded->frame < lastFrame)
                return fail("frame " + std::to_string(recorded->frame) +
                            " comes before the previous line's frame " + std::to_string(lastFrame));
            lastFrame = recorded->frame;
            events.push_back(*recorded);
            continue;
        } else if (!error.empty()) {
            return fail(error);
        }
        std::istringstream fields(line);
        std::string frame, finger, phase, x, y, extra;
        fields >> frame >> finger >> phase >> x >> y;
        // Fields fill from the left, so an empty y means fewer than five were there.
        if (y.empty())
            return fail("expected FRAME FINGER PHASE X Y, got \"" + line + "\"");
        if (fields >> extra)
            return fail("unexpected \"" + extra + "\" after the position");
        ScriptEvent e;
        {
            auto [p, ec] = std::from_chars(frame.data(), frame.data() + frame.size(), e.frame);
            if (ec != std::errc() || p != frame.data() + frame.size() || e.frame == 0)
                return fail("frame must be a whole number of 1 or more, got \"" + frame + "\"");
        }
        {
            auto [p, ec] = std::from_chars(finger.data(), finger.data() + finger.size(), e.finger);
            if (ec != std::errc() || p != finger.data() + finger.size() || e.finger < 0)
                return fail("finger must be a whole number of 0 or more, got \"" + finger + "\"");
        }
        if (phase == "down")
            e.phase = ScriptEvent::Phase::Down;
        else if (phase == "move")
            e.phase = ScriptEvent::Phase::Move;
        else if (phase == "up")
            e.phase = ScriptEvent::Phase::Up;
        else if (phase == "cancel")
            e.phase = ScriptEvent::Phase::Cancel;
        else
            return fail("phase must be down, move, up or cancel, got \"" + phase + "\"");
        if (!ParseCoordinate(x, e.x, e.xPercent) || !ParseCoordinate(y, e.y, e.yPercent))
            return fail("position must be two numbers on or near the screen (pixels from " +
                        std::to_string(int(ScriptLimits::LowestPixel)) + " to " +
                        std::to_string(int(ScriptLimits::HighestPixel)) + ", or a share ending in % from " +
                        std::to_string(int(ScriptLimits::LowestPercent)) + " to " +
                        std::to_string(int(ScriptLimits::HighestPercent)) + "), got \"" + x + " " + y + "\"");
        // An equal frame passes, so several fingers can act in the same frame.
        if (e.frame < lastFrame)
            return fail("frame " + frame + " comes before the previous line's frame " +
                        std::to_string(lastFrame));
        lastFrame = e.frame;
        events.push_back(e);
    }
    return events;
}

// Header lines may come in any order and anywhere in the text. A repeated @seed replaces the
// earlier one, while @option and @file lines add up. A missing @recording is no error: it leaves
// `present` false for the caller to judge.
std::optional<RecordingHeader> ParseRecordingHeader(const std::string& text, std::string& error) {
    RecordingHeader h;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] != '@')
            continue;
        std::istringstream fields(line.substr(first + 1));
        std::string name, a, b, c;
        fields >> name;
        auto fail = [&](const std::string& what) {
            error = std::to_string(number) + ": " + what;
            return std::nullopt;
        };
        if (name == "recording") {
            h.present = true;
        } else if (name == "seed") {
            std::uint64_t seed = 0;
            fields >> a;
            if (!ParseWhole(a, seed))
                return fail("@seed expects a whole number");
            h.seed = seed;
        } else if (name == "screen") {
            fields >> a >> b >> c;
            // A density of 0 is allowed, but the size has to be at least 64 × 64.
            if (!ParseInt(a, h.width) || !ParseInt(b, h.height) || !Engine::ParseNumber(c, h.dpi) ||
                h.width < 64 || h.height < 64 || h.width > 16384 || h.height > 16384 ||
                !std::isfinite(h.dpi) || h.dpi < 0.f || h.dpi > 10000.f)
                return fail("@screen expects WIDTH HEIGHT DPI (64 to 16384 pixels, a density of 0 to 10000)");
        } else if (name == "device") {
            fields >> h.device;
        } else if (name == "frames") {
            fields >> a;
            if (!ParseWhole(a, h.frames))
                return fail("@frames expects a whole number");
        } else if (name == "option") {
            std::string rest;
            // The rest of the line is one argument, so an option may have spaces inside it.
            std::getline(fields >> std::ws, rest);
            // std::getline leaves the '\r' of a Windows line ending, which would otherwise become
            // part of the option.
            while (!rest.empty() && (rest.back() == '\r' || rest.back() == ' '))
                rest.pop_back();
            if (rest.empty())
                return fail("@option expects an argument");
            h.options.push_back(rest);
        } else if (name == "file") {
            fields >> a >> b;
            // A missing second field decodes to no bytes, so an empty file is written as its name
            // alone.
            std::optional<std::string> bytes = DecodeBase64(b);
            // Without '/', "." and ".." the name is a single entry of one folder, not a path.
            if (a.empty() || a.find('/') != std::string::npos || a == "." || a == ".." || !bytes)
                return fail("@file expects a plain file name and its bytes in base64");
            h.files.emplace_back(a, std::move(*bytes));
        } else {
            return fail("unknown header line @" + name);
        }
    }
    return h;
}

namespace {
// A digit's place in this string is its value, for encoding and decoding alike.
constexpr char Base64Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

// Three bytes form 24 bits, cut into four digits of 6; '=' stands in for digits with no byte
// behind them. "Hi" is 0x486900, which cuts into 18, 6, 36 and nothing: "SGk=".
std::string EncodeBase64(const std::string& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Without the casts a byte of 0x80 or more could be negative as a char and set all the
        // bits above it.
        const unsigned n = static_cast<unsigned char>(bytes[i]) << 16 |
                           (i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) << 8 : 0u) |
                           (i + 2 < bytes.size() ? static_cast<unsigned char>(bytes[i + 2]) : 0u);
        out += Base64Digits[(n >> 18) & 63];
        out += Base64Digits[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? Base64Digits[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? Base64Digits[n & 63] : '=';
    }
    return out;
}

// Strict: the length must be a multiple of 4, and spaces or line breaks inside are refused. Empty
// text gives empty bytes.
std::optional<std::string> DecodeBase64(const std::string& text) {
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        unsigned n = 0;
        int pad = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            const char ch = text[i + j];
            // std::strchr also finds the string's closing zero, so a zero character has to be kept
            // out of the search.
            const char* at = ch ? std::strchr(Base64Digits, ch) : nullptr;
            // Padding counts only in the last two places of the last group. The shift keeps the
            // bits before it where the byte extraction expects them.
            if (ch == '=' && i + 4 == text.size() && j >= 2) {
                ++pad;
                n <<= 6;
                continue;
            }
            // A digit after '=' is refused, as in "SG=k".
            if (!at || pad > 0)
                return std::nullopt;
            n = n << 6 | static_cast<unsigned>(at - Base64Digits);
        }
        out += static_cast<char>((n >> 16) & 255);
        // One '=' leaves two bytes and two leave one: "SGk=" gives back "Hi".
        if (pad < 2)
            out += static_cast<char>((n >> 8) & 255);
        if (pad < 1)
            out += static_cast<char>(n & 255);
    }
    return out;
}

} // namespace HallPass
