#pragma once
// The bounds every JSON text read from outside the program must keep before
// it is parsed: remote values, the preferences file, the configuration caches,
// content documents and the save file's text. The JSON library parses without
// recursion, but writing a value back, comparing it or walking it recurses once
// per level, so a text nested 100,000 deep would overflow the stack later.
// The check is one pass over the bytes (no recursion, no allocation).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Storage {

struct JsonLimits {
    // Deepest nesting of arrays and objects taken. Our deepest document (a
    // level list) nests 4 deep.
    static constexpr std::size_t MaximumDepth = 64;
    // Longest text taken, bytes (a 1,000-level list is about 100 KB).
    static constexpr std::size_t MaximumSize = 8u << 20;

    // Nothing when `text` keeps the bounds, else why not ("nested deeper than
    // 64 levels", "4194305 bytes, more than ..."). Brackets inside strings do
    // not count; the text need not be valid JSON (the parser says that).
    static std::optional<std::string> Check(std::string_view text);

    // Check, with one error line in the log naming `what` when it fails.
    static bool Admit(std::string_view text, std::string_view what);
};

} // namespace Engine::Storage
