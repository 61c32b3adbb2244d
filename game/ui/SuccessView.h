#pragma once
// SuccessView: the screen of a won level. It shows the coin total as it was
// when the level started, offers the claim of the level's earnings tripled by
// a rewarded video (or, when rewarded claims are off, a plain claim), and
// after a longer delay a no-thanks button that takes the plain amount. A
// claim flies a burst of coins into the counter, and 2 s after the burst
// starts the screen tells the state machine it is over. The plain earnings
// were credited when the level was completed; this screen credits only the
// extra coins of a completed rewarded video.
//
// Timeline of one showing (seconds of game time from Show):
//   0                           counter at the starting amount, buttons hidden, celebrations start
//   ClaimButtonDelay            the claim button shows
//   max(Claim, NoThanksDelay)   the no-thanks button shows (rewarded claims only)
//   a claim                     buttons disabled; a rewarded video may bring them back
//   burst + 2                   SuccessEnded

#include "services/AdManager.h"
#include "ui/StateScreen.h"

#include <Engine/Core/Object.h>
#include <Engine/Core/Task.h>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine::UI {
class RectTransform;
class Text;
} // namespace Engine::UI
namespace Game::Config {
struct ConfigData;
}
namespace Game::Level {
class LevelData;
}
namespace Game::Managers {
class LevelManager;
}
namespace Game::UI {
class ButtonBase;
class CoinAnimation;
class CoinDisplay;
} // namespace Game::UI
namespace Helpers::User {
class UserDataManager;
}

namespace Game::Views {

class SuccessViewAnimation;

class SuccessView : public StateScreen {
public:
    // The screen's pieces, placed in the scene.
    struct Parts {
        UI::CoinDisplay* coinDisplay = nullptr;
        UI::ButtonBase* claimButtonRewarded = nullptr;
        UI::ButtonBase* claimButtonNoReward = nullptr;
        std::vector<Engine::UI::Text*> claimTexts; // the labels of both claim buttons
        UI::ButtonBase* noThanksButton = nullptr;
        std::vector<SuccessViewAnimation*> anims;
        UI::CoinAnimation* coinAnimation = nullptr;
        Engine::UI::RectTransform* coinTarget = nullptr;
        Engine::UI::RectTransform* coinOriginRewarded = nullptr;
        Engine::UI::RectTransform* coinOriginNoReward = nullptr;
        std::vector<Engine::UI::Text*> titleTexts; // optional: "Level {0} complete!" with the won level
    };
    static constexpr const char* RewardedSource = "success_view";
    static constexpr const char* RewardedClaimSource = "success_view_rewarded_claim";

    void SetUp(const Parts& parts);
    void OnInject(Managers::GameStateManager& gameStateManager, Managers::LevelManager& levelManager,
                  Helpers::Ads::AdManager& adManager, Helpers::User::UserDataManager& userDataManager);

    void SetButtonsActive(bool active);

    // For tools and tests: the claim button in use (chosen at injection), the
    // no-thanks button, whether rewarded claims are offered, and whether a
    // claim has started the coin burst in this showing.
    UI::ButtonBase* ClaimButton() const { return _claimButton.Get(); }
    UI::ButtonBase* NoThanksButton() const { return _noThanksButton.Get(); }
    bool OffersRewarded() const;
    bool Claimed() const { return _claimed; }
    bool WaitingForRewarded() const { return _waitingForRewarded; }

protected:
    void Start() override;
    void OnDestroy() override;
    void OnStateChanged(Managers::GameState newState) override;

private:
    void Show();
    void Hide();
    void ClaimTapped();
    void NoThanksTapped();
    void RewardedResult(Helpers::Ads::AdResult result, Helpers::Ads::RewardedRequest request);
    void AnimateCoins(std::int32_t finalAmount);
    void CoinsLanded();
    void ShowClaimButton();
    void ShowNoThanksButton();

    Engine::Ref<UI::CoinDisplay> _coinDisplay;
    Engine::Ref<UI::ButtonBase> _claimButtonRewarded;
    Engine::Ref<UI::ButtonBase> _claimButtonNoReward;
    std::vector<Engine::Ref<Engine::UI::Text>> _claimTexts;
    Engine::Ref<UI::ButtonBase> _noThanksButton;
    std::vector<Engine::Ref<SuccessViewAnimation>> _anims;
    Engine::Ref<UI::CoinAnimation> _coinAnimation;
    Engine::Ref<UI::ButtonBase> _claimButton;
    std::shared_ptr<const Config::ConfigData> _configData;
    Engine::Ref<Engine::UI::RectTransform> _coinTarget;
    Engine::Ref<Engine::UI::RectTransform> _coinOrigin;
    Engine::Ref<Engine::UI::RectTransform> _coinOriginRewarded;
    Engine::Ref<Engine::UI::RectTransform> _coinOriginNoReward;
    Engine::Ref<Managers::LevelManager> _levelManager;
    Helpers::Ads::AdManager* _adManager = nullptr;
    Helpers::User::UserDataManager* _userDataManager = nullptr;
    std::shared_ptr<Level::LevelData> _levelData;
    std::vector<Engine::Ref<Engine::UI::Text>> _titleTexts;

    bool _subscribed = false;
    bool _claimed = false;
    // A rewarded video of this screen is showing, the one with _sentId; results of other requests are not
    // ours.
    bool _waitingForRewarded = false;
    Helpers::Ads::AdRequestId _sentId = 0;
    Engine::TaskHandle _showClaim;
    Engine::TaskHandle _showNoThanks;
};

} // namespace Game::Views
