#pragma once
// CircularShine: settings of a rotating shine behind a reward (sprite, how many
// rays, how opaque). It holds them only; what draws the shine reads them.

#include <Engine/Core/Component.h>
#include <string>

namespace Game::UI {

class CircularShine : public Engine::Component {
public:
    const std::string& ShineIcon() const { return _shineIcon; }
    int ShineCount() const { return _shineCount; }
    float Opacity() const { return _opacity; }
    void Setup(std::string shineIcon, int shineCount = 10, float opacity = 0.5f) {
        _shineIcon = std::move(shineIcon);
        _shineCount = shineCount;
        _opacity = opacity;
    }

private:
    std::string _shineIcon; // sprite name
    int _shineCount = 10;   // rays
    float _opacity = 0.5f;  // 0..1
};

} // namespace Game::UI
