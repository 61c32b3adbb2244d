#pragma once
// The latest published app versions per store, member "latest_version" of the
// configuration document (replaced by the remote value of that key when it parses).

#include <cstdint>
#include <string>

namespace Helpers::Config {

struct LatestVersionData {
    std::string AndroidVersion;     // "android_version": dotted numeric version
    std::int32_t AndroidStatus = 0; // "android_status": 1 makes updating necessary, any other value optional
    std::string IosVersion;         // "ios_version"
    std::int32_t IosStatus = 0;     // "ios_status": as AndroidStatus, for iOS
};

} // namespace Helpers::Config
