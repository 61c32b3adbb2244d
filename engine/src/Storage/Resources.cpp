/*
 * Finds text resources under a content root and loads them whole. The root is the one given to
 * SetRoot if not empty, else a default taken from the environment variable or from the
 * executable's location. LoadText resolves the name through Find and logs an error for a missing
 * or unreadable file, while Find itself just returns nullopt.
 */
#include <Engine/Core/Log.h>
#include <Engine/Storage/Resources.h>
#include <Engine/Storage/SafeFile.h>
#include <cstdlib>
#include <filesystem>

namespace Engine {
namespace {

std::string& OverrideRoot() {
    static std::string root;
    return root;
}

std::string DefaultRoot() {
    // A variable set to an empty string counts as unset.
    if (const char* env = std::getenv(Resources::RootVariable); env && *env)
        return env;
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Without the executable's path, the root is relative to the working directory.
    if (ec)
        return "content";
    // The build tree keeps the content next to the binary; an installed tree under share/.
    const std::filesystem::path beside = exe.parent_path() / "content";
    // For /usr/bin/app this gives /usr/share/hallpass/content.
    const std::filesystem::path installed =
        exe.parent_path().parent_path() / "share" / "hallpass" / "content";
    // The installed tree wins only if it exists and the folder beside the binary doesn't. With
    // neither present, the path beside the binary is returned and shows up in the not-found
    // message.
    if (!std::filesystem::is_directory(beside, ec) && std::filesystem::is_directory(installed, ec))
        return installed.string();
    return beside.string();
}

} // namespace

const std::string& Resources::Root() {
    // Worked out once, at the first call, so later changes to the environment variable have no
    // effect. Setting an empty root brings this default back.
    static const std::string defaultRoot = DefaultRoot();
    return OverrideRoot().empty() ? defaultRoot : OverrideRoot();
}

void Resources::SetRoot(std::string root) {
    OverrideRoot() = std::move(root);
}

std::optional<std::string> Resources::Find(std::string_view path) {
    const std::filesystem::path base = std::filesystem::path(Root()) / std::string(path);
    std::error_code ec;
    // The exact name is tried before any extension.
    if (std::filesystem::is_regular_file(base, ec))
        return base.string();
    for (const char* ext : TextExtensions) {
        std::filesystem::path candidate = base;
        // Appends rather than replaces: "a.b" keeps its ".b" and gains the extension after it.
        candidate += ext;
        if (std::filesystem::is_regular_file(candidate, ec))
            return candidate.string();
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    const std::optional<std::string> file = Find(path);
    if (!file) {
        std::string looked = (std::filesystem::path(Root()) / std::string(path)).string();
        std::string message = "Resource \"" + std::string(path) + "\" not found: looked for " + looked;
        for (const char* ext : TextExtensions)
            message += ", " + looked + ext;
        message +=
            std::string(". Build the content target, or set ") + RootVariable + " to the content folder";
        Log::Error(message);
        return std::nullopt;
    }
    std::string text, error;
    if (!Storage::SafeFile::ReadFile(*file, MaximumTextSize, text, error)) {
        Log::Error("Resource \"" + std::string(path) + "\" could not be read from " + *file + ": " + error);
        return std::nullopt;
    }
    return text;
}

} // namespace Engine
