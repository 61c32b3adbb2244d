#pragma once
// Owner of the game scene's popups. No screen of this build asks for a popup;
// the controller is in the scene so that the composition and later screens
// find it, and it records the requests it gets.

#include <Engine/Core/Component.h>

#include <string>
#include <vector>

namespace Game::Views {

class PopupController : public Engine::Component {
public:
    void Show(std::string popupType) { _requests.push_back(std::move(popupType)); }
    const std::vector<std::string>& Requests() const { return _requests; }

private:
    std::vector<std::string> _requests;
};

} // namespace Game::Views
