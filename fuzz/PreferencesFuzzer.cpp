// The preferences store reading an arbitrary file (and its fall-back to the
// backup). Property: what it loaded is saved to a file that loads the same.

#include "FuzzSupport.h"

#include <Engine/Storage/Preferences.h>
#include <Engine/Storage/SafeFile.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {
std::string& Folder() {
    static std::string folder;
    return folder;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Quiet();
    std::string pattern = (std::filesystem::temp_directory_path() / "hallpass-fuzz-prefs-XXXXXX").string();
    Fuzz::Require(::mkdtemp(pattern.data()) != nullptr, "a temporary folder");
    Folder() = pattern;
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(Folder(), ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Engine::Storage::PreferencesStore;
    const std::string path = Folder() + "/preferences.json";
    Engine::Storage::SafeFile::Delete(path);
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    PreferencesStore store(path);
    store.SetString("fuzz", "x"); // a change, so that Save writes
    const std::string text = store.ToJson();
    Fuzz::Require(store.Save(), "the store saves");
    Fuzz::Require(PreferencesStore(path).ToJson() == text, "a saved store loads the same");
    return 0;
}
