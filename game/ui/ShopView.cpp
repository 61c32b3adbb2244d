/*
 * Runs the accessory shop: it prepares the hands, builds the grid of cells and turns taps into
 * previews, selections, purchases and rewarded videos. The view and its cells share the same item
 * data objects, so flags are changed first, then UpdateLayout makes the cells read them again and
 * ShopItemStateChanged tells the user data manager. SetUp must come before OnInject, which uses
 * the cell template and dressing function kept there. A video request switches the buttons off,
 * and RewardedResult passes the matching answer to the stored callback, which switches them on
 * again. Purchases and paid videos end in a counter tweened to the new balance.
 */
#include "ui/ShopView.h"

#include "data/GameConfigManager.h"
#include "data/UserDataManager.h"
#include "foundation/LogManager.h"
#include "gameplay/CameraController.h"
#include "gameplay/HandAccessory.h"
#include "gameplay/HandAccessoryParent.h"
#include "gameplay/Player.h"
#include "ui/ButtonBase.h"
#include "ui/InfoText.h"
#include "ui/SafeAreaUtil.h"
#include "ui/ShopItemUi.h"

#include <Engine/Core/GameObject.h>
#include <Engine/Core/World.h>
#include <Engine/Tween/Tween.h>
#include <Engine/UI/Canvas.h>
#include <Engine/UI/RectTransform.h>
#include <Engine/UI/Text.h>
#include <algorithm>
#include <cmath>

