#pragma once
// Floating-point numbers to and from text, the shortest text that reads back as
// the same value. std::to_chars/from_chars for floating point where the standard
// library has them; the web toolchain's library lacks them, and gets a fallback
// through printf/strtod that gives the same digits.

#include <string>
#include <string_view>

namespace Engine {

// Shortest text that reads back as exactly `value` ("0.1" for 0.1f, not 0.100000001).
std::string ShortestText(double value);
std::string ShortestText(float value);
// Reads the whole of `text` as a number (no leading blanks, no trailing characters).
bool ParseNumber(std::string_view text, float& value);
bool ParseNumber(std::string_view text, double& value);

} // namespace Engine
