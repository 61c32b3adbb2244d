/*
 * Animates an accessory's icon filling up from one percentage to another. Show prepares the
 * sprites, the text and the mask at the start value and then starts the Fill coroutine, which
 * moves text and mask together frame by frame. _co and _filling let Show and Hide stop a running
 * fill, so two of them do not write to the same parts.
 */
#include "ui/ProgressDisplay.h"

#include "foundation/Extensions.h"
#include "foundation/ZephTaskHost.h"
#include "gameplay/HandAccessory.h"
#include "services/HapticManager.h"

#include <Engine/Core/GameObject.h>
#include <Engine/Core/Time.h>
#include <Engine/UI/Image.h>
#include <Engine/UI/RectTransform.h>
#include <Engine/UI/Text.h>
#include <Engine/UI/UITweens.h>
#include <algorithm>

namespace Game::UI {

namespace {
// Keeps values in 0 to 100: -5 becomes 0 and 130 becomes 100, so the mask cannot grow past the
// icon.
int Percent(int p) {
    return std::clamp(p, 0, 100);
}
} // namespace

void ProgressDisplay::SetUp(const Parts& parts) {
    _parent = parts.parent;
    _emptyImage = parts.emptyImage;
    _filledImage = parts.filledImage;
    _progressText = parts.progressText;
    _maskRect = parts.maskRect;
    _spriteMask = parts.spriteMask;
    _maskParticle = parts.maskParticle;
    _shine = parts.shine;
    _seperator = parts.separator;
}

void ProgressDisplay::SetText(int progress) {
    if (Engine::UI::Text* text = _progressText.Get())
        text->SetText(Helpers::Utils::Extensions::Format("{0}%", Percent(progress)));
}

// Reveals the filled icon by moving the mask's upper offset. With a full height of 400, 25 percent
// puts it at 400 * 25 / 100 = 100; the x offset is kept.
void ProgressDisplay::SetMask(int progress) {
    _shown = Percent(progress);
    if (Engine::UI::RectTransform* mask = _maskRect.Get()) {
        Engine::Vector2 offset = mask->OffsetMax();
        offset.y = _progressHeight * static_cast<float>(_shown) / 100.f;
        mask->SetOffsetMax(offset);
    }
}

void ProgressDisplay::Show(const Components::HandAccessory& accessory, int progressStart, int progressEnd) {
    GetGameObject().SetActive(true);
    // Must be read before SetMask below, which multiplies by it. Without an empty image the
    // previous height stays in use.
    if (Engine::UI::Image* empty = _emptyImage.Get())
        _progressHeight = empty->GetRectTransform().OffsetMax().y;
    progressStart = Percent(progressStart);
    progressEnd = Percent(progressEnd);
    SetText(progressStart);
    SetMask(progressStart);
    if (Engine::UI::Image* empty = _emptyImage.Get())
        empty->SetSprite(accessory.ProgressIconWhite());
    for (auto* image : {_filledImage.Get(), _parent.Get(), _spriteMask.Get()})
        if (image)
            image->SetSprite(accessory.ProgressIcon());
    // An earlier run that reached 100 has faded the separator or is still fading it; the tween is
    // ended first so that it cannot overwrite the full alpha set here.
    _separatorTween.Kill();
    if (Engine::UI::Image* separator = _seperator.Get())
        separator->SetAlpha(1.f);
    Helpers::Utils::SafeStop(*this, _co);
    _co = StartTask(Fill(progressStart, progressEnd));
}

void ProgressDisplay::Hide() {
    // A fill that has run to its end has cleared the flag, so there is nothing left to stop.
    if (_filling)
        Helpers::Utils::SafeStop(*this, _co);
    _filling = false;
    _co = {};
    GetGameObject().SetActive(false);
}

Engine::Task ProgressDisplay::Fill(int progressStart, int progressEnd) {
    _filling = true;
    if (Engine::GameObject* particle = _maskParticle.Get())
        particle->SetActive(true);
    Game::Managers::HapticManager::LightImpact(Duration, true);
    float elapsed = 0.f;
    while (elapsed <= Duration) {
        const float t = elapsed / Duration;
        // The cast drops the fraction: from 20 to 25, halfway gives 22.5 and shows 22. Text and
        // mask get the same whole number, so they agree.
        const int p =
            static_cast<int>(static_cast<float>(progressStart) +
                             (static_cast<float>(progressEnd) - static_cast<float>(progressStart)) * t);
        SetText(p);
        SetMask(p);
        co_await Engine::NextFrame();
        elapsed += Engine::Time::DeltaTime();
    }
    // The loop ends without a pass at exactly t = 1, and the cast rounds down, so the end value is
    // written here in full.
    SetText(progressEnd);
    SetMask(progressEnd);
    // Show has clamped the value, so this means exactly 100: the separator marks a partial fill
    // and fades once the icon is full.
    if (progressEnd >= 100)
        if (Engine::UI::Image* separator = _seperator.Get())
            _separatorTween = Engine::Tweens::Fade(*separator, 0.f, SeparatorFade).SetUpdate(true);
    _filling = false;
}

} // namespace Game::UI
