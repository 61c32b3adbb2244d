/*
 * Shows a short warning banner that slides in, stays, fades out and then switches its own object
 * off. OnInstaller publishes the instance, finds the parts that Setup did not supply and hides the
 * banner. Show then sets the text for a type and builds a new tween sequence, replacing one that
 * is still running.
 */
#include "ui/InfoText.h"

#include "foundation/LogManager.h"
#include "services/HapticManager.h"

#include <Engine/Core/GameObject.h>
#include <Engine/Core/World.h>
#include <Engine/UI/CanvasGroup.h>
#include <Engine/UI/RectTransform.h>
#include <Engine/UI/Text.h>
#include <Engine/UI/UITweens.h>

namespace Game::UI {

Engine::Ref<InfoText> InfoText::Instance;

std::string_view InfoText::Message(Type type) {
    switch (type) {
    case Type::NoRewarded:
        return "Video can't be loaded at this time.";
    case Type::CheckConnection:
        return "Check your internet connection!";
    case Type::InsufficientFunds:
        return "You don't have enough coins!";
    }
    // Reached only by a value outside the enumerators, which gives an empty text.
    return {};
}

void InfoText::Setup(Engine::UI::Text& text, Engine::UI::RectTransform& textRect,
                     Engine::UI::CanvasGroup& group) {
    _text = &text;
    _textRect = &textRect;
    _canvasGroup = &group;
}

void InfoText::OnInstaller() {
    Instance = this;
    Engine::GameObject& go = GetGameObject();
    // References from Setup win over the search. The text comes first because its object supplies
    // the rectangle.
    if (!_text)
        _text = go.GetComponentInChildren<Engine::UI::Text>(true);
    if (!_textRect && _text)
        _textRect = _text->GetGameObject().GetComponent<Engine::UI::RectTransform>();
    if (!_canvasGroup)
        _canvasGroup = go.GetComponentInChildren<Engine::UI::CanvasGroup>(true);
    if (!_text || !_textRect || !_canvasGroup)
        LogSystem::LogManager::LogError(
            this, "The banner needs a Text (with its RectTransform) and a CanvasGroup below it");
    // The banner may sit inside a canvas: its whole tree survives.
    GetWorld().DontDestroyOnLoad(GetTransform().Root().GetGameObject());
    go.SetActive(false);
}

void InfoText::Show(Type type) {
    Engine::GameObject& go = GetGameObject();
    // Repeating the message on screen lets its sequence run on, while a different type restarts
    // the banner with the new text.
    if (go.ActiveSelf() && type == _prevType)
        return;
    _prevType = type;
    Engine::UI::Text* text = _text.Get();
    Engine::UI::RectTransform* rect = _textRect.Get();
    Engine::UI::CanvasGroup* group = _canvasGroup.Get();
    if (text)
        text->SetText(std::string(Message(type)));
    if (rect)
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, SlideFrom});
    if (group)
        group->SetAlpha(1.f);
    // The old sequence must die first, or its completion would hide the new message early.
    _anim.Kill();
    _anim = Engine::Tweens::Sequence().SetUpdate(true);
    if (rect)
        _anim.Append(Engine::Tweens::AnchorPosY(*rect, 0.f, SlideDuration));
    _anim.AppendInterval(StayDuration);
    // Without a group, an interval of equal length keeps the banner's total time the same.
    if (group)
        _anim.Append(Engine::Tweens::Fade(*group, 0.f, FadeDuration));
    else
        _anim.AppendInterval(FadeDuration);
    _anim.OnComplete([this] { GetGameObject().SetActive(false); });
    go.SetActive(true);
    Game::Managers::HapticManager::Warning();
}

void InfoText::OnDestroy() {
    // The completion callback captures this, so the sequence must not outlive the banner.
    _anim.Kill();
    // Cleared only if no later banner has taken the slot.
    if (Instance.Get() == this)
        Instance = nullptr;
}

} // namespace Game::UI
