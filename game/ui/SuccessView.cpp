/*
 * Takes the success screen from a state change to SuccessEnded. OnStateChanged calls Show, which
 * picks up the level data, writes the amounts and starts the button timers and celebrations. A tap
 * then goes either straight to AnimateCoins or first through a rewarded video whose outcome
 * arrives in RewardedResult; both ways end in CoinsLanded, which hands control back to the state
 * machine. `_claimed` and `_waitingForRewarded` carry the progress of a claim between these
 * callbacks. SetUp has to run before OnInject, which chooses the claim button and coin origin from
 * the stored parts.
 */
#include "ui/SuccessView.h"

#include "data/ConfigData.h"
#include "data/GameConfigManager.h"
#include "data/UserDataManager.h"
#include "flow/GameStateManager.h"
#include "flow/LevelManager.h"
#include "foundation/Extensions.h"
#include "foundation/LogManager.h"
#include "foundation/ZephTaskHost.h"
#include "level/LevelData.h"
#include "ui/ButtonBase.h"
#include "ui/CoinAnimation.h"
#include "ui/CoinDisplay.h"
#include "ui/InfoText.h"
#include "ui/SuccessViewAnimation.h"

#include <Engine/Core/GameObject.h>
#include <Engine/UI/RectTransform.h>
#include <Engine/UI/Text.h>
#include <algorithm>

