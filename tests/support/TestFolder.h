#pragma once
// A folder of a test's own under the system's temporary folder. The process id
// keeps two runs of the suites at once (a debug and a sanitizer build, say) out
// of each other's files.

#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

namespace TestSupport {

inline std::filesystem::path TestFolder(std::string_view name) {
    return std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()));
}

} // namespace TestSupport
