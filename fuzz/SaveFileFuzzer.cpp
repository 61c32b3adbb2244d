// The save-file reader (MS-NRBF string record, then the progress JSON) on
// arbitrary bytes. Property: whatever it accepts is written back to bytes it
// accepts again, holding the same record; a decoded text survives encoding.

#include "FuzzSupport.h"
#include "data/JsonConvert.h"
#include "data/NrbfStringRecord.h"
#include "data/PrefsManager.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Helpers::User::PrefsManager;
    const std::string_view bytes = Fuzz::Text(data, size);
    const std::optional<std::string> text = Helpers::User::NrbfStringRecord::Decode(bytes);
    if (text)
        Fuzz::Require(
            Helpers::User::NrbfStringRecord::Decode(Helpers::User::NrbfStringRecord::Encode(*text)) == text,
            "a decoded text is encoded to a stream that decodes to it");
    const std::optional<Helpers::User::UserProgress> progress = PrefsManager::Decode(bytes);
    if (!progress)
        return 0;
    const std::string written = PrefsManager::Encode(*progress);
    const std::optional<Helpers::User::UserProgress> again = PrefsManager::Decode(written);
    Fuzz::Require(again.has_value(), "a written save file is readable");
    Fuzz::Require(PrefsManager::Encode(*again) == written, "reading and writing again changes nothing");
    return 0;
}
