/*
 * Shows a gesture hint over the game. Show turns the given or default screen points into canvas
 * units, places either the hand or a ready-made joystick or circle object, and fades the overlay
 * in; for the hand, the end of that fade starts the looping gesture in StartLoop. Hide fades out
 * and only then switches the objects off. `_fade` and `_loop` hold the running tweens, and both
 * Show and Hide stop them first through KillAnim.
 */
#include "ui/TutorialManager.h"

#include "ui/TutorialAnimations.h"

#include <Engine/Core/Camera.h>
#include <Engine/Core/GameObject.h>
#include <Engine/Platform/Platform.h>
#include <Engine/Tween/TweenManager.h>
#include <Engine/UI/Canvas.h>
#include <Engine/UI/CanvasGroup.h>
#include <Engine/UI/Image.h>
#include <Engine/UI/RectTransform.h>
#include <Engine/UI/Text.h>
#include <Engine/UI/UITweens.h>

namespace Game::Views {

using Engine::Vector2;

namespace {
void SetActive(Engine::GameObject* object, bool active) {
    if (object)
        object->SetActive(active);
}
// Lets a missing component pass through as a null object, which SetActive above ignores.
Engine::GameObject* ObjectOf(Engine::Component* c) {
    return c ? &c->GetGameObject() : nullptr;
}
} // namespace

// The manager's own object is switched on while its canvas is disabled and its alpha is 0, so
// nothing is visible and the first Show fades in from nothing.
void TutorialManager::OnInject() {
    GetGameObject().SetActive(true);
    if (_parts.canvas)
        _parts.canvas->SetEnabled(false);
    if (_parts.canvasGroup)
        _parts.canvasGroup->SetAlpha(0.f);
    SetActive(ObjectOf(_parts.circleAnim), false);
    SetActive(_parts.joystick, false);
    SetActive(_parts.circleFingerAnim, false);
}

// Points are in screen pixels with y growing upwards. On a 1080 × 1920 screen a left swipe starts
// at (810, 640) and, by DefaultEnd, finishes at (270, 640).
Vector2 TutorialManager::DefaultStart(TutorialType type, float w, float h) {
    switch (type) {
    case TutorialType::SwipeLeft:
        return {0.75f * w, h / 3.f};
    case TutorialType::SwipeRight:
        return {0.25f * w, h / 3.f};
    case TutorialType::DragLeftRight:
        return {0.25f * w, 0.25f * h};
    default:
        return {0.5f * w, 0.25f * h};
    }
}

Vector2 TutorialManager::DefaultEnd(TutorialType type, float w, float h) {
    switch (type) {
    case TutorialType::HoldAndDrag:
    case TutorialType::SwipeUp:
        return {0.5f * w, 0.5f * h};
    case TutorialType::SwipeLeft:
        return {0.25f * w, h / 3.f};
    case TutorialType::SwipeRight:
        return {0.75f * w, h / 3.f};
    case TutorialType::DragLeftRight:
        return {0.75f * w, 0.25f * h};
    // The remaining types do not travel, and StartLoop does not use the end point for them.
    default:
        return {0.f, 0.f};
    }
}

TutorialManager::Variant TutorialManager::VariantOf(TutorialType type) {
    switch (type) {
    case TutorialType::Tap:
        return Variant::Tap;
    case TutorialType::TapAndHold:
        return Variant::TapAndHold;
    case TutorialType::InvisibleJoystick:
        return Variant::Joystick;
    case TutorialType::Circle:
        return Variant::Circle;
    case TutorialType::DragLeftRight:
        return Variant::LeftAndRight;
    default:
        return Variant::HoldAndDrag; // hold and drag and the three swipes
    }
}

Vector2 TutorialManager::ScreenPoint(const Engine::Transform& t) const {
    // The assigned camera wins over the main one; with neither, the point falls back to the
    // screen's origin.
    Engine::Camera* camera = _parts.camera ? _parts.camera : Engine::Camera::Main();
    if (!camera)
        return {0.f, 0.f};
    const Engine::Vector3 p = camera->WorldToScreenPoint(t.Position());
    return {p.x, p.y};
}

// No end point is passed on, so the one from DefaultEnd for this type is used.
void TutorialManager::Show(TutorialType type, const Engine::Transform& initialPosition) {
    Show(type, ScreenPoint(initialPosition), std::nullopt);
}

void TutorialManager::Show(TutorialType type, const Engine::Transform& initialPosition,
                           const Engine::Transform& finalPosition) {
    Show(type, ScreenPoint(initialPosition), ScreenPoint(finalPosition));
}

void TutorialManager::Show(TutorialType type, std::optional<Vector2> initialScreenPosition,
                           std::optional<Vector2> finalScreenPosition) {
    KillAnim();
    if (_parts.canvas)
        _parts.canvas->SetEnabled(true);
    // The camera draws the whole screen: its pixel size is the screen's.
    const float w = static_cast<float>(Engine::Screen::Width()),
                h = static_cast<float>(Engine::Screen::Height());
    const Vector2 start = initialScreenPosition.value_or(DefaultStart(type, w, h));
    const Vector2 end = finalScreenPosition.value_or(DefaultEnd(type, w, h));
    const float scale =
        _parts.canvas && _parts.canvas->ScaleFactor() > 0.f ? _parts.canvas->ScaleFactor() : 1.f;
    // Anchored positions are in canvas units, so pixels are divided by the canvas scale: at scale
    // 2, x = 810 becomes 405. A missing canvas or a scale of zero counts as 1, which avoids a
    // division by zero.
    _start = start / scale;
    _end = end / scale;

    const Variant variant = VariantOf(type);
    // The joystick and the circle are objects of their own that replace the hand; no loop is
    // started for them here.
    const bool hand = variant != Variant::Joystick && variant != Variant::Circle;
    if (hand) {
        PlaceHand(_start);
        SetHand(false);
        // The left-and-right drag leaves the ring out because its loop never presses or triggers
        // it.
        if (variant != Variant::LeftAndRight && _parts.circleAnim)
            PlaceAt(_parts.circleAnim->GetGameObject(), _start);
    } else {
        if (_parts.handPos)
            _parts.handPos->GetGameObject().SetActive(false);
        Engine::GameObject* shown = variant == Variant::Joystick ? _parts.joystick : _parts.circleFingerAnim;
        if (shown)
            PlaceAt(*shown, _start);
    }
    if (_parts.text)
        _parts.text->SetText("");
    // Without a group there is no fade, and since the loop starts from the fade's completion, the
    // hand stays still at its start point.
    if (!_parts.canvasGroup)
        return;
    _fade = Engine::Tweens::Fade(*_parts.canvasGroup, 1.f, FadeInSeconds).SetUpdate(true).SetTarget(this);
    if (hand)
        _fade.OnComplete([this, variant] { StartLoop(variant); });
}

void TutorialManager::Hide() {
    KillAnim();
    // Kept as a callback so the objects stay active during the fade-out; switched off right away,
    // they would vanish instead of fading.
    auto done = [this] {
        if (_parts.canvas)
            _parts.canvas->SetEnabled(false);
        SetActive(_parts.handPos ? &_parts.handPos->GetGameObject() : nullptr, false);
        SetActive(ObjectOf(_parts.circleAnim), false);
        SetActive(_parts.joystick, false);
        SetActive(_parts.circleFingerAnim, false);
    };
    if (!_parts.canvasGroup) {
        done();
        return;
    }
    _fade = Engine::Tweens::Fade(*_parts.canvasGroup, 0.f, FadeOutSeconds).SetUpdate(true).SetTarget(this);
    _fade.OnComplete(done);
}

void TutorialManager::KillAnim() {
    _loop.Kill();
    _fade.Kill();
}

void TutorialManager::PlaceHand(Vector2 at) {
    if (!_parts.handPos)
        return;
    // Near the right edge the hand would stick out: a mirror image points from the other side.
    const auto* handRect = _parts.handImage
                               ? _parts.handImage->GetGameObject().GetComponent<Engine::UI::RectTransform>()
                               : nullptr;
    // With no hand image the width counts as 0, so a point inside the canvas is never mirrored.
    const float handWidth = handRect ? handRect->Size().x : 0.f;
    const float scale =
        _parts.canvas && _parts.canvas->ScaleFactor() > 0.f ? _parts.canvas->ScaleFactor() : 1.f;
    const float canvasWidth = static_cast<float>(Engine::Screen::Width()) / scale;
    // The room to the right is measured in canvas units. On a canvas 540 wide, a hand of 200 at x
    // = 400 has only 140 left and is flipped; at x = 340 it fits exactly and is not.
    const bool mirrored = handWidth > canvasWidth - at.x;
    _parts.handPos->GetTransform().SetLocalScale(Engine::Vector3(mirrored ? -1.f : 1.f, 1.f, 1.f));
    _parts.handPos->SetAnchoredPosition(at);
    _parts.handPos->GetGameObject().SetActive(true);
}

// An object without a RectTransform is still shown, just where it already stands.
void TutorialManager::PlaceAt(Engine::GameObject& object, Vector2 at) {
    if (auto* rect = object.GetComponent<Engine::UI::RectTransform>())
        rect->SetAnchoredPosition(at);
    object.SetActive(true);
}

void TutorialManager::SetHand(bool down) {
    if (_parts.handImage)
        _parts.handImage->SetSprite(down ? _parts.handDown : _parts.handUp);
}

void TutorialManager::StartLoop(Variant variant) {
    Engine::UI::RectTransform* hand = _parts.handPos;
    if (!hand)
        return;
    TutorialRing* ring = _parts.circleAnim;
    // Copied into locals so that the callbacks keep the points of this showing.
    const Vector2 start = _start, end = _end;
    Engine::Tween s = Engine::Tweens::Sequence();
    // Builds a callback for the moment the finger goes down: it swaps the sprite and starts the
    // ring with the given trigger. Only the pointer to the name is captured, which is fine for the
    // string literals passed below.
    auto press = [this, ring](const char* trigger) {
        return [this, ring, trigger] {
            SetHand(true);
            if (ring)
                ring->SetTrigger(trigger);
        };
    };
    auto lift = [this] { SetHand(false); };
    switch (variant) {
    case Variant::Tap:
        // One cycle lasts 1.2 s. The finger is down for 0.4 s, the same time the ring's single
        // pulse takes.
        s.AppendInterval(0.3f)
            .AppendCallback(press("one"))
            .AppendInterval(0.4f)
            .AppendCallback(lift)
            .AppendInterval(0.5f);
        break;
    case Variant::TapAndHold:
        // One cycle lasts 2.8 s, 2 s of it held down. Nothing stops the idle pulse at the lift, so
        // the ring goes on until the next press restarts it.
        s.AppendInterval(0.3f)
            .AppendCallback(press("idle"))
            .AppendInterval(2.f)
            .AppendCallback(lift)
            .AppendInterval(0.5f);
        break;
    // One cycle lasts 2.4 s: 0.6 s at the start point with the press halfway, 1 s of travel, then
    // 0.3 s held at the end and 0.5 s lifted.
    case Variant::HoldAndDrag:
        // Each cycle starts again from the start point.
        s.AppendCallback([hand, start] { hand->SetAnchoredPosition(start); })
            .AppendInterval(0.3f)
            .AppendCallback(press("one"))
            .AppendInterval(0.3f)
            .Append(Engine::Tweens::AnchorPos(*hand, end, 1.f).From(Engine::TweenValue::Of(start)))
            .AppendInterval(0.3f)
            .AppendCallback(lift)
            .AppendInterval(0.5f);
        break;
    case Variant::LeftAndRight:
        // To the end and back, 0.7 s each way, linear: one tween played forth and back.
        _loop = Engine::Tweens::AnchorPos(*hand, end, 0.7f)
                    .From(Engine::TweenValue::Of(start))
                    .SetEase(Engine::Ease::Linear)
                    .SetLoops(-1, Engine::LoopType::Yoyo)
                    .SetUpdate(true)
                    .SetTarget(this);
        // `_loop` is already set; going on to the last line would replace it with the empty
        // sequence.
        return;
    // Show does not start a loop for these two; they are listed so that the switch covers every
    // variant.
    case Variant::Joystick:
    case Variant::Circle:
        return;
    }
    _loop = s.SetLoops(-1, Engine::LoopType::Restart).SetUpdate(true).SetTarget(this);
}

} // namespace Game::Views
