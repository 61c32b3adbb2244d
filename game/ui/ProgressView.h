#pragma once
// The progress screen between a won level and the next: the accessory being
// earned over several levels fills by one step per won level; when full it can
// be claimed through a rewarded video, or missed.
//
// The accessory in progress is chosen on entering SuccessView (which tells the
// state machine whether this screen follows): among the hand's accessories that
// are catalogued, not owned, earned gradually and not completed, by ProgressOrder,
// the first one already started, else the first one.
//
// Completion is saved when the player leaves the full picture (miss, or a
// completed claim), not when it is first shown: a quit or crash while the claim
// video plays offers the full accessory again after the next won level.

#include "flow/GameState.h"

#include <Engine/Core/Component.h>
#include <Engine/Core/Object.h>
#include <cstdint>
#include <vector>

namespace Helpers::Ads {
class AdManager;
enum class AdResult : std::int32_t;
struct RewardedRequest;
} // namespace Helpers::Ads
namespace Helpers::User {
class UserDataManager;
}
namespace Game::Config {
class GameConfigManager;
struct ShopItemConfig;
} // namespace Game::Config
namespace Game::Managers {
class GameStateManager;
class LevelManager;
} // namespace Game::Managers
namespace Game::Components {
class HandAccessory;
class HandAccessoryParent;
class Player;
} // namespace Game::Components

namespace Game::UI {

class ButtonBase;
class ProgressDisplay;

class ProgressView : public Engine::Component {
public:
    struct Parts {
        ProgressDisplay* progressDisplay = nullptr;
        Engine::GameObject* challengeTitle = nullptr; // shown while the picture is not full
        Engine::GameObject* newItemTitle = nullptr;   // shown when it is full
        ButtonBase* continueButton = nullptr;
        ButtonBase* claimButton = nullptr;
        ButtonBase* missButton = nullptr;
    };
    void SetUp(const Parts& parts);
    void OnInject(Managers::GameStateManager& gameStateManager, Managers::LevelManager& levelManager,
                  Helpers::User::UserDataManager& userDataManager, Components::Player& player,
                  Config::GameConfigManager& gameConfigManager, Helpers::Ads::AdManager& adManager);

    // Percentages of one visit: from the levels won since the start level, in
    // single precision as the rest of the game computes them, each rounded up,
    // the end one step further; both kept within 0..100. `levelCount` ≥ 1.
    struct Visit {
        int start = 0, end = 0;
    };
    static Visit VisitPercentages(int level, int startLevel, int levelCount);
    // The accessory in progress among `accessories` (see above); null when none.
    // Accessories whose level count is below 1 are skipped with a warning.
    static Components::HandAccessory*
    ChooseAccessory(const std::vector<Engine::Ref<Components::HandAccessory>>& accessories);

    Components::HandAccessory* ProgressAccessory() const { return _progressAccessory.Get(); }
    bool IsShown() const;
    bool IsFull() const { return _full; }
    bool WaitingForVideo() const { return _waitingForVideo; }
    ButtonBase* ContinueButton() const { return _continueButton.Get(); }
    ButtonBase* ClaimButton() const { return _claimButton.Get(); }
    ButtonBase* MissButton() const { return _missButton.Get(); }
    ProgressDisplay* Display() const { return _progressDisplay.Get(); }

protected:
    void OnDestroy() override;

private:
    void OnStateChanged(Managers::GameState newState);
    void Show();
    void Hide();
    void InitLayout(bool rewarded);
    void ContinueTapped();
    void MissTapped();
    void ClaimTapped();
    void ClaimResult(Helpers::Ads::AdResult result, Helpers::Ads::RewardedRequest request);
    void ItemClaimed();
    void SetButtonsEnabled(bool e);
    void ShowMissButton();

    Engine::Ref<ProgressDisplay> _progressDisplay;
    Engine::Ref<Engine::GameObject> _challengeTitle, _newItemTitle;
    Engine::Ref<ButtonBase> _continueButton, _claimButton, _missButton;
    Managers::GameStateManager* _gameStateManager = nullptr;
    Engine::Ref<Managers::LevelManager> _levelManager;
    Helpers::User::UserDataManager* _userDataManager = nullptr;
    Config::GameConfigManager* _gameConfigManager = nullptr;
    Helpers::Ads::AdManager* _adManager = nullptr;
    // The player's hand: its Accessories list is shared with the shop, read where it lives.
    Engine::Ref<Components::HandAccessoryParent> _hand;
    Engine::Ref<Components::HandAccessory> _progressAccessory;
    bool _full = false;
    bool _waitingForVideo = false;
    std::uint64_t _sentId = 0; // the id of the claim video this screen asked for
};

} // namespace Game::UI
