/*
 * Drives a text label that shows a coin amount with comma grouping, either set at once or counted
 * over time by a coroutine. Balance events, direct sets and each frame of a count all end in
 * SetCoinText, which also stores the amount that the next count starts from. Start subscribes only
 * when SetUp and OnInject have already run, and OnDestroy undoes that subscription.
 */
#include "ui/CoinDisplay.h"

#include "data/UserDataManager.h"

#include <Engine/Core/Time.h>
#include <Engine/UI/Text.h>
#include <algorithm>

namespace Game::UI {

void CoinDisplay::SetUp(Engine::UI::Text& coinText, bool observeChanges, float animDuration) {
    _coinText = &coinText;
    _observeChanges = observeChanges;
    _animDuration = animDuration;
}

void CoinDisplay::OnInject(Helpers::User::UserDataManager& userDataManager) {
    _userDataManager = &userDataManager;
}

void CoinDisplay::Start() {
    if (!_observeChanges || !_userDataManager)
        return;
    _userDataManager->CoinAmountChanged += {this, &CoinDisplay::CoinAmountChanged};
    _subscribed = true;
    UpdateCoinAmount(false);
}

void CoinDisplay::OnDestroy() {
    if (_subscribed && _userDataManager)
        _userDataManager->CoinAmountChanged -= {this, &CoinDisplay::CoinAmountChanged};
}

std::string CoinDisplay::FormatN0(std::int64_t coin) {
    // Digits right to left with a comma every three; fits the small-string buffer.
    char buffer[32];
    char* end = buffer + sizeof buffer;
    char* p = end;
    const bool negative = coin < 0;
    // Negation is done unsigned because the lowest 64-bit value has no positive signed
    // counterpart.
    std::uint64_t value = negative ? 0u - static_cast<std::uint64_t>(coin) : static_cast<std::uint64_t>(coin);
    int digits = 0;
    do {
        // The comma is written before the next digit, not after the third, so 123456 gives 123,456
        // without a leading comma.
        if (digits > 0 && digits % 3 == 0)
            *--p = ',';
        *--p = static_cast<char>('0' + value % 10);
        value /= 10;
        ++digits;
    } while (value > 0);
    if (negative)
        *--p = '-';
    return std::string(p, end);
}

void CoinDisplay::SetCoinText(std::int32_t coin) {
    _currentAmount = coin;
    if (Engine::UI::Text* text = _coinText.Get())
        text->SetText(FormatN0(coin));
}

void CoinDisplay::AnimateText(std::int32_t finalAmount, Engine::Action callback, float delay) {
    // The start is read now, before the delay, so a change of the label during the wait does not
    // move it.
    StartTask(CountTask(_currentAmount, finalAmount, std::move(callback), delay));
}

void CoinDisplay::UpdateCoinAmount(bool animated) {
    if (!_userDataManager || !_userDataManager->Progress)
        return;
    const std::int32_t amount = _userDataManager->Progress->CoinAmount;
    if (animated)
        AnimateText(amount, {}, 0.f);
    else
        SetCoinText(amount);
}

void CoinDisplay::CoinAmountChanged(std::int32_t amount) {
    SetCoinText(amount);
}

Engine::Task CoinDisplay::CountTask(std::int32_t start, std::int32_t end, Engine::Action callback,
                                    float delay) {
    co_await Engine::WaitForSeconds(delay);
    float elapsed = 0.f;
    // A duration of zero skips the loop, so nothing is divided by it and the label jumps to the
    // end.
    while (elapsed < _animDuration) {
        const float t = std::clamp(elapsed / _animDuration, 0.f, 1.f);
        // From 100 to 200 over 0.7 s, 0.35 s elapsed gives t = 0.5 and shows 150.
        const float value = static_cast<float>(start) + static_cast<float>(end - start) * t;
        SetCoinText(static_cast<std::int32_t>(value)); // truncated toward zero
        co_await Engine::NextFrame();
        elapsed += Engine::Time::DeltaTime();
    }
    // The loop ends without drawing t = 1, so the exact target is written here.
    SetCoinText(end);
    if (callback)
        callback();
}

} // namespace Game::UI
