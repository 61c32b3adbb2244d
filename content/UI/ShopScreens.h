#pragma once
// The spending screens of the game scene: the shop (a grid of accessory cells
// under the hand shown large, the buy and reward buttons, the coin counter) and
// the progress screen (the accessory being earned, filling level by level).
// Also the accessories themselves: the shop puts a model of every accessory on
// each hand of the scene when it is composed, and their pictures are rendered
// from those models when the game draws.

namespace Engine {
class Transform;
}
namespace Game::UI {
class ShopView;
}
namespace Game::Components {
class HandAccessoryParent;
}

namespace Content::UI {

// Builds both screens under `uiRoot`; returns the shop for the game view's button.
Game::UI::ShopView& BuildShopScreens(Engine::Transform& uiRoot);

// Puts every accessory model onto the hand that `hap` belongs to (the nearest
// object at or above it holding the hand's "Palm" joint) and caches them on it.
void DressHand(Game::Components::HandAccessoryParent& hap);

} // namespace Content::UI
