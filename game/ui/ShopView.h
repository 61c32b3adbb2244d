#pragma once
// The shop: a grid of accessory cells over the lower part of the screen, the
// hand shown large above it through the shop camera. Tapping a cell previews
// the accessory on the hand (and selects it when owned); coin items are bought
// with the buy button, advertisement items unlock after their count of
// completed rewarded videos, and the reward button pays a fixed number of coins
// for one more video.
//
// Preview is what the hands show now; Selected is what the player wears. While
// the shop is open Preview follows the taps; closing it puts Preview back on
// Selected and saves. Ownership and selection are saved on a purchase, on every
// completed video and on closing; a preview alone is not saved.

#include "foundation/ZephEvent.h"
#include "services/AdManager.h"

#include <Engine/Core/Component.h>
#include <Engine/Core/Object.h>
#include <Engine/Tween/Tween.h>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Transform;
}
namespace Engine::UI {
class Canvas;
class RectTransform;
class Text;
} // namespace Engine::UI
namespace Helpers::User {
class UserDataManager;
struct ShopItemData;
} // namespace Helpers::User
namespace Game::Config {
class GameConfigManager;
struct ShopConfig;
} // namespace Game::Config
namespace Game::Components {
class CameraController;
class HandAccessoryParent;
class Player;
} // namespace Game::Components

namespace Game::UI {

class ButtonBase;
class ShopItemUi;

class ShopView : public Engine::Component {
public:
    // The cell template: builds a fresh cell under the parent.
    using ItemTemplate = std::function<ShopItemUi&(Engine::Transform& parent)>;
    struct Parts {
        Engine::UI::RectTransform* bottomRect = nullptr; // the lower panel, lowered by the banner's height
        ItemTemplate itemTemplate;
        Engine::Transform* collection = nullptr; // parent of the cells, laid out as a grid of 3 per row
        ButtonBase* closeButton = nullptr;
        ButtonBase* rewardedButton = nullptr;
        Engine::UI::Text* rewardedLabel = nullptr; // "+{reward}" inside the reward button
        ButtonBase* buyButton = nullptr;
        Engine::UI::Text* buyPrice = nullptr;    // the previewed item's price on the buy button (optional)
        Engine::UI::Text* coinText = nullptr;    // the shop's coin counter
        Engine::UI::Text* rewardBurst = nullptr; // the "+N" that rises when coins are paid (optional)
        // Puts the accessory models on a hand whose HandAccessoryParent has none yet
        // (every hand of the scene at injection: the player's, the showcase's).
        std::function<void(Components::HandAccessoryParent&)> dressHand;
    };
    // Scene set-up.
    void SetUp(Parts parts);
    void OnInject(Components::Player& player, Config::GameConfigManager& gameConfigManager,
                  Helpers::User::UserDataManager& userDataManager,
                  Components::CameraController& cameraController, Helpers::Ads::AdManager& adManager);

    // Columns of the grid; the cell count is whole rows of them.
    static constexpr int Columns = 3;
    // Cells for `accessoryCount` accessories: whole rows, always one more row
    // than the full rows the accessories fill, and never fewer than two rows.
    static int CellCount(int accessoryCount);
    // Seconds of unscaled time the coin counter takes to count to a new amount.
    static constexpr float CountDuration = 0.6f;

    // True when a catalogued accessory not owned and not unlocked by videos costs no more than `coinAmount`.
    bool HasBuyableItem(std::int32_t coinAmount) const;
    void Show();
    void Hide();
    bool IsShown() const;
    void ItemTapped(ShopItemUi* item);
    void BuyButtonClicked();
    void RewardedButtonClicked();

    Helpers::Utils::ZephEvents::ZephEvent<> OnHideEvent;

    // Read-only views for the bot, tools and tests.
    const std::vector<Engine::Ref<ShopItemUi>>& Items() const { return _items; }
    const std::vector<std::shared_ptr<Helpers::User::ShopItemData>>& Datas() const { return _datas; }
    const std::shared_ptr<Helpers::User::ShopItemData>& PreviewData() const { return _previewData; }
    ButtonBase* CloseButton() const { return _closeButton.Get(); }
    ButtonBase* BuyButton() const { return _buyButton.Get(); }
    ButtonBase* RewardedButton() const { return _rewardedButton.Get(); }
    bool ButtonsEnabled() const { return _buttonsEnabled; }
    std::int32_t CoinAmount() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Initialize(Components::HandAccessoryParent& hap);
    void WearCataloguedSelection();
    void SetButtonsEnabled(bool e);
    void UpdateLayout();
    // Asks for a rewarded video; `callback` gets its result. Without a ready video:
    // the NoRewarded message, and `callback` is not called.
    bool ShowRewarded(const std::string& placement, const std::string& reward, const std::string& itemId,
                      std::function<void(Helpers::Ads::AdResult)> callback);
    void RewardedResult(Helpers::Ads::AdResult result, Helpers::Ads::RewardedRequest request);
    void ItemVideoWatched(std::shared_ptr<Helpers::User::ShopItemData> data, Helpers::Ads::AdResult result);
    void CoinVideoWatched(Helpers::Ads::AdResult result);
    void UpdateCoinAmount(bool animate);
    void AnimateCoins(std::int32_t finalAmount, std::int32_t paid);
    void SetCoinText(std::int32_t amount);
    void SelectOnly(const std::shared_ptr<Helpers::User::ShopItemData>& data);

    Parts _parts;
    Engine::Ref<Engine::UI::RectTransform> _bottomRect;
    Engine::Ref<Engine::Transform> _collection;
    Engine::Ref<ButtonBase> _closeButton, _rewardedButton, _buyButton;
    Engine::Ref<Engine::UI::Text> _rewardedLabel, _buyPrice, _coinText, _rewardBurst;
    Engine::Ref<Engine::UI::Canvas> _canvas;
    Helpers::User::UserDataManager* _userDataManager = nullptr;
    Engine::Ref<Components::CameraController> _cameraController;
    Helpers::Ads::AdManager* _adManager = nullptr;
    std::vector<Engine::Ref<ShopItemUi>> _items;
    std::vector<std::shared_ptr<Helpers::User::ShopItemData>> _datas;
    std::shared_ptr<Helpers::User::ShopItemData> _previewData;
    std::shared_ptr<Config::ShopConfig> _shopConfig;
    bool _buttonsEnabled = false;

    // The rewarded request this shop sent and waits for; results of other requests are not ours.
    bool _waitingForVideo = false;
    Helpers::Ads::AdRequestId _sentId = 0;
    std::function<void(Helpers::Ads::AdResult)> _videoCallback;

    float _shownCoins = 0.f;
    Engine::Tween _countTween, _burstTween;
};

} // namespace Game::UI
