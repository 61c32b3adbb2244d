#pragma once
// The hand-gesture overlay that teaches the controls. This build shows no
// gestures yet; the component is in the scene for the composition and records
// the gestures asked of it.

#include <Engine/Core/Component.h>

#include <string>
#include <vector>

namespace Game::Views {

class TutorialManager : public Engine::Component {
public:
    void ShowGesture(std::string gesture) { _requests.push_back(std::move(gesture)); }
    void Hide() { _requests.push_back("hide"); }
    const std::vector<std::string>& Requests() const { return _requests; }

private:
    std::vector<std::string> _requests;
};

} // namespace Game::Views
