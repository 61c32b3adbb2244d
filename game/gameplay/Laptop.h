#pragma once
// The laptop: a scripted item whose showcase copy has its screen shut.

#include "gameplay/StealItemWithAnimation.h"

namespace Game::Components {

class Laptop final : public StealItemWithAnimation {
public:
    // Scene set-up: the screen, turning about its hinge on local X.
    void SetDisplay(Engine::Transform& display) { _display = &display; }
    // The base operation, then the screen at local Euler (90, 0, 0): closed.
    void InitializeForThrow() override;

private:
    Engine::Ref<Engine::Transform> _display;
};

} // namespace Game::Components
