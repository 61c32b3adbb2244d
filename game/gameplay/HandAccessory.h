#pragma once
// One cosmetic accessory under a hand: shown exactly while the player's data
// previews it. Its meshes ride on the hand's joints (so they follow the
// fingers and the grip poses), which is why they hang below the joints and not
// below this object: the accessory switches them with its own activation, in
// the same frame. An accessory that covers the whole hand hides the bare hand
// geometry while it is shown.

#include "data/ShopConfig.h"
#include "data/ShopItemData.h"

#include <Engine/Core/Component.h>
#include <Engine/Core/Object.h>
#include <memory>
#include <string>
#include <vector>

namespace Helpers::User {
class UserDataManager;
}

namespace Game::Components {

class HandAccessory : public Engine::Component {
public:
    // Scene set-up: the id, the pictures (sprite names) and the meshes on the joints.
    void SetUp(std::string id, bool hideHandGeo, std::vector<Engine::GameObject*> parts);
    void SetPictures(std::string shopSprite, std::string progressIconWhite, std::string progressIcon);

    // Attaches the catalogue entry (none when the catalogue lacks this id) and the
    // player's record (created when the player has none), follows every change of
    // the shop state, and shows or hides the accessory at once.
    void Initialize(const Config::ShopConfig& shopConfig, Helpers::User::UserDataManager& userDataManager);
    void SetHandGeo(Engine::GameObject* handGeo) { _handGeo = handGeo; }
    // Shown exactly while Data->Preview; a shown accessory also decides whether the bare hand shows.
    void UpdateState();

    const std::string& Id() const { return _id; }
    bool HideHandGeo() const { return _hideHandGeo; }
    const std::string& ShopSprite() const { return _shopSprite; }
    const std::string& ProgressIconWhite() const { return _progressIconWhite; }
    const std::string& ProgressIcon() const { return _progressIcon; }

    std::shared_ptr<Config::ShopItemConfig> Config;    // null when the catalogue has no item with this id
    std::shared_ptr<Helpers::User::ShopItemData> Data; // never null after Initialize

protected:
    void OnEnable() override { ShowParts(true); }
    void OnDisable() override { ShowParts(false); }
    void OnDestroy() override;

private:
    void ShowParts(bool shown);

    std::string _id;
    std::string _shopSprite, _progressIconWhite, _progressIcon;
    bool _hideHandGeo = false;
    std::vector<Engine::Ref<Engine::GameObject>> _parts;
    Helpers::User::UserDataManager* _userDataManager = nullptr;
    Engine::Ref<Engine::GameObject> _handGeo;
};

} // namespace Game::Components
