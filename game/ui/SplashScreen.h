#pragma once
// The splash of the opening scene: a full-screen image that fades in over one
// second (scaled time) on its first frame.

#include <Engine/Core/Component.h>
#include <Engine/Core/Object.h>
#include <Engine/Tween/Tween.h>

namespace Engine::UI {
class Graphic;
}

namespace Game::UI {

class SplashScreen : public Engine::Component {
public:
    // Scene set-up: the image that fades in (what lies on it fades too when the
    // image's object has a canvas group).
    void SetUp(Engine::UI::Graphic& image) { _image = &image; }
    float OpenTime() const { return _openTime; }
    static constexpr float FadeSeconds = 1.f;

protected:
    void Start() override;
    void OnDestroy() override {
        _anim.Kill();
        _groupAnim.Kill();
    }

private:
    Engine::Ref<Engine::UI::Graphic> _image;
    Engine::Tween _anim;
    Engine::Tween _groupAnim;
    float _openTime = 0.f;
};

} // namespace Game::UI