namespace Game::UI {

using Helpers::Ads::AdResult;
using Helpers::User::ShopItemData;

namespace {

void ShowNoRewarded() {
    if (InfoText* info = InfoText::Instance.Get())
        info->Show(InfoText::Type::NoRewarded);
}

} // namespace

// Removes the partly filled row, then adds a whole one, with a floor of two rows. For 7
// accessories that is 7 - 1 + 3 = 9 cells, two of them fillers; 6 also give 9, so an exact fit
// still gets a row of fillers; 2 give 3, raised to 6. Negative counts are treated as 0.
int ShopView::CellCount(int accessoryCount) {
    const int n = std::max(accessoryCount, 0);
    return std::max(n - n % Columns + Columns, 2 * Columns);
}

void ShopView::SetUp(Parts parts) {
    _bottomRect = parts.bottomRect;
    _collection = parts.collection;
    _closeButton = parts.closeButton;
    _rewardedButton = parts.rewardedButton;
    _rewardedLabel = parts.rewardedLabel;
    _buyButton = parts.buyButton;
    _buyPrice = parts.buyPrice;
    _coinText = parts.coinText;
    _rewardBurst = parts.rewardBurst;
    // Moved last because the lines above still read from parts. The stored copy keeps the cell
    // template and the dressing function alive for OnInject.
    _parts = std::move(parts);
}

void ShopView::OnInject(Components::Player& player, Config::GameConfigManager& gameConfigManager,
                        Helpers::User::UserDataManager& userDataManager,
                        Components::CameraController& cameraController, Helpers::Ads::AdManager& adManager) {
    GetGameObject().SetActive(false);
    _userDataManager = &userDataManager;
    _cameraController = &cameraController;
    _adManager = &adManager;
    const auto config = gameConfigManager.GetConfig();
    // An absent config is replaced by a default one, so the later reads of _shopConfig need no
    // null check.
    _shopConfig = config && config->ShopConfig ? config->ShopConfig : std::make_shared<Config::ShopConfig>();
    Components::HandAccessoryParent* playerHand = player.HandAccessoryParent.Get();
    const auto hands = Engine::World::Current()->FindObjectsOfType<Components::HandAccessoryParent>(true);
    if (_parts.dressHand)
        for (Components::HandAccessoryParent* hap : hands)
            if (hap->Accessories.empty())
                _parts.dressHand(*hap);
    // Runs after the dressing loop, because the catalogue is built from the accessories found on
    // the player's hand.
    if (playerHand)
        Initialize(*playerHand);
    else
        LogSystem::LogManager::LogWarning(
            this, "The player has no HandAccessoryParent: the shop has no accessories");
    // Every other hand in the scene (the showcase's) wears the same accessory.
    for (Components::HandAccessoryParent* hap : hands)
        if (hap != playerHand)
            hap->Initialize(*_shopConfig, userDataManager);
}

void ShopView::Initialize(Components::HandAccessoryParent& hap) {
    hap.Initialize(*_shopConfig, *_userDataManager);
    std::vector<Components::HandAccessory*> catalogued;
    for (auto& ref : hap.Accessories)
        if (Components::HandAccessory* accessory = ref.Get(); accessory && accessory->Config)
            catalogued.push_back(accessory);
    // Accessories with equal ShopOrder keep the order they have on the hand. Both _datas and the
    // cells follow this sorted list, so index i means the same accessory in each.
    std::stable_sort(catalogued.begin(), catalogued.end(), [](const auto* a, const auto* b) {
        return a->Config->ShopOrder < b->Config->ShopOrder;
    });
    // Each entry must be non-null: later loops over _datas read the flags without checking.
    for (Components::HandAccessory* accessory : catalogued)
        _datas.push_back(accessory->Data);

    const int cells = CellCount(static_cast<int>(catalogued.size()));
    Engine::Transform* collection = _collection.Get();
    for (int i = 0; collection && _parts.itemTemplate && i < cells; ++i) {
        ShopItemUi& cell = _parts.itemTemplate(*collection);
        // Indices past the catalogue pass null, which makes the cell a locked filler. With 4
        // accessories there are 6 cells, and cells 4 and 5 are fillers.
        cell.Initialize(i < static_cast<int>(catalogued.size()) ? catalogued[static_cast<std::size_t>(i)]
                                                                : nullptr);
        _items.emplace_back(&cell);
    }
    if (Engine::UI::Text* label = _rewardedLabel.Get())
        label->SetText("+" + std::to_string(_shopConfig->AdButtonReward));
    if (ButtonBase* rewarded = _rewardedButton.Get())
        rewarded->OnClickEvent.SubscribeOnce += {this, &ShopView::RewardedButtonClicked};
    if (ButtonBase* buy = _buyButton.Get())
        buy->OnClickEvent.SubscribeOnce += {this, &ShopView::BuyButtonClicked};
    WearCataloguedSelection();
}

// Makes sure some item is selected, both when the catalogue is built and each time the shop opens.
// If a catalogued item is already selected, nothing changes.
void ShopView::WearCataloguedSelection() {
    if (std::any_of(_datas.begin(), _datas.end(), [](const auto& d) { return d->Selected; }))
        return;
    // A catalogue without the selected accessory (a remote one, say) or a save
    // selecting none: the bare hand, "empty", becomes the one worn.
    LogSystem::LogManager::LogWarning(this, "No catalogued accessory is selected; the hand wears \"empty\"");
    // Clears the flags on all saved items and not just on _datas, because the stale selection may
    // belong to an item outside the catalogue.
    if (_userDataManager->Progress)
        for (const auto& data : _userDataManager->Progress->ShopItemDatas)
            if (data)
                data->Selected = data->Preview = false;
    const std::shared_ptr<ShopItemData> empty = _userDataManager->GetShopItemData("empty");
    empty->Owned = empty->Selected = empty->Preview = true;
    _userDataManager->ShopItemStateChanged(false);
}

// Divides the height of the bottom area by the root canvas's scale factor to get canvas units: a
// height of 150 at a factor of 3 moves the panel by 50. Moving the whole panel up and then its
// lower edge down by the same amount leaves that edge where it was and makes the panel 50 taller.
// A factor of zero is skipped to avoid the division.
void ShopView::Start() {
    _canvas = GetGameObject().GetComponentInParent<Engine::UI::Canvas>();
    Engine::UI::Canvas* canvas = _canvas.Get();
    if (Engine::UI::RectTransform* bottom = _bottomRect.Get(); bottom && canvas) {
        const float scale = canvas->RootCanvas().ScaleFactor();
        if (scale > 0.f) {
            // The panel rises above the banner and the safe area's lower edge,
            // and its lower edge goes down again to fill in behind them.
            const float below = SafeAreaUtil::BottomAreaHeightIncBanner() / scale;
            bottom->SetAnchoredPosition(bottom->AnchoredPosition() + Engine::Vector2(0.f, below));
            Engine::Vector2 offset = bottom->OffsetMin();
            offset.y -= below;
            bottom->SetOffsetMin(offset);
        }
    }
}

// The ad manager is detached only while a video is pending, as RewardedResult removes itself once
// the answer arrives. Both tweens are killed because the counter's callbacks capture this view and
// the burst's capture its text.
void ShopView::OnDestroy() {
    if (_adManager && _waitingForVideo)
        _adManager->OnRewardedResult -= {this, &ShopView::RewardedResult};
    if (ButtonBase* close = _closeButton.Get())
        close->OnClickEvent -= {this, &ShopView::Hide};
    if (ButtonBase* rewarded = _rewardedButton.Get())
        rewarded->OnClickEvent -= {this, &ShopView::RewardedButtonClicked};
    if (ButtonBase* buy = _buyButton.Get())
        buy->OnClickEvent -= {this, &ShopView::BuyButtonClicked};
    _countTween.Kill();
    _burstTween.Kill();
}

// A price equal to the amount counts as affordable, in step with BuyButtonClicked, which refuses
// only a balance below the price.
bool ShopView::HasBuyableItem(std::int32_t coinAmount) const {
    for (const auto& data : _datas)
        if (data && data->Config && !data->Owned && !data->Config->IsRewarded &&
            data->Config->Price <= coinAmount)
            return true;
    return false;
}

std::int32_t ShopView::CoinAmount() const {
    return _userDataManager && _userDataManager->Progress ? _userDataManager->Progress->CoinAmount : 0;
}

bool ShopView::IsShown() const {
    return GetGameObject().ActiveSelf();
}

void ShopView::Show() {
    if (Components::CameraController* cameras = _cameraController.Get())
        cameras->ActivateShopCam();
    GetGameObject().SetActive(true);
    if (ButtonBase* close = _closeButton.Get())
        close->OnClickEvent.InvokeOnce += {this, &ShopView::Hide};
    UpdateCoinAmount(false);
    // Must precede the loop below, which copies Selected into Preview and picks the previewed item
    // from it. If the selected item is not in the catalogue, _previewData stays null and the buy
    // button is hidden.
    WearCataloguedSelection();
    _previewData = nullptr;
    for (const auto& data : _datas) {
        data->Preview = data->Selected;
        if (data->Selected)
            _previewData = data;
    }
    UpdateLayout();
    for (auto& ref : _items)
        if (ShopItemUi* item = ref.Get())
            item->OnTapEvent.SubscribeOnce += {this, &ShopView::ItemTapped};
    SetButtonsEnabled(true);
}

// Preview is put back on Selected before the final ShopItemStateChanged, so that the notification
// finds the worn accessory and not the last one tried on.
void ShopView::Hide() {
    if (Components::CameraController* cameras = _cameraController.Get())
        cameras->ActivateFollowCam(Engine::BlendStyle::EaseInOut);
    OnHideEvent.SafeInvoke();
    GetGameObject().SetActive(false);
    for (const auto& data : _datas)
        data->Preview = data->Selected;
    _userDataManager->ShopItemStateChanged(true);
}

// The flag is kept apart from the two buttons because ItemTapped checks it: cells ignore taps
// while a video is pending although their own buttons stay enabled.
void ShopView::SetButtonsEnabled(bool e) {
    if (ButtonBase* rewarded = _rewardedButton.Get())
        rewarded->Enable = e;
    if (ButtonBase* buy = _buyButton.Get())
        buy->Enable = e;
    _buttonsEnabled = e;
}

// Call it after the Owned, Selected and Preview flags and _previewData are final, since cells and
// buy button are derived from them. The buy button appears just for a previewed coin item that is
// not owned.
void ShopView::UpdateLayout() {
    for (auto& ref : _items)
        if (ShopItemUi* item = ref.Get())
            item->UpdateState();
    const auto& p = _previewData;
    const bool buyable = p && p->Config && !p->Owned && !p->Config->IsRewarded;
    if (ButtonBase* buy = _buyButton.Get())
        buy->GetGameObject().SetActive(buyable);
    if (Engine::UI::Text* price = _buyPrice.Get(); price && buyable)
        price->SetText(std::to_string(p->Config->Price));
}

// Compares pointers, not ids, so the argument must be the same object that _datas holds; any other
// pointer leaves the whole catalogue unselected.
void ShopView::SelectOnly(const std::shared_ptr<ShopItemData>& data) {
    for (const auto& d : _datas)
        d->Selected = d == data;
}

// An owned item is previewed and selected, a coin item not owned is only previewed, and an
// advertisement item not owned asks for a video without changing the preview. Filler cells carry
// no data and drop out at the first check.
void ShopView::ItemTapped(ShopItemUi* item) {
    if (!_buttonsEnabled || !item || !item->Data || !item->Data->Config)
        return;
    const std::shared_ptr<ShopItemData> data = item->Data;
    if (data->Owned || !data->Config->IsRewarded) {
        // The old preview is cleared before the new one is set, so tapping the cell already
        // previewed leaves its flag on.
        if (_previewData)
            _previewData->Preview = false;
        if (data->Owned)
            SelectOnly(data);
        _previewData = data;
        data->Preview = true;
        UpdateLayout();
        _userDataManager->ShopItemStateChanged(false);
        return;
    }
    if (!_adManager || !_adManager->IsRewardedReady()) {
        ShowNoRewarded();
        return;
    }
    // Readiness is checked before the buttons go off: if ShowRewarded refuses, the callback does
    // not run and nothing would switch them on again.
    SetButtonsEnabled(false);
    // The callback holds its own pointer to the item, so the video is credited to the tapped item
    // whatever is previewed when the result comes.
    ShowRewarded("shop", "item", data->Id, [this, data](AdResult result) { ItemVideoWatched(data, result); });
}

// Buttons come back on for every result, but only a completed video counts. With AdCount 3 and two
// videos watched, the third raises the count to 3, and the item becomes owned, selected and
// previewed at once.
void ShopView::ItemVideoWatched(std::shared_ptr<ShopItemData> data, AdResult result) {
    SetButtonsEnabled(true);
    if (result != AdResult::Completed)
        return;
    ++data->WatchedAdCount;
    // Using "at least" instead of "equal" still unlocks an item whose saved count is already past
    // the configured one.
    if (data->Config && data->WatchedAdCount >= data->Config->AdCount) {
        data->Owned = true;
        SelectOnly(data);
        if (_previewData)
            _previewData->Preview = false;
        _previewData = data;
        data->Preview = true;
    }
    UpdateLayout();
    _userDataManager->ShopItemStateChanged(true);
}

// Repeats the conditions that show the buy button, because the method is public and can be called
// without it. A balance equal to the price is enough and leaves 0 coins.
void ShopView::BuyButtonClicked() {
    const std::shared_ptr<ShopItemData> item = _previewData;
    if (!item || !item->Config || item->Owned || item->Config->IsRewarded || !_userDataManager->Progress)
        return;
    if (_userDataManager->Progress->CoinAmount < item->Config->Price) {
        if (InfoText* info = InfoText::Instance.Get())
            info->Show(InfoText::Type::InsufficientFunds);
        return;
    }
    // The whole catalogue is cleared first, then the bought item gets its flags, which keeps a
    // single catalogued item selected and previewed.
    for (const auto& d : _datas) {
        d->Selected = false;
        d->Preview = false;
    }
    _userDataManager->CoinSpent(item->Config->Price, "shop", item->Id);
    item->Selected = item->Preview = item->Owned = true;
    _userDataManager->ShopItemStateChanged(true);
    // Comes after CoinSpent, since the counter takes its target from the balance.
    UpdateCoinAmount(true);
    UpdateLayout();
}

void ShopView::RewardedButtonClicked() {
    if (!_adManager || !_adManager->IsRewardedReady()) {
        ShowNoRewarded();
        return;
    }
    SetButtonsEnabled(false);
    ShowRewarded("shop", "coin", "", [this](AdResult result) { CoinVideoWatched(result); });
}

// The reward is credited before the animation starts, because AnimateCoins counts to the balance
// it finds in the user data.
void ShopView::CoinVideoWatched(AdResult result) {
    SetButtonsEnabled(true);
    if (result != AdResult::Completed)
        return;
    _userDataManager->CoinEarned(_shopConfig->AdButtonReward, "shop_reward_button");
    AnimateCoins(_userDataManager->Progress->CoinAmount, _shopConfig->AdButtonReward);
}

bool ShopView::ShowRewarded(const std::string& placement, const std::string& reward,
                            const std::string& itemId, std::function<void(AdResult)> callback) {
    if (!_adManager || !_adManager->IsRewardedReady()) {
        ShowNoRewarded();
        return false;
    }
    // Callback, waiting flag, id and subscription are all in place before the ad is requested, so
    // a result delivered during that call is handled like a late one.
    _videoCallback = std::move(callback);
    _waitingForVideo = true;
    // The result can come before ShowRewardedAd returns: the id is read first.
    _sentId = _adManager->NextRequestId();
    // Persistent until our own show answers: a result for another screen's
    // request must neither pay here nor use up the shop's wait.
    _adManager->OnRewardedResult.SubscribeOnce += {this, &ShopView::RewardedResult};
    _adManager->ShowRewardedAd(Helpers::Ads::RewardedRequest(placement, reward, itemId));
    return true;
}

// Answers with another id are ignored and the wait goes on. The flag, subscription and stored
// callback are cleared before the callback runs, so the callback could request a new video without
// its state being wiped afterwards.
void ShopView::RewardedResult(AdResult result, Helpers::Ads::RewardedRequest request) {
    if (!_waitingForVideo || request.Id != _sentId)
        return;
    _waitingForVideo = false;
    _adManager->OnRewardedResult -= {this, &ShopView::RewardedResult};
    auto callback = std::move(_videoCallback);
    _videoCallback = nullptr;
    if (callback)
        callback(result);
}

void ShopView::SetCoinText(std::int32_t amount) {
    if (Engine::UI::Text* text = _coinText.Get())
        text->SetText(std::to_string(amount));
}

// Starts from the number on display, not from the old balance. If a count from 100 to 150 is
// interrupted at 130 by a new balance of 200, it goes on from 130 to 200. The running tween is
// killed first so that two counts never write the same text.
void ShopView::UpdateCoinAmount(bool animate) {
    const std::int32_t coins =
        _userDataManager && _userDataManager->Progress ? _userDataManager->Progress->CoinAmount : 0;
    _countTween.Kill();
    if (!animate) {
        _shownCoins = static_cast<float>(coins);
        SetCoinText(coins);
        return;
    }
    _countTween = Engine::Tweens::Float([this] { return _shownCoins; },
                                        [this](float v) {
                                            _shownCoins = v;
                                            SetCoinText(static_cast<std::int32_t>(std::lround(v)));
                                        },
                                        static_cast<float>(coins), CountDuration)
                      .SetUpdate(true)
                      .SetTarget(this);
}

void ShopView::AnimateCoins(std::int32_t finalAmount, std::int32_t paid) {
    (void)finalAmount; // the counter reads the balance itself
    UpdateCoinAmount(true);
    Engine::UI::Text* burst = _rewardBurst.Get();
    if (!burst)
        return;
    // An earlier burst must stop before the text is reset, or its fade and its closing callback
    // would hide the new one midway.
    _burstTween.Kill();
    burst->SetText("+" + std::to_string(paid));
    burst->GetGameObject().SetActive(true);
    burst->SetAlpha(1.f);
    Engine::Transform& t = burst->GetTransform();
    t.SetLocalScale(Engine::Vector3(0.6f));
    // Grows from 0.6 to full size in 0.25 s, holds for 0.5 s and fades in 0.35 s, so the text is
    // switched off after 1.1 s.
    _burstTween = Engine::Tweens::Sequence()
                      .Append(Engine::Tweens::Scale(t, 1.f, 0.25f).SetEase(Engine::Ease::OutBack))
                      .AppendInterval(0.5f)
                      .Append(Engine::Tweens::Float([burst] { return burst->Alpha(); },
                                                    [burst](float a) { burst->SetAlpha(a); }, 0.f, 0.35f))
                      .AppendCallback([burst] { burst->GetGameObject().SetActive(false); })
                      .SetUpdate(true)
                      .SetTarget(this);
}

} // namespace Game::UI
