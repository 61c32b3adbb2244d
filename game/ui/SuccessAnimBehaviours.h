#pragma once
// Three of the success screen's celebrations (the comment feed has its own
// header): a spinning element, a climbing number shortened with "K", and a
// wobbling emoji with a caption. Their tweens run on scaled time.

#include "ui/SuccessAnimBehaviour.h"

#include <Engine/Core/Object.h>
#include <Engine/Core/Task.h>
#include <Engine/Tween/Tween.h>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class Transform;
}
namespace Engine::UI {
class Image;
class Text;
} // namespace Engine::UI

namespace Game::Views {

// Turns its element about its local z axis, clockwise seen from the front,
// one turn every `duration` seconds, linear, for as long as it is shown.
class RotateBehaviour : public SuccessAnimBehaviour {
public:
    void SetUp(Engine::Transform& transform, float duration = 1.f);
    void Show(SuccessViewAnimation& sva) override;
    void Hide(SuccessViewAnimation& sva) override;

private:
    float _duration = 1.f; // seconds per turn
    Engine::Ref<Engine::Transform> _transform;
    Engine::Tween _rotate;
};

// A number that climbs from about `start` by about `increasePerSec` a second
// and stops once past about `max` (each scaled by its own random factor in
// 0.8..1.2 at Show), shown through FormatNumber.
class TextIncreaseBehaviour : public SuccessAnimBehaviour {
public:
    void SetUp(Engine::UI::Text& text, std::int32_t start, std::int32_t increasePerSec, std::int32_t max);
    void Show(SuccessViewAnimation& sva) override;
    void Hide(SuccessViewAnimation& sva) override;

    // Below 1000 the number with group separators ("#,0"); from 1000 up the
    // thousands with at most one decimal, rounded half away from zero, then
    // "K": 1240 → "1.2K", 12000 → "12K".
    static std::string FormatNumber(std::int32_t num);

private:
    Engine::Task Climb();

    std::int32_t _start = 0;
    std::int32_t _increasePerSec = 0;
    std::int32_t _max = 0;
    Engine::Ref<Engine::UI::Text> _text;
    Engine::TaskHandle _routine;
};

// An emoji picture that swells and tilts once a second (scale 0.8 → 1.2 →
// 0.8; tilt −20° → +20° in the first 0.3 s, back in 0.5..0.8 s), with a
// caption; both picked at random on every Show.
class EmojiBehaviour : public SuccessAnimBehaviour {
public:
    static const std::array<const char*, 5> DefaultTexts;

    EmojiBehaviour();
    void SetUp(Engine::UI::Image& emoji, Engine::UI::Text& text, std::vector<std::string> sprites);
    void Show(SuccessViewAnimation& sva) override;
    void Hide(SuccessViewAnimation& sva) override;

    const std::vector<std::string>& Texts() const { return _texts; }

private:
    Engine::Ref<Engine::UI::Image> _emoji;
    Engine::Ref<Engine::UI::Text> _text;
    std::vector<std::string> _sprites;
    Engine::Tween _tween;
    std::vector<std::string> _texts;
};

} // namespace Game::Views
