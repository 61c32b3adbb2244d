#pragma once
// Command-line options of the hallpass executable. Every option is declared
// once in the table of Options.cpp, which also makes the --help text.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace HallPass {

struct Options {
    bool help = false;
    bool version = false;              // print the version and exit
    std::string logLevel = "info";     // lowest level written to standard error: info | warning | error
    bool headless = false;             // no window, drawing or audio; fixed 1/30 s frames
    std::string dataDir;               // persistent data folder; empty: the per-user folder
    std::string environment = "Local"; // Local | Development | Production
    std::int64_t frames = 0;           // quit after this many frames; 0: run until closed
    std::string logFile;               // every engine log line, also written to standard error
    std::optional<std::uint64_t> seed; // shared random generator; unset: a fresh seed per run
    std::string remoteConfigFile;      // JSON object of remote-configuration values; empty: none
    std::string recordFile;            // write the session as an input script for replays; empty: none
    // The options a recording keeps (name, value), as given: they shape what the game does.
    std::vector<std::pair<std::string, std::string>> recordedArgs;
    std::string inputScript;           // input script replayed through the touch path; empty: none
    bool autoplay = false;             // the bot plays through the touch path
    std::string botShop = "none";      // none | buy: the bot buys the cheapest affordable coin accessory
    std::string botProgress = "claim"; // claim | miss: what the bot does with a full accessory
    std::int64_t levels = 0;           // quit once this many won levels' screens are over; 0: no limit
    std::string botClaim = "rewarded"; // the bot's claim on the success screen: rewarded | plain
    bool exitAtStartScreen = false;    // quit in the first frame the start screen takes touches
    bool debugConsole = false;         // the testers' console, open from the start (also in Production)
    std::string ads = "buttons";       // advertisement simulator: buttons | complete | skip | fail | unready
    std::string sdkLog;                // every SDK call as one JSON line; empty: none
    bool checkLevels = false;          // play every configured level once with the bot and print a table
    bool offscreen = false;            // drawn as in a window, into an offscreen GL context
    bool windowSizeGiven = false;      // --window was given: keep that size where it fits
    int windowWidth = 540;             // window size in screen points (portrait by default)
    int windowHeight = 960;
    bool fullscreen = false; // the whole desktop
    // Frame number (first frame 1) and PNG file, in the order given.
    std::vector<std::pair<std::uint64_t, std::string>> screenshots;
};

struct ParseResult {
    Options options;
    bool ok = true;
    std::string error; // one line naming the offending option or value
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

} // namespace HallPass
