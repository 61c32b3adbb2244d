/*
 * Screens JSON text by size and bracket nesting before a parser sees it. Check makes one pass
 * without building anything and returns the reason for a refusal, or nullopt; Admit logs that
 * reason and turns it into a bool. Syntax is left to the parser.
 */
#include <Engine/Core/Log.h>
#include <Engine/Storage/JsonLimits.h>

namespace Engine::Storage {

std::optional<std::string> JsonLimits::Check(std::string_view text) {
    if (text.size() > MaximumSize)
        return std::to_string(text.size()) + " bytes, more than the " + std::to_string(MaximumSize) +
               " taken";
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            if (++depth > MaximumDepth)
                return "nested deeper than " + std::to_string(MaximumDepth) + " levels";
            break;
        case ']':
        case '}':
            // A stray closer must not wrap the unsigned depth.
            if (depth > 0)
                --depth;
            break;
        default:
            break;
        }
    }
    return std::nullopt;
}

bool JsonLimits::Admit(std::string_view text, std::string_view what) {
    const std::optional<std::string> why = Check(text);
    if (!why)
        return true;
    Log::Error(std::string(what) + " is refused unread: " + *why);
    return false;
}

} // namespace Engine::Storage
