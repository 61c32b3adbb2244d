/*
 * Drives the progress screen from game state changes. Entering SuccessView picks the accessory and
 * records on the current level whether there is one; entering ProgressView works out this visit's
 * percentages and starts the fill; every other state, like SuccessView itself, hides the screen.
 * The layout depends on whether the fill ends at 100: Continue below that, Claim and a delayed
 * Miss button at it. Handlers that change accessory data report it to the user data manager before
 * calling ProgressEnded, and a claim first waits for the result of its own rewarded video.
 */
#include "ui/ProgressView.h"

#include "data/GameConfigManager.h"
#include "data/UserDataManager.h"
#include "flow/GameStateManager.h"
#include "flow/LevelManager.h"
#include "foundation/LogManager.h"
#include "foundation/ZephTaskHost.h"
#include "gameplay/HandAccessory.h"
#include "gameplay/HandAccessoryParent.h"
#include "gameplay/Player.h"
#include "level/LevelData.h"
#include "services/AdManager.h"
#include "services/AudioManager.h"
#include "ui/ButtonBase.h"
#include "ui/InfoText.h"
#include "ui/ProgressDisplay.h"

#include <Engine/Core/GameObject.h>
#include <algorithm>
#include <cmath>

namespace Game::UI {

using Helpers::Ads::AdResult;
using Managers::GameState;

namespace {

// A part left null in SetUp is passed over, so a layout may omit a title.
void SetActive(Engine::Ref<Engine::GameObject>& ref, bool active) {
    if (Engine::GameObject* o = ref.Get())
        o->SetActive(active);
}
// Switches the button's whole object, which is separate from the Enable flag that
// SetButtonsEnabled sets on the button itself.
void SetActive(Engine::Ref<ButtonBase>& ref, bool active) {
    if (ButtonBase* b = ref.Get())
        b->GetGameObject().SetActive(active);
}

} // namespace

// With a count of 4 and a start at level 10, level 12 has a share of 0.5, so the visit runs from
// 50 to 75. A count below 1 is treated as 1, which keeps the divisions valid.
ProgressView::Visit ProgressView::VisitPercentages(int level, int startLevel, int levelCount) {
    // Each step rounded to single precision before the next, as the figures
    // players have seen were computed (34 after 0, then 68, then 67 → 100).
    const float count = static_cast<float>(std::max(levelCount, 1));
    const float share = static_cast<float>(level - startLevel) / count;
    const float startPercent = share * 100.f;
    const int start = static_cast<int>(std::ceil(startPercent));
    const float step = (1.f / count) * 100.f;
    // The end builds on the rounded start, not on the exact share, so it can pass 100: with a
    // count of 3 the last visit gives 67 + 33.33, rounded up to 101, which the min brings back to
    // 100.
    const float endPercent = static_cast<float>(start) + step;
    const int end = std::min(static_cast<int>(std::ceil(endPercent)), 100);
    // A level below the start level would give a negative start, and one beyond the count a start
    // above 100. Show compares the end with exactly 100 to detect a full picture, so the upper
    // bound matters.
    return {std::clamp(start, 0, 100), std::clamp(end, 0, 100)};
}

Components::HandAccessory*
ProgressView::ChooseAccessory(const std::vector<Engine::Ref<Components::HandAccessory>>& accessories) {
    std::vector<Components::HandAccessory*> candidates;
    for (const auto& ref : accessories) {
        Components::HandAccessory* a = ref.Get();
        // Config and Data are checked here; Show and the tap handlers dereference them on the
        // chosen accessory without checking again.
        if (!a || !a->Config || !a->Data || a->Data->Owned || !a->Config->ProgressActive ||
            a->Data->ProgressCompleted)
            continue;
        // Tested after the other conditions, so the warning concerns only accessories that could
        // otherwise have been picked.
        if (a->Config->ProgressLevelCount < 1) {
            LogSystem::LogManager::LogWarningFor<ProgressView>(
                "Accessory \"" + a->Id() + "\" has progress_level_count " +
                std::to_string(a->Config->ProgressLevelCount) +
                " (needs 1 or more); it is not earned gradually");
            continue;
        }
        candidates.push_back(a);
    }
    // The stable sort lets accessories with equal ProgressOrder keep their order in the list, so
    // the choice is repeatable.
    std::stable_sort(candidates.begin(), candidates.end(), [](const auto* x, const auto* y) {
        return x->Config->ProgressOrder < y->Config->ProgressOrder;
    });
    // A start level above 0 marks an accessory already begun, and it beats an unstarted one with a
    // lower order: given order 1 unstarted and order 2 started at level 5, the second is returned.
    for (Components::HandAccessory* a : candidates)
        if (a->Data->ProgressStartLevel > 0)
            return a;
    return candidates.empty() ? nullptr : candidates.front();
}

// Must run before OnInject, which subscribes to the three buttons as they are stored at that
// moment.
void ProgressView::SetUp(const Parts& parts) {
    _progressDisplay = parts.progressDisplay;
    _challengeTitle = parts.challengeTitle;
    _newItemTitle = parts.newItemTitle;
    _continueButton = parts.continueButton;
    _claimButton = parts.claimButton;
    _missButton = parts.missButton;
}

void ProgressView::OnInject(Managers::GameStateManager& gameStateManager,
                            Managers::LevelManager& levelManager,
                            Helpers::User::UserDataManager& userDataManager, Components::Player& player,
                            Config::GameConfigManager& gameConfigManager,
                            Helpers::Ads::AdManager& adManager) {
    _gameStateManager = &gameStateManager;
    _levelManager = &levelManager;
    _userDataManager = &userDataManager;
    _gameConfigManager = &gameConfigManager;
    _adManager = &adManager;
    // The object is deactivated right after this, so the subscription is what brings the screen
    // back: OnStateChanged calls Show, which reactivates it.
    gameStateManager.OnStateChanged += {this, &ProgressView::OnStateChanged};
    GetGameObject().SetActive(false);
    _hand = player.HandAccessoryParent;
    if (ButtonBase* b = _claimButton.Get())
        b->OnClickEvent.SubscribeOnce += {this, &ProgressView::ClaimTapped};
    if (ButtonBase* b = _missButton.Get())
        b->OnClickEvent.SubscribeOnce += {this, &ProgressView::MissTapped};
    if (ButtonBase* b = _continueButton.Get())
        b->OnClickEvent.SubscribeOnce += {this, &ProgressView::ContinueTapped};
}

void ProgressView::OnDestroy() {
    if (_gameStateManager)
        _gameStateManager->OnStateChanged -= {this, &ProgressView::OnStateChanged};
    // The ad subscription exists only between ClaimTapped and the matching ClaimResult, which is
    // the span _waitingForVideo covers.
    if (_adManager && _waitingForVideo)
        _adManager->OnRewardedResult -= {this, &ProgressView::ClaimResult};
    if (ButtonBase* b = _claimButton.Get())
        b->OnClickEvent -= {this, &ProgressView::ClaimTapped};
    if (ButtonBase* b = _missButton.Get())
        b->OnClickEvent -= {this, &ProgressView::MissTapped};
    if (ButtonBase* b = _continueButton.Get())
        b->OnClickEvent -= {this, &ProgressView::ContinueTapped};
}

bool ProgressView::IsShown() const {
    return GetGameObject().ActiveSelf();
}

void ProgressView::OnStateChanged(GameState newState) {
    if (newState == GameState::ProgressView) {
        Show();
        return;
    }
    Hide();
    if (newState != GameState::SuccessView)
        return;
    // The choice is made here and kept until the next SuccessView, so Show presents the same
    // accessory that HasProgress was based on. Without a hand or a candidate it becomes null and
    // HasProgress false.
    Components::HandAccessoryParent* hand = _hand.Get();
    _progressAccessory = hand ? ChooseAccessory(hand->Accessories) : nullptr;
    if (Managers::LevelManager* lm = _levelManager.Get(); lm && lm->CurrentLevelData)
        lm->CurrentLevelData->HasProgress = static_cast<bool>(_progressAccessory);
}

void ProgressView::Show() {
    GetGameObject().SetActive(true);
    Components::HandAccessory* accessory = _progressAccessory.Get();
    Managers::LevelManager* lm = _levelManager.Get();
    if (!accessory || !lm || !lm->CurrentLevelData) {
        // Nothing to show (the accessory went away): go on to the next level.
        LogSystem::LogManager::LogWarning(this, "No accessory in progress; moving on");
        _gameStateManager->ProgressEnded();
        return;
    }
    const int level = lm->CurrentLevelData->Level;
    auto& data = *accessory->Data;
    // Zero means not started. The first visit stores the current level, so its share is 0 and the
    // fill begins at 0; later visits measure from that stored level.
    if (data.ProgressStartLevel == 0) {
        data.ProgressStartLevel = level;
        _userDataManager->ShopItemStateChanged(true);
    }
    const Visit visit =
        VisitPercentages(level, data.ProgressStartLevel, accessory->Config->ProgressLevelCount);
    LogSystem::LogManager::Log(this, "Progress of \"" + accessory->Id() + "\": " +
                                         std::to_string(visit.start) + " -> " + std::to_string(visit.end));
    if (ProgressDisplay* display = _progressDisplay.Get())
        display->Show(*accessory, visit.start, visit.end);
    InitLayout(visit.end == 100);
}

void ProgressView::Hide() {
    if (ProgressDisplay* display = _progressDisplay.Get())
        display->Hide();
    GetGameObject().SetActive(false);
}

void ProgressView::InitLayout(bool rewarded) {
    _full = rewarded;
    // A tap on the previous visit left the buttons disabled, so each layout starts by enabling
    // them again.
    SetButtonsEnabled(true);
    SetActive(_challengeTitle, !rewarded);
    SetActive(_continueButton, !rewarded);
    SetActive(_newItemTitle, rewarded);
    SetActive(_claimButton, rewarded);
    SetActive(_missButton, false);
    if (!rewarded)
        return;
    // The Miss button stays hidden at first and appears after the configured delay, or after 3
    // seconds when no config is available.
    const auto config = _gameConfigManager ? _gameConfigManager->GetConfig() : nullptr;
    const float delay = config ? static_cast<float>(config->ProgressMissButtonDelay) : 3.f;
    Helpers::Utils::InvokeWithDelay(*this, delay, [this] { ShowMissButton(); });
}

void ProgressView::ShowMissButton() {
    // The call comes late, so the flag is read again: if the layout has since been rebuilt for a
    // picture that is not full, the button stays hidden.
    if (_full)
        SetActive(_missButton, true);
}

void ProgressView::SetButtonsEnabled(bool e) {
    for (ButtonBase* b : {_continueButton.Get(), _claimButton.Get(), _missButton.Get()})
        if (b)
            b->Enable = e;
}

void ProgressView::ContinueTapped() {
    // Disabling first keeps a second tap from ending the progress state twice.
    SetButtonsEnabled(false);
    _gameStateManager->ProgressEnded();
}

void ProgressView::MissTapped() {
    SetButtonsEnabled(false);
    // A missed accessory is never offered by this screen again.
    if (Components::HandAccessory* accessory = _progressAccessory.Get(); accessory && _full) {
        // ChooseAccessory skips completed accessories, so this flag is what retires it; Owned is
        // left unchanged.
        accessory->Data->ProgressCompleted = true;
        _userDataManager->ShopItemStateChanged(true);
    }
    _gameStateManager->ProgressEnded();
}

void ProgressView::ClaimTapped() {
    Components::HandAccessory* accessory = _progressAccessory.Get();
    if (!accessory || _waitingForVideo)
        return;
    // Without a ready video the player only gets a notice. The buttons stay enabled, so the claim
    // can be tried again or the accessory missed.
    if (!_adManager || !_adManager->IsRewardedReady()) {
        if (InfoText* info = InfoText::Instance.Get())
            info->Show(InfoText::Type::NoRewarded);
        return;
    }
    SetButtonsEnabled(false);
    // The flag, the expected id and the subscription are all in place before the ad is requested,
    // so even an immediate answer is recognised by ClaimResult.
    _waitingForVideo = true;
    _sentId = _adManager->NextRequestId();
    // Persistent until this screen's own show answers (see ShopView::ShowRewarded).
    _adManager->OnRewardedResult.SubscribeOnce += {this, &ProgressView::ClaimResult};
    _adManager->ShowRewardedAd(Helpers::Ads::RewardedRequest("progress_view", "item", accessory->Id()));
}

void ProgressView::ClaimResult(AdResult result, Helpers::Ads::RewardedRequest request) {
    // The event also reports results of requests made elsewhere; only the one carrying the stored
    // id ends the wait. Any result other than Completed gives the buttons back for another try.
    if (!_waitingForVideo || request.Id != _sentId)
        return;
    _waitingForVideo = false;
    _adManager->OnRewardedResult -= {this, &ProgressView::ClaimResult};
    if (result == AdResult::Completed)
        ItemClaimed();
    else
        SetButtonsEnabled(true);
}

void ProgressView::ItemClaimed() {
    Components::HandAccessory* claimed = _progressAccessory.Get();
    Components::HandAccessoryParent* hand = _hand.Get();
    if (!claimed || !hand)
        return;
    // Every accessory of the hand is deselected before the claimed one is marked, which leaves it
    // the only one selected and previewed. Reversing the two steps would clear the claimed one as
    // well.
    for (const auto& ref : hand->Accessories)
        if (Components::HandAccessory* a = ref.Get(); a && a->Data)
            a->Data->Preview = a->Data->Selected = false;
    claimed->Data->Selected = claimed->Data->Preview = claimed->Data->Owned = true;
    claimed->Data->ProgressCompleted = true;
    Managers::AudioManager::PlayEffect(Managers::AudioType::Claim);
    _userDataManager->ShopItemStateChanged(true);
    _gameStateManager->ProgressEnded();
}

} // namespace Game::UI
