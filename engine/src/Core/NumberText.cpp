/*
 * Turns floating-point numbers into the shortest decimal text that reads back to the same value,
 * and parses such text. Two versions of the same functions sit behind the Emscripten switch: one
 * tries rising precision with snprintf and strtod, the other uses to_chars and from_chars. Both
 * parsers reject empty text, a leading space or plus sign, and trailing characters.
 */
#include <Engine/Core/NumberText.h>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace Engine {

#if defined(__EMSCRIPTEN__)
namespace {

template <class T> std::string Shortest(T value, int maxDigits) {
    char buffer[48];
    // For 0.1f one digit is enough, since "0.1" narrows back to the same float. NaN never compares
    // equal, so it runs through to the last pass.
    for (int digits = 1; digits <= maxDigits; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        if (static_cast<T>(std::strtod(buffer, nullptr)) == value)
            break;
    }
    return buffer;
}

template <class T> bool Parse(std::string_view text, T& value) {
    if (text.empty() || text.size() > 64 || text.front() == ' ' || text.front() == '+')
        return false;
    // strtod needs a terminating null, which a string_view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    const double v = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size())
        return false;
    value = static_cast<T>(v);
    return true;
}

} // namespace

std::string ShortestText(double value) {
    return Shortest(value, 17);
}
std::string ShortestText(float value) {
    return Shortest(value, 9);
}
bool ParseNumber(std::string_view text, float& value) {
    return Parse(text, value);
}
bool ParseNumber(std::string_view text, double& value) {
    return Parse(text, value);
}
#else
namespace {

template <class T> std::string Shortest(T value) {
    char buffer[48];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

template <class T> bool Parse(std::string_view text, T& value) {
    const char* last = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), last, value);
    // A false result can still have changed `value`: "1.5x" stores 1.5 and then fails because text
    // is left over.
    return !text.empty() && ec == std::errc() && p == last;
}

} // namespace

std::string ShortestText(double value) {
    return Shortest(value);
}
std::string ShortestText(float value) {
    return Shortest(value);
}
bool ParseNumber(std::string_view text, float& value) {
    return Parse(text, value);
}
bool ParseNumber(std::string_view text, double& value) {
    return Parse(text, value);
}
#endif

} // namespace Engine
