#pragma once
// The success screen of the game scene: the coin counter, the title, the
// celebrations (a sunburst spinning behind a wobbling emoji and its caption,
// a climbing like counter, a comment feed, a confetti shower), the claim
// buttons and the coin burst.

namespace Engine {
class Transform;
}
namespace Game::Views {
class SuccessView;
}

namespace Content::UI {

Game::Views::SuccessView& BuildSuccessScreen(Engine::Transform& uiRoot);

} // namespace Content::UI
