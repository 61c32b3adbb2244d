/*
 * Turns a start without a display into a headless bot run that reports its won levels on stdout.
 * StartDemonstration rewrites the options and adds the log sink that picks out those lines, so it
 * has to run before the options are acted on; EndDemonstration prints the closing hint.
 */
#include "Demo.h"

#include <Engine/Core/Log.h>
#include <cstdio>
#include <memory>
#include <string_view>

namespace HallPass {
namespace {

// Prints the level manager's "Level N won: room ..., items ..., coins ..." lines.
class WonLevelPrinter final : public Engine::LogSink {
public:
    void Write(const Engine::LogEntry& entry) override {
        const std::string_view m = entry.message;
        const auto at = m.find("] => Level ");
        if (at == std::string_view::npos || m.find(" won: ", at) == std::string_view::npos)
            return;
        // Skips the five characters "] => ", so the printed line begins with "Level".
        const std::string_view line = m.substr(at + 5);
        std::printf("  %.*s\n", static_cast<int>(line.size()), line.data());
        std::fflush(stdout);
    }
};

} // namespace

void StartDemonstration(Options& options, const char* reason) {
    std::printf("hallpass: no display to open a window on (%s); here is a short demonstration played by the "
                "bot instead:\n",
                reason);
    std::fflush(stdout);
    options.headless = true;
    options.autoplay = true;
    // A limit the user gave, in levels or in frames, is kept.
    if (options.levels == 0 && options.frames == 0)
        options.levels = DemoLevels;
    Engine::Log::SetStderrMinimumLevel(Engine::LogLevel::Warning);
    Engine::Log::AddSink(std::make_unique<WonLevelPrinter>());
}

void EndDemonstration() {
    std::printf("hallpass: to see the game where there is no display, draw it offscreen, for example:\n"
                "  hallpass --offscreen --frames 200 --screenshot 30:start.png --screenshot 200:play.png "
                "--autoplay\n");
}

} // namespace HallPass
