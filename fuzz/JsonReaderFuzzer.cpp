// One JSON reader (chosen by HALLPASS_FUZZ_RECORD at build time) on arbitrary
// text. Property: an accepted text is written to a text the reader accepts
// again, and writing that gives the same text (a fixed point).

#include "FuzzSupport.h"
#include "data/ConfigData.h"
#include "data/JsonConvert.h"
#include "data/SettingsData.h"
#include "data/UserProgress.h"
#include "level/LevelContentData.h"

#include <cstdint>

namespace {
using LevelList = std::vector<std::shared_ptr<Game::Level::LevelContentData>>;
#if HALLPASS_FUZZ_RECORD == 1
using Record = Helpers::User::UserProgress;
#elif HALLPASS_FUZZ_RECORD == 2
using Record = Helpers::User::SettingsData;
#elif HALLPASS_FUZZ_RECORD == 3
using Record = Game::Config::ConfigData;
#elif HALLPASS_FUZZ_RECORD == 4
using Record = Helpers::Config::LatestVersionData;
#elif HALLPASS_FUZZ_RECORD == 5
using Record = LevelList;
#elif HALLPASS_FUZZ_RECORD == 6
using Record = Game::Config::ShopConfig;
#else
#error "HALLPASS_FUZZ_RECORD selects the record: 1 to 6"
#endif
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Helpers::Config::JsonConvert;
    const std::optional<Record> record = JsonConvert::DeserializeObject<Record>(Fuzz::Text(data, size));
    if (!record)
        return 0;
    const std::string written = JsonConvert::SerializeObject(*record);
    const std::optional<Record> again = JsonConvert::DeserializeObject<Record>(written);
    Fuzz::Require(again.has_value(), "written text is readable");
    Fuzz::Require(JsonConvert::SerializeObject(*again) == written,
                  "reading and writing again changes nothing");
    return 0;
}
