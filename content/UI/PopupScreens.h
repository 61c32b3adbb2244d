#pragma once
// The game scene's popups (settings, rate us) under their controller, and the
// start screen's settings button that opens the settings popup.

namespace Engine {
class Transform;
}
namespace Game::UI {
class ButtonBase;
}
namespace Game::Views {
class PopupController;
}

namespace Content::UI {

Game::Views::PopupController& BuildPopups(Engine::Transform& uiRoot);
// The settings button of the start screen (top left), on `gameCanvas`; a click
// presents the settings popup through `controller`.
Game::UI::ButtonBase& BuildSettingsButton(Engine::Transform& gameCanvas,
                                          Game::Views::PopupController& controller);

} // namespace Content::UI
