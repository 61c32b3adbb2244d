#pragma once
// A headless world for the spending screens: a fresh data folder with a
// player, a catalogue of the test's choosing, an ad manager over the scripted
// provider, and a player whose hand carries one HandAccessory per catalogue id
// (each with one stand-in part) over a bare-hand geometry object.

#include "../data/DataTestSupport.h"
#include "FakeAdProvider.h"
#include "data/GameConfigManager.h"
#include "data/UserDataManager.h"
#include "gameplay/CameraController.h"
#include "gameplay/HandAccessory.h"
#include "gameplay/HandAccessoryParent.h"
#include "gameplay/Player.h"
#include "services/AdManager.h"

#include <Engine/Core/GameObject.h>
#include <memory>
#include <string>
#include <vector>

namespace ShopTest {

// The configuration manager with a record set by the test.
class TestConfig : public Game::Config::GameConfigManager {
public:
    void Load(const Game::Config::ShopConfig& shop, int missDelay = 3) {
        ConfigLoaded(std::make_shared<Game::Config::ConfigData>());
        _configData->ShopConfig = std::make_shared<Game::Config::ShopConfig>(shop);
        _configData->ProgressMissButtonDelay = missDelay;
    }
};

struct Item {
    const char* id;
    int price = 0;
    bool rewarded = false;
    int adCount = 0;
    int shopOrder = 0;
    bool progress = false;
    int progressOrder = 0;
    int levelCount = 0;
};

inline Game::Config::ShopConfig Catalogue(const std::vector<Item>& items, int adReward = 150) {
    Game::Config::ShopConfig shop;
    shop.AdButtonReward = adReward;
    for (const Item& i : items) {
        auto c = std::make_shared<Game::Config::ShopItemConfig>();
        c->Id = i.id;
        c->Price = i.price;
        c->IsRewarded = i.rewarded;
        c->AdCount = i.adCount;
        c->ShopOrder = i.shopOrder;
        c->ProgressActive = i.progress;
        c->ProgressOrder = i.progressOrder;
        c->ProgressLevelCount = i.levelCount;
        shop.Items.push_back(c);
    }
    return shop;
}

class SpendingFixture : public DataTest::DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        user = std::make_unique<Helpers::User::UserDataManager>(Environment());
    }
    // Tests of several cases tear down between cases too: the shop goes once.
    void TearDown() override {
        if (_root)
            world.DestroyImmediate(*_root);
        _root = nullptr;
        user.reset();
        DataFixture::TearDown();
    }

    // The player's record: coins and, per id, owned and selected (before Initialize).
    void Save(int coins, const std::vector<std::pair<const char*, bool>>& ownedSelected = {}, int level = 1) {
        Helpers::User::UserProgress progress;
        progress.Level = level;
        progress.CoinAmount = coins;
        for (const auto& [id, selected] : ownedSelected) {
            auto d = std::make_shared<Helpers::User::ShopItemData>(id);
            d->Owned = true;
            d->Selected = selected;
            progress.ShopItemDatas.push_back(d);
        }
        Helpers::User::PrefsManager prefs(Environment());
        prefs.SaveUserData(progress);
    }

    // Builds the hand with accessories `handIds` (ids with "hide:" cover the hand)
    // and loads the user and the catalogue.
    void Build(const Game::Config::ShopConfig& shop, const std::vector<std::string>& handIds,
               int missDelay = 3) {
        user->Initialize(nullptr);
        config.Load(shop, missDelay);
        ads.Initialize("u", 0.f, Helpers::Config::EnvironmentType::Local);
        fake->ReadySdk();
        _root = &Engine::GameObject::Create("Root");
        player = &Engine::GameObject::Create("Player", &_root->GetTransform())
                      .AddComponent<Game::Components::Player>();
        cameras = &Engine::GameObject::Create("Cameras", &_root->GetTransform())
                       .AddComponent<Game::Components::CameraController>();
        hand = BuildHand("Hand", handIds);
        player->HandAccessoryParent = hand;
    }

    Game::Components::HandAccessoryParent* BuildHand(const std::string& name,
                                                     const std::vector<std::string>& handIds) {
        auto& handObject = Engine::GameObject::Create(name, &_root->GetTransform());
        auto& geo = Engine::GameObject::Create("HandGeo", &handObject.GetTransform());
        auto& hap = Engine::GameObject::Create("Accessories", &handObject.GetTransform())
                        .AddComponent<Game::Components::HandAccessoryParent>();
        hap.SetHandGeo(&geo);
        for (std::string id : handIds) {
            const bool hides = id.rfind("hide:", 0) == 0;
            if (hides)
                id = id.substr(5);
            auto& object = Engine::GameObject::Create(id, &hap.GetTransform());
            auto& part = Engine::GameObject::Create(id + ".part", &handObject.GetTransform());
            part.SetActive(false);
            object.AddComponent<Game::Components::HandAccessory>().SetUp(id, hides, {&part});
        }
        hap.Cache();
        return &hap;
    }

    // What a hand shows: the ids whose part is active, and whether the bare hand shows.
    static std::vector<std::string> Worn(Game::Components::HandAccessoryParent& hap) {
        std::vector<std::string> ids;
        for (const auto& ref : hap.Accessories)
            if (auto* a = ref.Get();
                a && hap.GetTransform().Parent()->Find(a->Id() + ".part")->GetGameObject().ActiveSelf())
                ids.push_back(a->Id());
        return ids;
    }
    static bool BareHandShows(Game::Components::HandAccessoryParent& hap) {
        return hap.GetTransform().Parent()->Find("HandGeo")->GetGameObject().ActiveSelf();
    }
    std::shared_ptr<Helpers::User::ShopItemData> Data(const char* id) {
        for (const auto& d : user->Progress->ShopItemDatas)
            if (d->Id == id)
                return d;
        return nullptr;
    }
    // The record as the save file holds it after this frame's write.
    std::shared_ptr<Helpers::User::UserProgress> Saved() {
        Frame();
        Helpers::User::PrefsManager prefs(Environment());
        return prefs.LoadUserData();
    }
    static std::shared_ptr<Helpers::User::ShopItemData> In(const Helpers::User::UserProgress& p,
                                                           const char* id) {
        for (const auto& d : p.ShopItemDatas)
            if (d->Id == id)
                return d;
        return nullptr;
    }

    // Objects made here are destroyed with the test's other objects.
    Engine::Transform& Root() { return _root->GetTransform(); }

    Helpers::Ads::FakeAdProviderInstall fake;
    Helpers::Ads::AdManager ads;
    TestConfig config;
    std::unique_ptr<Helpers::User::UserDataManager> user;
    Game::Components::Player* player = nullptr;
    Game::Components::CameraController* cameras = nullptr;
    Game::Components::HandAccessoryParent* hand = nullptr;

private:
    Engine::GameObject* _root = nullptr;
};

} // namespace ShopTest
