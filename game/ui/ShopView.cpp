#include "ui/ShopView.h"

#include "data/GameConfigManager.h"
#include "data/UserDataManager.h"
#include "ui/ButtonBase.h"

#include <Engine/Core/GameObject.h>
#include <Engine/UI/Canvas.h>

namespace Game::UI {

void ShopView::SetUp(ButtonBase& closeButton) { _closeButton = &closeButton; }

void ShopView::OnInject(Helpers::User::UserDataManager& userDataManager, Config::GameConfigManager& gameConfigManager) {
    _userDataManager = &userDataManager;
    _gameConfigManager = &gameConfigManager;
    _canvas = GetGameObject().GetComponent<Engine::UI::Canvas>();
    if (Engine::UI::Canvas* canvas = _canvas.Get())
        canvas->SetEnabled(false);
}

void ShopView::Start() {
    if (ButtonBase* close = _closeButton.Get())
        close->OnClickEvent.SubscribeOnce += {this, &ShopView::Hide};
}

void ShopView::OnDestroy() {
    if (ButtonBase* close = _closeButton.Get())
        close->OnClickEvent -= {this, &ShopView::Hide};
}

bool ShopView::HasBuyableItem(std::int32_t coinAmount) const {
    _requests.push_back("badge");
    if (!_gameConfigManager || !_userDataManager || !_userDataManager->Progress)
        return false;
    const auto config = _gameConfigManager->GetConfig();
    if (!config || !config->ShopConfig)
        return false;
    for (const auto& item : config->ShopConfig->Items) {
        if (!item || item->IsRewarded || item->Price > coinAmount)
            continue;
        bool owned = false;
        // Read only: the badge must not add accessory entries to the save file.
        for (const auto& data : _userDataManager->Progress->ShopItemDatas)
            if (data && data->Id == item->Id)
                owned = data->Owned;
        if (!owned)
            return true;
    }
    return false;
}

bool ShopView::IsShown() const { return _canvas && _canvas->Enabled(); }

void ShopView::Show() {
    _requests.push_back("show");
    if (Engine::UI::Canvas* canvas = _canvas.Get())
        canvas->SetEnabled(true);
}

void ShopView::Hide() {
    _requests.push_back("hide");
    if (Engine::UI::Canvas* canvas = _canvas.Get())
        canvas->SetEnabled(false);
    OnHideEvent.SafeInvoke();
}

} // namespace Game::UI
