#pragma once
// The application-wide container, for code that is not injected (debug tools).
// Set by the opening scene's composition.

namespace Engine {
class Container;
}

namespace Game::Installers {

class ContainerManager {
public:
    static Engine::Container* MainContainer;
};

} // namespace Game::Installers
