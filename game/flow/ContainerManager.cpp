/*
 * Defines the static container pointer, which is null until other code assigns it.
 */
#include "flow/ContainerManager.h"

namespace Game::Installers {
Engine::Container* ContainerManager::MainContainer = nullptr;
}
