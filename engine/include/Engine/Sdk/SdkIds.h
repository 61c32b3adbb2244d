#pragma once
// The forms of the identifiers the SDKs are started with.

#include <string_view>

namespace Engine::Sdk {

// An ad unit: 32 hexadecimal digits.
bool IsAdUnitId(std::string_view id);
// The attribution app token: 12 lower-case letters and digits.
bool IsAppToken(std::string_view token);
// An attribution event token: 6 lower-case letters and digits.
bool IsEventToken(std::string_view token);

} // namespace Engine::Sdk
