/*
 * Turns the command line into an Options value and builds the help text, both from one table.
 * ParseOptions looks each argument up in Table, finds its value and hands it to the row's apply
 * function, which checks and stores it; a non-empty text coming back is an error and ends the
 * parse. Settings that depend on several options are worked out after the last argument, so their
 * order on the command line does not matter. UsageText walks the same table, so a new row is both
 * parsed and documented.
 */
#include "Options.h"

#include <charconv>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string_view>

namespace HallPass {
namespace {

// One row of the table. The value pointer does two jobs: it is the placeholder in the help, and
// when null it tells ParseOptions that the option is a flag, which takes no value in either form.
struct OptionSpec {
    const char* name;
    const char* value; // placeholder of the value, or nullptr for a flag
    const char* help;
    // Applies the value; returns an error text ("" when fine).
    std::function<std::string(Options&, const std::string&)> apply;
};

// "WxH" with both sides from 64 to 16384.
std::string ParseSize(const std::string& text, int& width, int& height) {
    // The first x or X splits the text. In '540x960' it is at index 3, so the width is read from
    // characters 0 to 2 and the height from 4 to the end.
    const auto x = text.find_first_of("xX");
    const std::string bad = "expects WIDTHxHEIGHT in screen points (64 to 16384 each), got '" + text + "'";
    if (x == std::string::npos)
        return bad;
    int w = 0, h = 0;
    auto [pw, ew] = std::from_chars(text.data(), text.data() + x, w);
    auto [ph, eh] = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
    // from_chars stops at the first character it cannot use and still reports success, so each end
    // pointer is compared with the end of its part: '540px960' stops at the p and is refused. An
    // empty side or a number too large for int shows in the error code, and a negative one falls
    // below 64.
    if (ew != std::errc() || eh != std::errc() || pw != text.data() + x || ph != text.data() + text.size() ||
        w < 64 || h < 64 || w > 16384 || h > 16384)
        return bad;
    width = w;
    height = h;
    return {};
}

// "N:FILE": a frame number of 1 or more and a file name.
std::string ParseScreenshot(const std::string& text,
                            std::vector<std::pair<std::uint64_t, std::string>>& out) {
    // The first colon ends the number, so the file name may hold more of them: '12:a:b.png' means
    // frame 12 and the file 'a:b.png'.
    const auto colon = text.find(':');
    const std::string bad = "expects FRAME:FILE with a frame number of 1 or more, got '" + text + "'";
    if (colon == std::string::npos || colon + 1 >= text.size())
        return bad;
    std::uint64_t frame = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + colon, frame);
    // The number is unsigned, so a minus sign already fails in from_chars, as does the empty text
    // before a leading colon.
    if (ec != std::errc() || p != text.data() + colon || frame == 0)
        return bad;
    out.emplace_back(frame, text.substr(colon + 1));
    return {};
}

// Reads a decimal number that fills the entire text. Leftovers ('10x'), an empty text, a leading
// plus sign or a value past the 64-bit range are refused, and out then keeps its old value.
std::string ParseCount(const std::string& text, std::int64_t& out) {
    std::int64_t v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size() || v < 0)
        return "expects a whole number of 0 or more, got '" + text + "'";
    out = v;
    return {};
}

