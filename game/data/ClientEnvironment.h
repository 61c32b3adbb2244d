#pragma once
// The environment selector of the opening scene. Its value reaches the
// progress service through its constructor and the configuration manager and
// the ad manager through their initialisation by the boot sequence.

#include "data/EnvironmentType.h"

#include <Engine/Core/Component.h>

namespace Helpers::Config {

class ClientEnvironment : public Engine::Component {
public:
    ClientEnvironment() = default;
    explicit ClientEnvironment(::Helpers::Config::EnvironmentType type) : EnvironmentType(type) {}

    // Set when the scene is authored (the hallpass option --env in this build). Default Local.
    ::Helpers::Config::EnvironmentType EnvironmentType = ::Helpers::Config::EnvironmentType::Local;
};

} // namespace Helpers::Config