namespace Game::Views {

using Helpers::Ads::AdResult;
using Helpers::Ads::RewardedRequest;
using Helpers::Utils::Extensions;
using LogSystem::LogManager;

// The lists are emptied before they are filled, so a second call replaces the parts instead of
// adding to them. Start subscribes only to the buttons stored by then.
void SuccessView::SetUp(const Parts& parts) {
    _coinDisplay = parts.coinDisplay;
    _claimButtonRewarded = parts.claimButtonRewarded;
    _claimButtonNoReward = parts.claimButtonNoReward;
    _claimTexts.clear();
    for (Engine::UI::Text* text : parts.claimTexts)
        _claimTexts.emplace_back(text);
    _noThanksButton = parts.noThanksButton;
    _anims.clear();
    for (SuccessViewAnimation* anim : parts.anims)
        _anims.emplace_back(anim);
    _coinAnimation = parts.coinAnimation;
    _coinTarget = parts.coinTarget;
    _coinOriginRewarded = parts.coinOriginRewarded;
    _coinOriginNoReward = parts.coinOriginNoReward;
    _titleTexts.clear();
    for (Engine::UI::Text* text : parts.titleTexts)
        _titleTexts.emplace_back(text);
}

void SuccessView::OnInject(Managers::GameStateManager& gameStateManager, Managers::LevelManager& levelManager,
                           Helpers::Ads::AdManager& adManager,
                           Helpers::User::UserDataManager& userDataManager) {
    _levelManager = &levelManager;
    _adManager = &adManager;
    _userDataManager = &userDataManager;
    AttachToStates(gameStateManager);
    const Config::GameConfigManager* config = Config::GameConfigManager::Instance();
    _configData = config ? config->GetConfig() : nullptr;
    if (!_configData) {
        LogManager::LogWarning(this,
                               "No configuration yet: the screen offers the plain claim with no delays "
                               "(the configuration manager is initialised before the game scene loads)");
        // Default settings stand in for the missing ones, so `_configData` is never null after
        // injection; Show reads the delays from it without a check.
        _configData = std::make_shared<Config::ConfigData>();
    }
    // The choice is made once, here: a later change of the setting would not swap the button or
    // the point the coins fly from.
    if (_configData->ClaimRewardedEnabled) {
        _claimButton = _claimButtonRewarded;
        _coinOrigin = _coinOriginRewarded;
    } else {
        _claimButton = _claimButtonNoReward;
        _coinOrigin = _coinOriginNoReward;
    }
    // Both buttons are hidden, not just the chosen one, because Show and its timers touch only
    // `_claimButton`; the other would otherwise stay visible.
    for (const auto& button : {_claimButtonRewarded, _claimButtonNoReward})
        if (UI::ButtonBase* b = button.Get())
            b->GetGameObject().SetActive(false);
}

void SuccessView::Start() {
    if (UI::ButtonBase* b = _claimButtonRewarded.Get())
        b->OnClickEvent.SubscribeOnce += {this, &SuccessView::ClaimTapped};
    // The plain claim button shares the no-thanks handler, since both pay out the amount without a
    // video.
    if (UI::ButtonBase* b = _claimButtonNoReward.Get())
        b->OnClickEvent.SubscribeOnce += {this, &SuccessView::NoThanksTapped};
    if (UI::ButtonBase* b = _noThanksButton.Get())
        b->OnClickEvent.SubscribeOnce += {this, &SuccessView::NoThanksTapped};
    _subscribed = true;
}

void SuccessView::OnDestroy() {
    StateScreen::OnDestroy();
    if (_subscribed) {
        if (UI::ButtonBase* b = _claimButtonRewarded.Get())
            b->OnClickEvent -= {this, &SuccessView::ClaimTapped};
        if (UI::ButtonBase* b = _claimButtonNoReward.Get())
            b->OnClickEvent -= {this, &SuccessView::NoThanksTapped};
        if (UI::ButtonBase* b = _noThanksButton.Get())
            b->OnClickEvent -= {this, &SuccessView::NoThanksTapped};
    }
    // The one-shot handlers may still be waiting here, for instance when the screen is destroyed
    // during a video or a coin burst, so they are removed as well.
    if (_adManager)
        _adManager->OnRewardedResult -= {this, &SuccessView::RewardedResult};
    if (UI::CoinAnimation* coins = _coinAnimation.Get())
        coins->Completed -= {this, &SuccessView::CoinsLanded};
}

// Also false before injection, while there is no configuration yet.
bool SuccessView::OffersRewarded() const {
    return _configData && _configData->ClaimRewardedEnabled;
}

void SuccessView::OnStateChanged(Managers::GameState newState) {
    if (newState == Managers::GameState::SuccessView)
        Show();
    else
        Hide();
}

void SuccessView::Show() {
    SetShown(true);
    _claimed = false;
    Managers::LevelManager* lm = _levelManager.Get();
    // The shared pointer is kept for the whole showing, so the labels, the credit and the final
    // counter value all read the same level object.
    _levelData = lm ? lm->CurrentLevelData : nullptr;
    if (!_levelData) {
        LogManager::LogError(this,
                             "No level was won: the level manager's CurrentLevelData is empty; moving on");
        // With no level there is nothing to claim and no button would lead out of the screen, so
        // the state machine is told at once that it is over.
        _gameStateManager->SuccessEnded();
        return;
    }
    const std::string title = Extensions::Format("Level {0} complete!", _levelData->Level);
    for (const auto& label : _titleTexts)
        if (Engine::UI::Text* text = label.Get())
            text->SetText(title);
    if (UI::CoinDisplay* display = _coinDisplay.Get())
        display->SetCoinText(_levelData->InitialCoinAmount);
    // The label promises what the visible claim button pays: with plain earnings of 50 and
    // rewarded earnings of 150 it reads 150 when videos are offered, otherwise 50.
    const std::int32_t claimAmount =
        OffersRewarded() ? _levelData->EarningsWithRewarded() : _levelData->EarningsInLevel;
    const std::string claimText = Extensions::Format("Claim\n{0}", claimAmount);
    for (const auto& label : _claimTexts)
        if (Engine::UI::Text* text = label.Get())
            text->SetText(claimText);
    for (const auto& button : {_claimButton, _noThanksButton})
        if (UI::ButtonBase* b = button.Get())
            b->GetGameObject().SetActive(false);
    // A showing starts its own timeline: activations still pending from an earlier one are dropped.
    Helpers::Utils::SafeStop(*this, _showClaim);
    Helpers::Utils::SafeStop(*this, _showNoThanks);
    // The handle is cleared because it gets a new task only when rewarded claims are on;
    // `_showClaim` needs no such reset, being assigned on every showing.
    _showNoThanks = {};
    const float claimDelay = static_cast<float>(_configData->ClaimButtonDelay);
    _showClaim = Helpers::Utils::InvokeWithDelay(*this, claimDelay, [this] { ShowClaimButton(); });
    if (OffersRewarded()) {
        // The no-thanks button never comes before the claim button: with delays of 2 and 1 seconds
        // both appear at 2, with 2 and 5 it follows at 5.
        const float noThanksDelay = std::max(claimDelay, static_cast<float>(_configData->NoThanksDelay));
        _showNoThanks =
            Helpers::Utils::InvokeWithDelay(*this, noThanksDelay, [this] { ShowNoThanksButton(); });
    }
    // The buttons are still hidden at this point, but a previous claim or Hide left them disabled;
    // enabling them now lets them take taps as soon as the timers show them.
    SetButtonsActive(true);
    for (const auto& anim : _anims)
        if (SuccessViewAnimation* a = anim.Get())
            a->Show();
}

void SuccessView::ShowClaimButton() {
    if (UI::ButtonBase* b = _claimButton.Get())
        b->GetGameObject().SetActive(true);
}

void SuccessView::ShowNoThanksButton() {
    if (UI::ButtonBase* b = _noThanksButton.Get())
        b->GetGameObject().SetActive(true);
}

void SuccessView::Hide() {
    SetShown(false);
    SetButtonsActive(false);
    for (const auto& anim : _anims)
        if (SuccessViewAnimation* a = anim.Get())
            a->Hide();
}

// Changes only whether the buttons react, not whether they are visible; visibility belongs to Show
// and the two timer callbacks.
void SuccessView::SetButtonsActive(bool active) {
    for (const auto& button : {_claimButton, _noThanksButton})
        if (UI::ButtonBase* b = button.Get())
            b->Enable = active;
}

void SuccessView::NoThanksTapped() {
    if (!_levelData || _claimed)
        return;
    SetButtonsActive(false);
    // The target is the starting total plus the plain earnings: 200 at the start and 50 earned
    // make the counter end at 250.
    AnimateCoins(_levelData->InitialCoinAmount + _levelData->EarningsInLevel);
}

void SuccessView::ClaimTapped() {
    if (!_levelData || _claimed || _waitingForRewarded || !_adManager)
        return;
    // The buttons stay enabled on this path, so the player can tap again later or take the plain
    // amount.
    if (!_adManager->IsRewardedReady()) {
        if (UI::InfoText* info = UI::InfoText::Instance.Get())
            info->Show(UI::InfoText::Type::NoRewarded);
        return;
    }
    SetButtonsActive(false);
    // Flag, handler and id must all be set before the video is requested: RewardedResult drops a
    // result that finds the flag down, and compares the id to recognise its own request.
    _waitingForRewarded = true;
    _adManager->OnRewardedResult.InvokeOnce += {this, &SuccessView::RewardedResult};
    _sentId = _adManager->NextRequestId(); // the result may come before ShowRewardedAd returns
    _adManager->ShowRewardedAd(RewardedRequest(RewardedSource, "coin", ""));
}

void SuccessView::RewardedResult(AdResult result, RewardedRequest request) {
    if (!_waitingForRewarded)
        return;
    // The next-frame callback checks the flag again, because the wait may have ended by the time
    // it runs.
    if (request.Id != _sentId) {
        // Somebody else's video ended first and took this one-shot handler: wait for ours again.
        Helpers::Utils::InvokeNextFrame(*this, [this] {
            if (_waitingForRewarded && _adManager)
                _adManager->OnRewardedResult.InvokeOnce += {this, &SuccessView::RewardedResult};
        });
        return;
    }
    // Lowered before the outcome is examined, so after a failed or skipped video ClaimTapped
    // accepts a new attempt.
    _waitingForRewarded = false;
    if (result != AdResult::Completed || !_levelData) {
        SetButtonsActive(true); // try again, or take the plain amount
        return;
    }
    // Only the difference is credited: with 50 plain and 150 rewarded, 100 is added here. The
    // counter below still runs to the starting total plus the full 150.
    if (_userDataManager)
        _userDataManager->CoinEarned(_levelData->EarningsWithRewarded() - _levelData->EarningsInLevel,
                                     RewardedClaimSource);
    AnimateCoins(_levelData->InitialCoinAmount + _levelData->EarningsWithRewarded());
}

// Common end of both claims. `_claimed` goes up first and stays up until the next Show, so later
// taps return early while the coins fly.
void SuccessView::AnimateCoins(std::int32_t finalAmount) {
    _claimed = true;
    UI::CoinAnimation* coins = _coinAnimation.Get();
    if (!coins) {
        LogManager::LogError(this, "No coin animation on the success screen: the screen ends at once");
        // Called directly because no Completed event will come; without it the game would stay on
        // this screen.
        CoinsLanded();
        return;
    }
    // The handler and the targets are set before the burst starts, as the animation is to use this
    // showing's counter, origin and canvas.
    coins->Completed.InvokeOnce += {this, &SuccessView::CoinsLanded};
    coins->CoinDisplay = _coinDisplay;
    coins->CoinTarget = _coinTarget;
    coins->CoinOrigin = _coinOrigin;
    coins->Canvas = _canvas;
    coins->AnimateCoins(finalAmount);
}

void SuccessView::CoinsLanded() {
    _gameStateManager->SuccessEnded();
}

} // namespace Game::Views
