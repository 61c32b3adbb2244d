// The input-script parser on arbitrary text. Property: every event it accepts
// is finite and near the screen, frames start at 1 and never go back, and a
// refused script names its line.

#include "FuzzSupport.h"
#include "InputScriptParser.h"

#include <cmath>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using HallPass::ScriptLimits;
    std::string error;
    const auto events = HallPass::ParseInputScript(std::string(Fuzz::Text(data, size)), error);
    if (!events) {
        Fuzz::Require(!error.empty() && error[0] >= '1' && error[0] <= '9', "a refusal names its line");
        return 0;
    }
    std::uint64_t last = 1;
    for (const auto& e : *events) {
        Fuzz::Require(e.frame >= last, "frames never go back");
        last = e.frame;
        Fuzz::Require(e.finger >= 0, "fingers are 0 and up");
        for (const auto& [v, percent] : {std::pair{e.x, e.xPercent}, std::pair{e.y, e.yPercent}}) {
            Fuzz::Require(std::isfinite(v), "coordinates are finite");
            Fuzz::Require(percent ? v >= ScriptLimits::LowestPercent && v <= ScriptLimits::HighestPercent
                                  : v >= ScriptLimits::LowestPixel && v <= ScriptLimits::HighestPixel,
                          "coordinates are near the screen");
        }
    }
    return 0;
}
