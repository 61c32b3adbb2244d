#pragma once
// Which environment a build runs in: it selects the built-in configuration
// document, the save-file name and the advertisement identifiers.

#include "foundation/EnumNames.h"

#include <cstdint>

namespace Helpers::Config {

enum class EnvironmentType : std::int32_t {
    Local = 0,
    Development = 1,
    Production = 2,
};

} // namespace Helpers::Config

HALLPASS_ENUM_NAMES(Helpers::Config::EnvironmentType, {Helpers::Config::EnvironmentType::Local, "Local"},
                    {Helpers::Config::EnvironmentType::Development, "Development"},
                    {Helpers::Config::EnvironmentType::Production, "Production"})
