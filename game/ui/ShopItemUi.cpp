/*
 * Fills one shop cell from a hand accessory and passes its button clicks on as OnTapEvent.
 * Initialize decides between a locked filler and a live cell; for a live one it hooks the button
 * and calls UpdateState, which copies the accessory's item data and config into the widgets. SetUp
 * has to run first, because the other methods work through the references it stores. Widgets are
 * looked up at each use and skipped when absent.
 */
#include "ui/ShopItemUi.h"

#include "data/ShopItemData.h"
#include "foundation/Extensions.h"
#include "gameplay/HandAccessory.h"
#include "ui/ButtonBase.h"

#include <Engine/Core/GameObject.h>
#include <Engine/UI/Image.h>
#include <Engine/UI/Text.h>
#include <string>

namespace Game::UI {

using Helpers::Utils::Extensions;

namespace {
void SetActive(Engine::Ref<Engine::GameObject>& ref, bool active) {
    if (Engine::GameObject* o = ref.Get())
        o->SetActive(active);
}
} // namespace

void ShopItemUi::SetUp(const Parts& parts) {
    _icon = parts.icon;
    _priceArea = parts.priceArea;
    _rewardArea = parts.rewardArea;
    _priceText = parts.priceText;
    _rewardText = parts.rewardText;
    _highlight = parts.highlight;
    _locked = parts.locked;
    _button = parts.button;
}

void ShopItemUi::Initialize(Components::HandAccessory* handAccessory) {
    _handAccessory = handAccessory;
    ButtonBase* button = _button.Get();
    if (!handAccessory) {
        SetActive(_locked, true);
        SetActive(_priceArea, false);
        SetActive(_rewardArea, false);
        SetActive(_highlight, false);
        if (Engine::UI::Image* icon = _icon.Get())
            icon->GetGameObject().SetActive(false);
        if (button)
            button->Enable = false;
        return;
    }
    if (button) {
        button->Enable = true;
        button->OnClickEvent.SubscribeOnce += {this, &ShopItemUi::Tapped};
    }
    UpdateState();
}

void ShopItemUi::UpdateState() {
    // A filler cell has no accessory, so its locked look from Initialize stays untouched.
    const Components::HandAccessory* accessory = _handAccessory.Get();
    if (!accessory)
        return;
    // Fetched anew on each refresh, since the shop reads Data from the tapped cell to know which
    // item is meant.
    Data = accessory->Data;
    const auto& config = accessory->Config;
    const bool owned = Data && Data->Owned;
    const bool rewarded = config && config->IsRewarded;
    if (Engine::UI::Image* icon = _icon.Get()) {
        icon->SetSprite(accessory->ShopSprite());
        icon->GetGameObject().SetActive(true);
    }
    SetActive(_locked, false);
    // At most one area shows: a coin item not owned gives price on and reward off, and an owned
    // item turns both off. Without a config the item counts as a coin item priced 0.
    SetActive(_priceArea, !rewarded && !owned);
    SetActive(_rewardArea, rewarded && !owned);
    if (Engine::UI::Text* price = _priceText.Get())
        price->SetText(std::to_string(config ? config->Price : 0));
    if (Engine::UI::Text* reward = _rewardText.Get())
        reward->SetText(
            Extensions::Format("{0}/{1}", Data ? Data->WatchedAdCount : 0, config ? config->AdCount : 0));
    SetActive(_highlight, Data && Data->Preview);
}

void ShopItemUi::OnDestroy() {
    if (ButtonBase* button = _button.Get())
        button->OnClickEvent -= {this, &ShopItemUi::Tapped};
}

} // namespace Game::UI
