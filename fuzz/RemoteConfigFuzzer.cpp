// The remote-configuration reader on arbitrary text, with every query kind
// asked of every key it holds and of the game's keys.

#include "FuzzSupport.h"

#include <Engine/Sdk/RemoteConfig.h>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::Sdk::RemoteConfig rc;
    const bool loaded = rc.LoadText(Fuzz::Text(data, size));
    for (const char* key : {"inter_timer", "claim_button_delay", "claim_rewarded_enabled", "latest_version",
                            "level_content_data", "shop_config_min_version", ""}) {
        (void)rc.GetInt(key, 7);
        (void)rc.GetBool(key, true);
        const auto text = rc.Get(key);
        Fuzz::Require(loaded || !text, "an unreadable text holds no values");
    }
    return 0;
}
