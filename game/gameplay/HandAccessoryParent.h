#pragma once
// Where a hand keeps its accessories: hands each of them the catalogue, the
// player's data and the hand's bare geometry. Every hand that wears
// accessories (the player's, the showcase's) has one, so all of them wear the
// same accessory.

#include <Engine/Core/Component.h>
#include <Engine/Core/Object.h>
#include <string>
#include <vector>

namespace Helpers::User {
class UserDataManager;
}
namespace Game::Config {
struct ShopConfig;
}

namespace Game::Components {

class HandAccessory;

class HandAccessoryParent : public Engine::Component {
public:
    // Scene set-up: the bare hand geometry of this hand (may be null for a hand without meshes).
    void SetHandGeo(Engine::GameObject* handGeo) { _handGeo = handGeo; }
    // Fills Accessories with every HandAccessory anywhere below this object, in tree order.
    void Cache();
    // For every accessory in list order: the hand geometry, then its own Initialize.
    void Initialize(const Config::ShopConfig& shopConfig, Helpers::User::UserDataManager& userDataManager);

    std::vector<Engine::Ref<HandAccessory>> Accessories;

    // The id of the accessory shown now ("empty" when none is).
    std::string WornId() const;

private:
    Engine::Ref<Engine::GameObject> _handGeo;
};

} // namespace Game::Components