// The table is built on the first call and lives until the program ends, so ParseOptions can keep
// a pointer to a row. The order of the rows is the order of the help. A lambda's return type is
// deduced and must be the same in each of its returns, hence the spelled-out std::string() for "no
// error".
const std::vector<OptionSpec>& Table() {
    static const std::vector<OptionSpec> table = {
        {"--help", nullptr, "show this help and exit",
         [](Options& o, const std::string&) {
             // Only notes the wish: the arguments after it are still parsed, so a wrong option
             // behind --help still fails.
             o.help = true;
             return std::string();
         }},
        {"-h", nullptr, "the same as --help",
         [](Options& o, const std::string&) {
             o.help = true;
             return std::string();
         }},
        {"--version", nullptr, "print the game's version and exit",
         [](Options& o, const std::string&) {
             o.version = true;
             return std::string();
         }},
        {"--log-level", "info|warning|error",
         "lowest level of the lines written to standard error (default info); --log files keep every line",
         [](Options& o, const std::string& v) {
             // Compared letter for letter, so 'Info' is refused. Here and in the other options
             // with a fixed list the check comes before the store, so the field never takes a word
             // outside the list.
             if (v != "info" && v != "warning" && v != "error")
                 return "expects info, warning or error, got '" + v + "'";
             o.logLevel = v;
             return std::string();
         }},
        {"--headless", nullptr,
         "run without a window, drawing or audio; frames of 1/30 s as fast as possible",
         [](Options& o, const std::string&) {
             o.headless = true;
             return std::string();
         }},
        {"--data-dir", "DIR", "folder for the save file and preferences (default: the per-user data folder)",
         [](Options& o, const std::string& v) {
             // An empty value can arrive as '--data-dir=' or as an empty argument. It is refused
             // because an empty dataDir stands for the per-user folder.
             if (v.empty())
                 return std::string("expects a folder");
             o.dataDir = v;
             return std::string();
         }},
        {"--env", "Local|Development|Production",
         "environment: built-in documents, save-file name (default Local)",
         [](Options& o, const std::string& v) {
             if (v != "Local" && v != "Development" && v != "Production")
                 return "expects Local, Development or Production, got '" + v + "'";
             o.environment = v;
             return std::string();
         }},
        {"--frames", "N", "quit after N frames (default 0: run until the window is closed)",
         [](Options& o, const std::string& v) { return ParseCount(v, o.frames); }},
        {"--log", "FILE", "write every engine log line to FILE as well as to standard error",
         [](Options& o, const std::string& v) {
             // Refused because an empty string is the field's default and so means that the option
             // was not given; the other file options do the same.
             if (v.empty())
                 return std::string("expects a file name");
             o.logFile = v;
             return std::string();
         }},
        {"--remote-config", "FILE",
         "remote-configuration values: a JSON object of key -> value (default: none, every default applies)",
         [](Options& o, const std::string& v) {
             if (v.empty())
                 return std::string("expects a file name");
             o.remoteConfigFile = v;
             return std::string();
         }},
        {"--input", "FILE", "replay the input script FILE through the touch path (format in the README)",
         [](Options& o, const std::string& v) {
             if (v.empty())
                 return std::string("expects a file name");
             o.inputScript = v;
             return std::string();
         }},
        {"--record", "FILE",
         "write the session (its input, time steps, seed, options and starting files) to FILE as an input "
         "script: hallpass --headless --input FILE --data-dir EMPTY_FOLDER plays it to the same end",
         [](Options& o, const std::string& v) {
             if (v.empty())
                 return std::string("expects a file name");
             o.recordFile = v;
             return std::string();
         }},
        {"--autoplay", nullptr,
         "let the bot play: it starts levels and steals every item through the touch path",
         [](Options& o, const std::string&) {
             o.autoplay = true;
             return std::string();
         }},
        {"--bot-shop", "none|buy",
         "the bot's shop: none leaves it, buy buys the cheapest affordable coin accessory on each start "
         "screen "
         "(default none)",
         [](Options& o, const std::string& v) {
             if (v != "none" && v != "buy")
                 return "expects none or buy, got '" + v + "'";
             o.botShop = v;
             return std::string();
         }},
        {"--bot-progress", "claim|miss",
         "the bot's progress screen: claim a full accessory through the video (miss when it does not "
         "complete), "
         "or miss it (default claim)",
         [](Options& o, const std::string& v) {
             if (v != "claim" && v != "miss")
                 return "expects claim or miss, got '" + v + "'";
             o.botProgress = v;
             return std::string();
         }},
        {"--bot-claim", "rewarded|plain",
         "the bot's claim on the success screen: through the rewarded video, or the plain amount (default "
         "rewarded)",
         [](Options& o, const std::string& v) {
             if (v != "rewarded" && v != "plain")
                 return "expects rewarded or plain, got '" + v + "'";
             o.botClaim = v;
             return std::string();
         }},
        {"--levels", "N",
         "quit once the Nth won level's screens are over and the next level is loading (default 0: no limit)",
         [](Options& o, const std::string& v) { return ParseCount(v, o.levels); }},
        {"--exit-at-start-screen", nullptr,
         "quit in the first frame in which the start screen takes touches (start-up timing)",
         [](Options& o, const std::string&) {
             o.exitAtStartScreen = true;
             return std::string();
         }},
        {"--debug-console", nullptr,
         "open the testers' console (F1 or ` toggles it; without this option it is off in Production)",
         [](Options& o, const std::string&) {
             o.debugConsole = true;
             return std::string();
         }},
        {"--ads", "buttons|complete|skip|fail|unready",
         "advertisement simulator: wait for a tap on its buttons (default), or end every show after a "
         "simulated second completed, skipped or failed, or never have one ready",
         [](Options& o, const std::string& v) {
             if (v != "buttons" && v != "complete" && v != "skip" && v != "fail" && v != "unready")
                 return "expects buttons, complete, skip, fail or unready, got '" + v + "'";
             o.ads = v;
             return std::string();
         }},
        {"--sdk-log", "FILE",
         "append every call to the advertisement, analytics, attribution and social SDKs to FILE, "
         "one JSON object per line",
         [](Options& o, const std::string& v) {
             if (v.empty())
                 return std::string("expects a file name");
             o.sdkLog = v;
             return std::string();
         }},
        {"--check-levels", nullptr,
         "play every configured level once with the bot (headless unless --offscreen, which also writes "
         "contact "
         "sheets to level-check/), print a table; exit status 0 only when every level is won",
         [](Options& o, const std::string&) {
             o.checkLevels = true;
             // The bot plays the levels, so autoplay comes with the check. Whether the run is
             // headless is settled at the end of ParseOptions, because --offscreen may still
             // follow.
             o.autoplay = true;
             return std::string();
         }},
        {"--offscreen", nullptr,
         "draw exactly as in a window, into an offscreen GL context (no display needed)",
         [](Options& o, const std::string&) {
             o.offscreen = true;
             return std::string();
         }},
        {"--window", "WxH",
         "window size in screen points (default: the largest 9:16 portrait size that fits the display)",
         [](Options& o, const std::string& v) {
             // Marks the size as the user's own, which keeps PrepareReplay from putting the
             // recorded window size in its place.
             o.windowSizeGiven = true;
             return ParseSize(v, o.windowWidth, o.windowHeight);
         }},
        {"--fullscreen", nullptr, "fill the whole desktop",
         [](Options& o, const std::string&) {
             o.fullscreen = true;
             return std::string();
         }},
        {"--screenshot", "N:FILE",
         "write the frame drawn at frame N (the first is 1) to FILE as PNG; repeatable",
         [](Options& o, const std::string& v) { return ParseScreenshot(v, o.screenshots); }},
        {"--seed", "N", "seed of the shared random generator (default: a new seed each run)",
         [](Options& o, const std::string& v) {
             // Any unsigned 64-bit number will do, 0 included: the field is an optional, so a seed
             // of 0 stays distinct from no seed.
             std::uint64_t s = 0;
             auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
             if (ec != std::errc() || p != v.data() + v.size())
                 return "expects a whole number, got '" + v + "'";
             o.seed = s;
             return std::string();
         }},
    };
    return table;
}

} // namespace

