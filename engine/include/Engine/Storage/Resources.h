#pragma once
// Built-in content by path: the game's documents under content/, addressed
// without extension ("Config/config" is content/Config/config.json).
//
// The root is, in this order: the folder named by the environment variable
// HALLPASS_CONTENT_DIR; the folder "content" next to the running executable
// (the build copies content/ to <build>/bin/content, an install to <prefix>/bin/content).

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class Resources {
public:
    static constexpr const char* RootVariable = "HALLPASS_CONTENT_DIR";
    // Extensions tried, in order, after the path as given.
    static constexpr const char* TextExtensions[] = {".json", ".txt"};

    // The content root; see above. Decided on first use.
    static const std::string& Root();
    // Overrides the root (tests, tools); an empty text returns to the default.
    static void SetRoot(std::string root);

    // The text of the resource at `path`. Missing: nothing, and an error naming
    // the path and the files looked for is logged.
    static std::optional<std::string> LoadText(std::string_view path);
    // Largest text LoadText takes, bytes; it reads only regular files, never blocking.
    static constexpr std::size_t MaximumTextSize = 16u << 20;
    // The file a path resolves to, or nothing when none exists.
    static std::optional<std::string> Find(std::string_view path);
};

} // namespace Engine
