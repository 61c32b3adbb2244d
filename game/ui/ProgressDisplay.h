#pragma once
// The progress screen's picture of the accessory being earned: its outline,
// and over it the filled picture revealed from the bottom by a mask whose
// height follows the percentage. One fill animates from one percentage to the
// next over one second (scaled time), with light haptics all along.

#include <Engine/Core/Component.h>
#include <Engine/Core/Object.h>
#include <Engine/Core/Task.h>
#include <Engine/Tween/Tween.h>

namespace Engine::UI {
class Image;
class RectTransform;
class Text;
} // namespace Engine::UI
namespace Game::Components {
class HandAccessory;
}

namespace Game::UI {

class ProgressDisplay : public Engine::Component {
public:
    struct Parts {
        Engine::UI::Image* parent = nullptr;      // the filled picture, faint, behind everything (optional)
        Engine::UI::Image* emptyImage = nullptr;  // the outline; its upper offset is the full fill height
        Engine::UI::Image* filledImage = nullptr; // the filled picture, inside the mask
        Engine::UI::Text* progressText = nullptr; // "{0}%"
        Engine::UI::RectTransform* maskRect = nullptr; // its upper offset follows the fill
        Engine::UI::Image* spriteMask = nullptr;       // shaped by the filled picture (optional)
        Engine::GameObject* maskParticle = nullptr;    // switched on when a fill starts (optional)
        Engine::GameObject* shine = nullptr;           // left as it is
        Engine::UI::Image* separator = nullptr; // the fill's top edge; fades out when a fill ends at 100
    };
    void SetUp(const Parts& parts);

    // Seconds of one fill (scaled time).
    static constexpr float Duration = 1.f;
    // Seconds of unscaled time the separator takes to fade when the picture is full.
    static constexpr float SeparatorFade = 0.3f;

    // Shows the accessory's pictures and fills from `progressStart` to `progressEnd` (percent, 0..100).
    void Show(const Components::HandAccessory& accessory, int progressStart, int progressEnd);
    // Stops a running fill and deactivates the display.
    void Hide();
    void SetText(int progress);
    void SetMask(int progress);

    // The percentage shown now.
    int Shown() const { return _shown; }
    bool Filling() const { return _filling; }

protected:
    void OnDestroy() override { _separatorTween.Kill(); }

private:
    Engine::Task Fill(int progressStart, int progressEnd);

    Engine::Ref<Engine::UI::Image> _parent, _emptyImage, _filledImage, _spriteMask, _seperator;
    Engine::Ref<Engine::UI::Text> _progressText;
    Engine::Ref<Engine::UI::RectTransform> _maskRect;
    Engine::Ref<Engine::GameObject> _maskParticle, _shine;
    float _progressHeight = 0.f;
    Engine::TaskHandle _co;
    Engine::Tween _separatorTween;
    int _shown = 0;
    bool _filling = false;
};

} // namespace Game::UI
