// Deep and large JSON for every reader of outside text. Each input byte is
// expanded into a run of JSON tokens (three high bits repeat a token up to
// 128 times), so that nesting far past any limit is reached within the
// fuzzer's input length; the first byte picks the reader. Property: no reader
// crashes, and a text past the depth limit is refused by each of them.

#include "FuzzSupport.h"
#include "data/ConfigData.h"
#include "data/JsonConvert.h"
#include "data/PrefsManager.h"
#include "data/RoomLayout.h"
#include "data/UserProgress.h"
#include "level/LevelContentData.h"

#include <Engine/Sdk/RemoteConfig.h>
#include <Engine/Storage/JsonLimits.h>
#include <cstdint>

namespace {

using LevelList = std::vector<std::shared_ptr<Game::Level::LevelContentData>>;

std::string Expand(const std::uint8_t* data, std::size_t size) {
    static const char* const tokens[] = {
        "[",  "]",     "{\"a\":",   "}",  "{\"level\":", "\"x\"",   ",", "1", "null", "{\"items\":[",
        "]}", "1e308", "\"\\\"[\"", "[{", "}]",          "{\"b\":["};
    std::string text;
    // 16 KiB reach 250 times the depth limit; longer texts would only slow the search.
    for (std::size_t i = 0; i < size && text.size() < (16u << 10); ++i) {
        const char* token = tokens[data[i] & 15];
        const std::size_t repeat = std::size_t{1} << ((data[i] >> 4) & 7); // 1 .. 128
        for (std::size_t k = 0; k < repeat; ++k)
            text += token;
        if (data[i] & 0x80)
            text += ',';
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Helpers::Config::JsonConvert;
    if (size < 1)
        return 0;
    // The first byte picks the reader: each run pays for one parse, not five.
    const std::string text = Expand(data + 1, size - 1);
    const bool withinLimits = !Engine::Storage::JsonLimits::Check(text).has_value();
    bool read = false;
    switch (data[0] % 5) {
    case 0: {
        Engine::Sdk::RemoteConfig rc;
        read = rc.LoadText(text);
        (void)rc.Get("a");
        break;
    }
    case 1:
        read = JsonConvert::DeserializeObject<LevelList>(text).has_value();
        break;
    case 2:
        read = JsonConvert::DeserializeObject<Helpers::User::UserProgress>(text).has_value();
        break;
    case 3:
        read = JsonConvert::DeserializeObject<Game::Config::ConfigData>(text).has_value();
        break;
    default: {
        std::string error;
        read = Game::Level::ReadRoomLayout(text, "Rooms/fuzz", error).has_value();
        break;
    }
    }
    if (!withinLimits)
        Fuzz::Require(!read, "a text past the limits is refused");
    return 0;
}
