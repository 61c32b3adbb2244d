/*
 * Implements three looping or climbing effects for the success screen: a spinning element, a
 * rising number and a swinging emoji with a caption. Each Show first stops its own earlier run, so
 * calling it again restarts the effect. The spin and the emoji are tweens held by the behaviour,
 * while the number climbs in a task run by the SuccessViewAnimation passed in.
 */
#include "ui/SuccessAnimBehaviours.h"

#include "ui/CoinDisplay.h"
#include "ui/SuccessViewAnimation.h"

#include <Engine/Core/GameObject.h>
#include <Engine/Core/Random.h>
#include <Engine/Core/Time.h>
#include <Engine/Core/Transform.h>
#include <Engine/UI/Image.h>
#include <Engine/UI/Text.h>

namespace Game::Views {

// Spinning element ----------------------------------------------------------

void RotateBehaviour::SetUp(Engine::Transform& transform, float duration) {
    _transform = &transform;
    _duration = duration;
}

// One turn takes _duration seconds. The loop restarts at 0 degrees, which looks the same as the
// -360 it ended on, so the spin has no visible jump.
void RotateBehaviour::Show(SuccessViewAnimation&) {
    Engine::Transform* t = _transform.Get();
    if (!t)
        return;
    _rotate.Kill();
    t->SetLocalRotation(Engine::Math::Identity());
    _rotate = Engine::Tweens::To([] { return Engine::TweenValue::Of(0.f); },
                                 [t](const Engine::TweenValue& v) {
                                     t->SetLocalEulerAngles({0.f, 0.f, v.AsFloat()});
                                 },
                                 Engine::TweenValue::Of(-360.f), _duration)
                  .SetEase(Engine::Ease::Linear)
                  .SetLoops(-1, Engine::LoopType::Restart)
                  .SetTarget(t);
}

void RotateBehaviour::Hide(SuccessViewAnimation&) {
    // The element keeps the angle it had; the next Show sets it upright again.
    _rotate.Kill();
}

// Climbing number -----------------------------------------------------------

std::string TextIncreaseBehaviour::FormatNumber(std::int32_t num) {
    // Negative numbers also leave here, so the digit arithmetic below works on positive values
    // alone.
    if (num < 1000)
        return UI::CoinDisplay::FormatN0(num);
    // Tenths of a thousand, rounded half away from zero, in integers so that 1250 is exactly 1.3K.
    const std::int64_t tenths = (static_cast<std::int64_t>(num) + 50) / 100;
    std::string text = std::to_string(tenths / 10);
    // A zero tenth is dropped: 2049 gives 20 tenths and "2K", while 2050 gives 21 and "2.1K".
    if (tenths % 10 != 0) {
        text += '.';
        text += static_cast<char>('0' + tenths % 10);
    }
    text += 'K';
    return text;
}

void TextIncreaseBehaviour::SetUp(Engine::UI::Text& text, std::int32_t start, std::int32_t increasePerSec,
                                  std::int32_t max) {
    _text = &text;
    _start = start;
    _increasePerSec = increasePerSec;
    _max = max;
}

void TextIncreaseBehaviour::Show(SuccessViewAnimation& sva) {
    sva.StopTask(_routine);
    _routine = sva.StartTask(Climb());
}

void TextIncreaseBehaviour::Hide(SuccessViewAnimation& sva) {
    sva.StopTask(_routine);
    _routine = {};
}

// Start, speed and limit each get their own random factor, so runs differ. The limit is tested
// after the text is written, so the number appears at least once and the last one shown lies just
// past the limit. With factors of 1, going from 100 at 50 per second to 200 takes about 2 seconds.
Engine::Task TextIncreaseBehaviour::Climb() {
    float value = static_cast<float>(_start) * Engine::Random::Range(0.8f, 1.2f);
    const float increase = static_cast<float>(_increasePerSec) * Engine::Random::Range(0.8f, 1.2f);
    const float max = static_cast<float>(_max) * Engine::Random::Range(0.8f, 1.2f);
    for (;;) {
        value += increase * Engine::Time::DeltaTime();
        if (Engine::UI::Text* text = _text.Get())
            text->SetText(FormatNumber(static_cast<std::int32_t>(value)));
        co_await Engine::NextFrame();
        if (value > max)
            co_return;
    }
}

// Emoji ---------------------------------------------------------------------

const std::array<const char*, 5> EmojiBehaviour::DefaultTexts = {
    "just a small lick", "filchwick from school", "time to get real hot", "you guys", "check these out"};

EmojiBehaviour::EmojiBehaviour() : _texts(DefaultTexts.begin(), DefaultTexts.end()) {}

void EmojiBehaviour::SetUp(Engine::UI::Image& emoji, Engine::UI::Text& text,
                           std::vector<std::string> sprites) {
    _emoji = &emoji;
    _text = &text;
    _sprites = std::move(sprites);
}

void EmojiBehaviour::Show(SuccessViewAnimation&) {
    Engine::UI::Image* emoji = _emoji.Get();
    if (!emoji)
        return;
    // Stopped before the pose is reset below, otherwise the old sequence would keep writing scale
    // and rotation.
    _tween.Kill();
    if (!_sprites.empty())
        emoji->SetSprite(
            _sprites[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(_sprites.size())))]);
    Engine::Transform& t = emoji->GetTransform();
    t.SetLocalScale(Engine::Vector3(0.8f));
    t.SetLocalEulerAngles({0.f, 0.f, -20.f});
    if (Engine::UI::Text* text = _text.Get(); text && !_texts.empty())
        text->SetText(
            _texts[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(_texts.size())))]);
    using Engine::Ease;
    // One loop lasts a second. Scale goes from 0.8 to 1.2 and back in two halves; rotation swings
    // from -20 to 20 by 0.3 s, rests until 0.5 s and is back at -20 by 0.8 s. The loop ends in the
    // pose set above, so the restart is seamless.
    _tween = Engine::Tweens::Sequence();
    _tween.Append(Engine::Tweens::Scale(t, 1.2f, 0.5f).SetEase(Ease::Linear))
        .Append(Engine::Tweens::Scale(t, 0.8f, 0.5f).SetEase(Ease::Linear))
        .Insert(0.f,
                Engine::Tweens::LocalRotate(t, Engine::Vector3(0.f, 0.f, 20.f), 0.3f).SetEase(Ease::Linear))
        .Insert(0.5f,
                Engine::Tweens::LocalRotate(t, Engine::Vector3(0.f, 0.f, -20.f), 0.3f).SetEase(Ease::Linear))
        .SetLoops(-1, Engine::LoopType::Restart)
        .SetTarget(&t);
}

void EmojiBehaviour::Hide(SuccessViewAnimation&) {
    _tween.Kill();
}

} // namespace Game::Views
