#pragma once
// CoinDisplay: the coin counter of every screen that shows coins. It either
// follows the player's balance (ObserveChanges, set in the scene) or shows
// what its screen tells it, counting up or down to a new amount over
// AnimDuration seconds of game time. Counts started while one runs do not stop
// it: each writes the label every frame until it ends, so a burst of coin
// arrivals keeps the number climbing and settles on the last target.

#include <Engine/Core/Component.h>
#include <Engine/Core/InplaceFunction.h>
#include <Engine/Core/Object.h>
#include <Engine/Core/Task.h>
#include <cstdint>
#include <string>

namespace Engine::UI {
class Text;
}
namespace Helpers::User {
class UserDataManager;
}

namespace Game::UI {

class CoinDisplay : public Engine::Component {
public:
    static constexpr float DefaultAnimDuration = 0.7f; // seconds of a count

    // Scene set-up: the label, whether it follows the balance, the count's length in seconds.
    void SetUp(Engine::UI::Text& coinText, bool observeChanges, float animDuration = DefaultAnimDuration);
    void OnInject(Helpers::User::UserDataManager& userDataManager);

    // Shows `coin` at once.
    void SetCoinText(std::int32_t coin);
    // Counts from the amount shown now to `finalAmount`, after `delay` seconds; then calls `callback` when
    // set.
    void AnimateText(std::int32_t finalAmount, Engine::Action callback, float delay);
    // Shows the player's balance: counted when `animated`, at once otherwise.
    void UpdateCoinAmount(bool animated);
    void CoinAmountChanged(std::int32_t amount);

    std::int32_t CurrentAmount() const { return _currentAmount; }

    // `coin` with group separators and no decimals (1234567 → "1,234,567").
    static std::string FormatN0(std::int64_t coin);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Task CountTask(std::int32_t start, std::int32_t end, Engine::Action callback, float delay);

    bool _observeChanges = false;
    Engine::Ref<Engine::UI::Text> _coinText;
    float _animDuration = DefaultAnimDuration;
    Helpers::User::UserDataManager* _userDataManager = nullptr;
    bool _subscribed = false;
    std::int32_t _currentAmount = 0;
};

} // namespace Game::UI