// Reads the arguments from left to right and stops at the first error. The options of a failed
// result are only partly filled in, so check ok before using them. When an option is given twice
// the later value wins, which WithRecordedOptions relies on; --screenshot collects instead.
ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool inlineValue = false;
        // Splits at the first '=', so the value may contain more of them: '--log=a=b' gives
        // '--log' and 'a=b'. inlineValue is needed besides the value, since '--log=' has an empty
        // value that must not be filled from the next argument.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        const OptionSpec* spec = nullptr;
        for (const auto& s : Table())
            if (arg == s.name)
                spec = &s;
        if (!spec) {
            r.ok = false;
            r.error = "unknown option '" + args[i] + "' (see --help)";
            return r;
        }
        if (spec->value && !inlineValue) {
            if (i + 1 >= args.size()) {
                r.ok = false;
                r.error = std::string(spec->name) + " expects a value: " + spec->value;
                return r;
            }
            // Moving i past the value keeps the loop from reading it as an option. The argument is
            // taken as it stands, even if it begins with dashes.
            value = args[++i];
        } else if (!spec->value && inlineValue) {
            r.ok = false;
            r.error = std::string(spec->name) + " takes no value";
            return r;
        }
        // What shapes the game (not how the run is driven) is kept by a recording.
        // The console open from the start shapes it too: what is typed into it must find it open.
        if (std::string_view(spec->name) == "--env" || std::string_view(spec->name) == "--ads" ||
            std::string_view(spec->name) == "--debug-console")
            r.options.recordedArgs.emplace_back(spec->name, value);
        else if (std::string_view(spec->name) == "--remote-config" && !value.empty())
            r.options.recordedArgs.emplace_back(spec->name, std::filesystem::absolute(value).string());
        if (std::string err = spec->apply(r.options, value); !err.empty()) {
            r.ok = false;
            r.error = std::string(spec->name) + " " + err;
            return r;
        }
    }
    // The level check is a tool: headless unless drawn offscreen for its sheets.
    if (r.options.checkLevels && !r.options.offscreen)
        r.options.headless = true;
    // Combinations that cannot be honoured.
    const Options& o = r.options;
    // Only the first check that applies is reported. headless may have come from --check-levels,
    // so '--check-levels --screenshot 5:a.png' without --offscreen ends in the screenshot error.
    if (o.headless && o.offscreen) {
        r.ok = false;
        r.error = "--headless and --offscreen exclude each other (headless draws nothing)";
    } else if (o.headless && !o.screenshots.empty()) {
        r.ok = false;
        r.error = "--screenshot needs drawing: use it in a window or with --offscreen, not with --headless";
    } else if (o.frames > 0) {
        // Frames count from 1 and the last one still counts: with --frames 100, '100:a.png' passes
        // and '101:a.png' is refused. With a limit of 0 there is no last frame and nothing to
        // compare.
        for (const auto& [frame, file] : o.screenshots)
            if (frame > static_cast<std::uint64_t>(o.frames)) {
                r.ok = false;
                r.error = "--screenshot " + std::to_string(frame) + ":" + file +
                          " comes after the last frame (--frames " + std::to_string(o.frames) + ")";
                break;
            }
    }
    return r;
}

std::string UsageText() {
    std::ostringstream out;
    out << "Usage: hallpass [options]\n\nHall Pass Heist: steer the hand, steal what the school left lying "
           "about.\n\n"
           "Options:\n";
    for (const auto& s : Table()) {
        std::string left = std::string("  ") + s.name + (s.value ? std::string(" ") + s.value : "");
        out << left;
        // The help starts after 34 characters. '  --headless' has 12 and gets 22 spaces; '  --env
        // Local|Development|Production' has 36, so its help moves to the next line. Exactly 34
        // moves too, as no gap would remain.
        if (left.size() < 34)
            out << std::string(34 - left.size(), ' ');
        else
            out << "\n" << std::string(34, ' ');
        out << s.help << "\n";
    }
    out << "\nExit status: 0 on a normal end, 2 for a bad option or value, 1 when the game cannot start\n"
           "(broken content) or quits with progress it could not save.\n";
    return out.str();
}

} // namespace HallPass
