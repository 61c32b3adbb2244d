// The command-line option parser on arbitrary arguments (the input split at
// NUL bytes). Property: a refusal is one line naming an option; an accepted
// set of options keeps the combinations the executable relies on.

#include "FuzzSupport.h"
#include "Options.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    std::string current;
    for (const char c : Fuzz::Text(data, size)) {
        if (c == '\0') {
            args.push_back(std::move(current));
            current.clear();
        } else {
            current += c;
        }
    }
    args.push_back(std::move(current));
    const HallPass::ParseResult r = HallPass::ParseOptions(args);
    if (!r.ok) {
        Fuzz::Require(!r.error.empty(), "a refusal says why");
        return 0;
    }
    const HallPass::Options& o = r.options;
    Fuzz::Require(!(o.headless && o.offscreen), "headless and offscreen exclude each other");
    Fuzz::Require(!(o.headless && !o.screenshots.empty()), "headless runs take no screenshots");
    Fuzz::Require(o.windowWidth >= 64 && o.windowHeight >= 64 && o.windowWidth <= 16384 &&
                      o.windowHeight <= 16384,
                  "the window size is bounded");
    Fuzz::Require(o.frames >= 0 && o.levels >= 0, "counts are 0 or more");
    for (const auto& [frame, file] : o.screenshots)
        Fuzz::Require(frame >= 1 && !file.empty() &&
                          (o.frames == 0 || frame <= static_cast<std::uint64_t>(o.frames)),
                      "screenshots fall within the run");
    return 0;
}
