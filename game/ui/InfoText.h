#pragma once
// InfoText: the short message banner any part of the game can raise
// (InfoText::Instance->Show(...)). The banner slides in from 100 units below
// its place over 0.4 s, stays 0.5 s, fades out over 0.4 s and hides: 1.3 s on
// screen. The same message while shown does not restart it; another message
// replaces it and starts over. Unscaled time.

#include <Engine/Core/Component.h>
#include <Engine/Core/Object.h>
#include <Engine/Tween/Tween.h>
#include <string_view>

namespace Engine::UI {
class Text;
class RectTransform;
class CanvasGroup;
} // namespace Engine::UI

namespace Game::UI {

class InfoText : public Engine::Component {
public:
    enum class Type { NoRewarded = 0, CheckConnection = 1, InsufficientFunds = 2 };
    static std::string_view Message(Type type);

    // The single banner of the run; empty until the opening scene's composition.
    static Engine::Ref<InfoText> Instance;

    // Scene set-up: the label, its rectangle and the group that fades. When not
    // set, OnInstaller takes the first of each below the banner.
    void Setup(Engine::UI::Text& text, Engine::UI::RectTransform& textRect, Engine::UI::CanvasGroup& group);

    // Composition of the opening scene: becomes Instance, survives scene loads, hides.
    void OnInstaller();
    void Show(Type type);

    // Seconds of the slide in, the stay and the fade out.
    static constexpr float SlideDuration = 0.4f, StayDuration = 0.5f, FadeDuration = 0.4f;
    static constexpr float SlideFrom = -100.f; // anchored y, canvas units, where the slide starts

protected:
    void OnDestroy() override;

private:
    Engine::Ref<Engine::UI::Text> _text;
    Engine::Ref<Engine::UI::RectTransform> _textRect;
    Engine::Ref<Engine::UI::CanvasGroup> _canvasGroup;
    Engine::Tween _anim;
    Type _prevType = Type::NoRewarded;
};

} // namespace Game::UI
