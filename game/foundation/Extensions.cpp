/*
 * Stateless text helpers: formatting fills numbered placeholders from argument texts that are
 * already converted, and version comparison turns both sides into arrays of four numbers before
 * comparing them. A malformed format text or version ends in an exception, so callers never get a
 * partial result.
 */
#include "foundation/Extensions.h"

#include <Engine/Core/NumberText.h>
#include <array>
#include <cctype>
#include <cstdio>

namespace Helpers::Utils {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    // std::tolower is undefined for negative values other than EOF, hence the casts to unsigned
    // char. Characters of several bytes are folded byte by byte.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string ToText(double d) {
    // Shortest text that reads back as the same value.
    return Engine::ShortestText(d);
}

std::string Extensions::FormatTexts(std::string_view target, const std::string* args, std::size_t count) {
    std::string out;
    out.reserve(target.size() + 16);
    for (std::size_t i = 0; i < target.size(); ++i) {
        const char c = target[i];
        if (c == '{') {
            // Doubled braces are tested before a placeholder is looked for, so "{{0}}" comes out
            // as "{0}" and uses no argument.
            if (i + 1 < target.size() && target[i + 1] == '{') {
                out += '{';
                ++i;
                continue;
            }
            const std::size_t close = target.find('}', i);
            if (close == std::string_view::npos)
                throw std::invalid_argument("Format: '{' without '}' in \"" + std::string(target) + "\"");
            std::string_view inside = target.substr(i + 1, close - i - 1);
            // For "{0:N2}" the inside is "0:N2" and only "0" is kept as the index.
            const std::size_t colon = inside.find_first_of(",:");
            if (colon != std::string_view::npos)
                inside = inside.substr(0, colon); // alignment and format specifiers are not used by the game
            std::size_t index = 0;
            // The digits must fill the whole placeholder: "{}", "{1a}", "{ 1}" and "{-1}" all
            // throw.
            auto [p, ec] = std::from_chars(inside.data(), inside.data() + inside.size(), index);
            if (ec != std::errc() || p != inside.data() + inside.size() || inside.empty())
                throw std::invalid_argument("Format: bad placeholder in \"" + std::string(target) + "\"");
            if (index >= count)
                throw std::invalid_argument("Format: placeholder {" + std::to_string(index) +
                                            "} has no argument");
            out += args[index];
            // The loop's own increment then steps past the closing brace. Argument text is not
            // scanned again, so braces inside it are copied as they are.
            i = close;
        } else if (c == '}') {
            if (i + 1 < target.size() && target[i + 1] == '}')
                ++i;
            out += '}';
        } else {
            out += c;
        }
    }
    return out;
}

namespace {

// Parts of a version; -1 marks a part that is missing.
std::array<long long, 4> ParseVersion(std::string_view text) {
    std::array<long long, 4> parts{-1, -1, -1, -1};
    int n = 0;
    std::size_t i = 0;
    while (true) {
        // Checked before another part is read, which also keeps the write to parts within its four
        // elements.
        if (n == 4)
            throw VersionFormatError("version \"" + std::string(text) + "\" has more than four parts");
        const std::size_t start = i;
        long long value = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            value = value * 10 + (text[i] - '0');
            // Testing after every digit stops the loop long before value could overflow a long
            // long.
            if (value > 2147483647)
                throw VersionFormatError("version \"" + std::string(text) + "\" has a part too large");
            ++i;
        }
        // No digit was read: this rejects empty text, a sign, and a leading, doubled or trailing
        // dot.
        if (i == start)
            throw VersionFormatError("\"" + std::string(text) + "\" is not a version");
        parts[n++] = value;
        if (i == text.size())
            break;
        if (text[i] != '.')
            throw VersionFormatError("\"" + std::string(text) + "\" is not a version");
        ++i;
    }
    if (n < 2)
        throw VersionFormatError("version \"" + std::string(text) + "\" needs at least two parts");
    return parts;
}

} // namespace

int Extensions::CompareAsVersion(std::string_view first, std::string_view second) {
    const auto a = ParseVersion(first);
    const auto b = ParseVersion(second);
    // The first differing part decides. "1.2" is {1, 2, -1, -1} and "1.2.0" is {1, 2, 0, -1}, so
    // the third pair gives -1.
    for (int i = 0; i < 4; ++i) {
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}

} // namespace Helpers::Utils
