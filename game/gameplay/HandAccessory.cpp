/*
 * Keeps each accessory's visibility in step with the Preview flag in the player's shop data. The
 * parent gathers the accessories below it, then hands each the bare hand geometry and starts it;
 * from then on each one reacts to shop changes by itself. Cache must therefore run before the
 * parent's Initialize.
 */
#include "gameplay/HandAccessory.h"

#include "data/UserDataManager.h"
#include "foundation/Extensions.h"
#include "gameplay/HandAccessoryParent.h"

#include <Engine/Core/GameObject.h>

namespace Game::Components {

void HandAccessory::SetUp(std::string id, bool hideHandGeo, std::vector<Engine::GameObject*> parts) {
    _id = std::move(id);
    _hideHandGeo = hideHandGeo;
    _parts.clear();
    for (Engine::GameObject* part : parts)
        _parts.emplace_back(part);
}

void HandAccessory::SetPictures(std::string shopSprite, std::string progressIconWhite,
                                std::string progressIcon) {
    _shopSprite = std::move(shopSprite);
    _progressIconWhite = std::move(progressIconWhite);
    _progressIcon = std::move(progressIcon);
}

void HandAccessory::Initialize(const Config::ShopConfig& shopConfig,
                               Helpers::User::UserDataManager& userDataManager) {
    _userDataManager = &userDataManager;
    Config = shopConfig.GetConfigFor(_id);
    Data = userDataManager.GetShopItemData(_id);
    Data->Config = Config;
    // The event reports only later changes, so UpdateState is also called directly to apply the
    // present state.
    userDataManager.ShopStateChangedEvent.SubscribeOnce += {this, &HandAccessory::UpdateState};
    UpdateState();
}

void HandAccessory::UpdateState() {
    const bool shown = Data && Data->Preview;
    GetGameObject().SetActive(shown);
    ShowParts(shown); // also before the object's first activation callbacks have run
    // Only a shown accessory touches the bare hand. If hidden ones did too, one updated after a
    // hand-covering accessory would switch the hand back on.
    if (shown)
        if (Engine::GameObject* geo = _handGeo.Get())
            geo->SetActive(!_hideHandGeo);
}

void HandAccessory::ShowParts(bool shown) {
    for (auto& part : _parts)
        if (Engine::GameObject* p = part.Get())
            p->SetActive(shown);
}

void HandAccessory::OnDestroy() {
    // The pointer is null if Initialize never ran, and then there is no subscription to remove.
    if (_userDataManager)
        _userDataManager->ShopStateChangedEvent -= {this, &HandAccessory::UpdateState};
}

// HandAccessoryParent ---------------------------------------------------------

void HandAccessoryParent::Cache() {
    Accessories.clear();
    for (HandAccessory* accessory :
         Helpers::Utils::Extensions::FindDeepChildren<HandAccessory>(GetTransform()))
        Accessories.emplace_back(accessory);
}

void HandAccessoryParent::Initialize(const Config::ShopConfig& shopConfig,
                                     Helpers::User::UserDataManager& userDataManager) {
    for (auto& ref : Accessories)
        if (HandAccessory* accessory = ref.Get()) {
            // The geometry has to be set first, because Initialize updates the visibility at once
            // and may need to hide the hand.
            accessory->SetHandGeo(_handGeo.Get());
            accessory->Initialize(shopConfig, userDataManager);
        }
}

// The first previewed accessory in cached order wins. Before Initialize there is no Data, so the
// answer is "empty" then too.
std::string HandAccessoryParent::WornId() const {
    for (const auto& ref : Accessories)
        if (const HandAccessory* accessory = ref.Get();
            accessory && accessory->Data && accessory->Data->Preview)
            return accessory->Id();
    return "empty";
}

} // namespace Game::Components
