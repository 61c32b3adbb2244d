// The shop: its grid, the badge rule, previews, purchases, advertisement
// unlocks, the reward button, and what the hands wear.

#include "ShopFixture.h"
#include "ui/ButtonBase.h"
#include "ui/ShopItemUi.h"
#include "ui/ShopView.h"

#include <Engine/Core/Log.h>

using namespace ShopTest;
using Game::UI::ShopItemUi;
using Game::UI::ShopView;

namespace {

// A cell with a button and the objects whose activity the tests read.
ShopItemUi& Cell(Engine::Transform& parent) {
    // Builds one shop cell under the given parent. The children are made first and handed over
    // together in SetUp, so the item component never runs with a part missing.
    auto& cell = Engine::GameObject::Create("Cell", &parent);
    ShopItemUi::Parts parts;
    // The child names matter: Active() finds the parts again by "Price", "Reward", "Highlight" and
    // "Locked", so renaming one here breaks the tests that read it.
    auto child = [&](const char* name) { return &Engine::GameObject::Create(name, &cell.GetTransform()); };
    parts.priceArea = child("Price");
    parts.rewardArea = child("Reward");
    parts.highlight = child("Highlight");
    parts.locked = child("Locked");
    parts.button = &child("Face")->AddComponent<Game::UI::ButtonBase>();
    auto& item = cell.AddComponent<ShopItemUi>();
    item.SetUp(parts);
    return item;
}

// The built-in catalogue's kinds of item: the bare hand, coin items, advertisement items.
const std::vector<Item> Standard = {
    {"empty", 0, false, 0, 0},   {"watch", 300, false, 0, 1}, {"ring", 500, false, 0, 2},
    {"bracelet", 0, true, 2, 3}, {"glove", 800, false, 0, 4},
};

// Puts a whole shop on top of the saved record and the hand that the base fixture supplies. A test
// calls Save first, then MakeShop, then Show, and only then taps, because each step reads what the
// one before it left behind.
class ShopTestFixture : public SpendingFixture {
protected:
    // `build` false: the test has built the hands itself.
    ShopView& MakeShop(const std::vector<Item>& items, std::vector<std::string> handIds = {},
                       bool build = true) {
        // Without hand ids the hand carries the listed items in the order of the list, so Standard
        // gives empty, watch, ring, bracelet, glove. Pass ids to test another order, or
        // accessories the catalogue does not know.
        if (handIds.empty())
            for (const Item& i : items)
                handIds.emplace_back(i.id);
        if (build)
            Build(Catalogue(items), handIds);
        // Runs after the hands are built and before the shop is injected, so the shop is the first
        // to meet a record with no selection.
        if (clearSelection)
            for (const auto& d : user->Progress->ShopItemDatas)
                d->Selected = d->Preview = false;
        auto& shopObject = Engine::GameObject::Create("Shop");
        auto& collection = Engine::GameObject::Create("Collection", &shopObject.GetTransform());
        buy = &Engine::GameObject::Create("Buy", &shopObject.GetTransform())
                   .AddComponent<Game::UI::ButtonBase>();
        reward = &Engine::GameObject::Create("Reward", &shopObject.GetTransform())
                      .AddComponent<Game::UI::ButtonBase>();
        close = &Engine::GameObject::Create("Close", &shopObject.GetTransform())
                     .AddComponent<Game::UI::ButtonBase>();
        ShopView::Parts parts;
        // The template is the Cell function itself, not an object to copy, so cells made through
        // it have the named children the tests look up.
        parts.itemTemplate = &Cell;
        parts.collection = &collection.GetTransform();
        parts.buyButton = buy;
        parts.rewardedButton = reward;
        parts.closeButton = close;
        shop = &shopObject.AddComponent<ShopView>();
        // The parts go in before OnInject, which hands over the player, configuration, record,
        // cameras and advertisements that the shop works with.
        shop->SetUp(std::move(parts));
        shop->OnInject(*player, config, *user, *cameras, ads);
        return *shop;
    }
    // Finds the cell that shows this accessory. Fillers may have no Data, so that is checked
    // before the id is read. An unknown id throws, which fails the test with the id in the message
    // instead of following a null pointer.
    ShopItemUi& CellOf(const char* id) {
        for (const auto& ref : shop->Items())
            if (ref->Data && ref->Data->Id == id)
                return *ref.Get();
        throw std::logic_error(std::string("no cell for ") + id);
    }
    // Calls the shop's tap handler directly, without pointer input or the cell's button. A tap
    // that has no effect was therefore refused by the shop itself.
    void Tap(const char* id) { shop->ItemTapped(&CellOf(id)); }
    // Reads the selection from the player's record, not from the cells. It returns a list so that
    // two items selected at once, or none, show up in a comparison.
    std::vector<std::string> Selected() {
        std::vector<std::string> ids;
        for (const auto& d : user->Progress->ShopItemDatas)
            if (d->Selected)
                ids.push_back(d->Id);
        return ids;
    }
    // Reads the part's own active flag, so the answer does not depend on whether the shop around
    // it is shown.
    static bool Active(const ShopItemUi& cell, const char* part) {
        return cell.GetTransform().Find(part)->GetGameObject().ActiveSelf();
    }
    // Each recorded call adds 1 or 0 to the sum, as the whole condition is a bool. Leaving out
    // itemId counts the calls for any item.
    int AnalyticsCount(const char* name, const char* source, const char* itemId = nullptr) {
        int n = 0;
        for (const auto& c : Game::Managers::AnalyticsManager::Instance()->Calls())
            n += c.Name == name && c.Source == source && (!itemId || c.ItemId == itemId);
        return n;
    }

    // Must be set before MakeShop, which reads it once while building.
    bool clearSelection = false; // a record that selects nothing when the shop is made
    ShopView* shop = nullptr;
    // Null until MakeShop fills them in; the objects themselves belong to the scene.
    Game::UI::ButtonBase *buy = nullptr, *reward = nullptr, *close = nullptr;
};

TEST(ShopLayout, CellsAreWholeRowsOfThreeWithAFillerRowAndAtLeastTwoRows) {
    const std::pair<int, int> cases[] = {{0, 6}, {1, 6},  {3, 6},   {5, 6},   {6, 9}, {7, 9},
                                         {8, 9}, {9, 12}, {11, 12}, {12, 15}, {-1, 6}};
    // The expected values follow 3 * max(2, n / 3 + 1) in whole division: 5 accessories give 2
    // rows or 6 cells, while 6 give 3 rows or 9 cells. A full last row is thus followed by a row
    // of nothing but fillers, and a negative count falls back to the minimum.
    for (const auto& [accessories, cells] : cases)
        EXPECT_EQ(ShopView::CellCount(accessories), cells) << accessories << " accessories";
}

TEST_F(ShopTestFixture, TheGridHoldsTheCataloguedAccessoriesInShopOrderThenLockedFillers) {
    // Hand order differs from shop order; "hat" is on the hand but not in the catalogue.
    MakeShop({{"empty", 0, false, 0, 0},
              {"ring", 500, false, 0, 2},
              {"watch", 300, false, 0, 1},
              {"glove", 800, false, 0, 1}},
             {"ring", "hat", "glove", "empty", "watch"});
    std::vector<std::string> order;
    int fillers = 0;
    for (const auto& ref : shop->Items()) {
        if (ref->IsFiller()) {
            ++fillers;
            EXPECT_TRUE(Active(*ref.Get(), "Locked"));
            EXPECT_FALSE(ref->Button()->Enable);
        } else {
            order.push_back(ref->Data->Id);
        }
    }
    // Equal shop order keeps the hand's order (glove before watch).
    EXPECT_EQ(order, (std::vector<std::string>{"empty", "glove", "watch", "ring"}));
    // Four catalogued accessories need two rows, or 6 cells, which leaves 2 fillers.
    EXPECT_EQ(fillers, 2);
    // "hat" gets no data either, although the hand carries it.
    EXPECT_EQ(shop->Datas().size(), 4u);
}

TEST_F(ShopTestFixture, TheBadgeRule) {
    struct Case {
        const char* what;
        std::vector<Item> items;
        // Each pair is an owned item's id and whether it is the selected one.
        std::vector<std::pair<const char*, bool>> owned;
        int coins;
        bool badge;
    };
    // The first two cases fix the limit at the watch's price of 300: exactly 300 is enough, 299 is
    // not. In the third the watch is already owned and the next price is the ring's 500, so 499
    // falls one short.
    const Case cases[] = {
        {"a coin item within reach", Standard, {{"empty", true}}, 300, true},
        {"every coin item dearer", Standard, {{"empty", true}}, 299, false},
        {"the affordable one is owned", Standard, {{"empty", true}, {"watch", false}}, 499, false},
        {"advertisement items never count",
         {{"empty"}, {"bracelet", 0, true, 2, 1}},
         {{"empty", true}},
         1000,
         false},
        {"a free coin item counts with no coins",
         {{"empty"}, {"sticker", 0, false, 0, 1}},
         {{"empty", true}},
         0,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case runs the fixture's SetUp and TearDown itself, inside the pair GoogleTest runs
        // around the whole body. Both must therefore stand being called twice in a row.
        SetUp();
        Save(c.coins, c.owned);
        MakeShop(c.items);
        EXPECT_EQ(shop->HasBuyableItem(user->Progress->CoinAmount), c.badge);
        TearDown();
    }
}

TEST_F(ShopTestFixture, BuyingSpendsTheCoinsSelectsTheItemAndSavesIt) {
    // 450 coins cover the watch at 300 but not the ring at 500.
    Save(450, {{"empty", true}});
    MakeShop(Standard);
    shop->Show();
    Tap("watch");
    // Previewed, not bought: on the hand, selection unchanged, nothing saved yet.
    EXPECT_EQ(Worn(*hand), (std::vector<std::string>{"watch"}));
    EXPECT_EQ(Selected(), (std::vector<std::string>{"empty"}));
    EXPECT_TRUE(buy->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Active(CellOf("watch"), "Highlight"));
    // Buying takes no item argument: it acts on the item that the last tap previewed.
    shop->BuyButtonClicked();

    // 450 held less the price of 300.
    EXPECT_EQ(user->Progress->CoinAmount, 150);
    EXPECT_EQ(Selected(), (std::vector<std::string>{"watch"}));
    EXPECT_TRUE(Data("watch")->Owned);
    EXPECT_FALSE(buy->GetGameObject().ActiveSelf()) << "nothing left to buy on the previewed item";
    EXPECT_FALSE(Active(CellOf("watch"), "Price"));
    EXPECT_EQ(AnalyticsCount("CoinSpent", "shop", "watch"), 1);
    // The stored record is checked apart from the one in memory, since a purchase that changed
    // only the memory would be lost at the next start.
    auto saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->CoinAmount, 150);
    EXPECT_TRUE(In(*saved, "watch")->Owned && In(*saved, "watch")->Selected);
    // The old selection must be cleared in the save too, or the next load would find two selected
    // items.
    EXPECT_FALSE(In(*saved, "empty")->Selected);
}

TEST_F(ShopTestFixture, NotEnoughCoinsChangesNothing) {
    // One coin short of the watch's 300.
    Save(299, {{"empty", true}});
    MakeShop(Standard);
    shop->Show();
    Tap("watch");
    shop->BuyButtonClicked();
    EXPECT_EQ(user->Progress->CoinAmount, 299);
    EXPECT_FALSE(Data("watch")->Owned);
    EXPECT_EQ(Selected(), (std::vector<std::string>{"empty"}));
    // No item id is given, so a spending reported for any item would fail here.
    EXPECT_EQ(AnalyticsCount("CoinSpent", "shop"), 0);
}

TEST_F(ShopTestFixture, PreviewsLeaveTheHandWhenTheShopClosesAndOwnedTapsSelectOnlyOne) {
    Save(0, {{"empty", false}, {"ring", true}});
    MakeShop(Standard);
    shop->Show();
    EXPECT_EQ(Worn(*hand), (std::vector<std::string>{"ring"}));
    Tap("glove"); // a coin item not owned: previewed only
    EXPECT_EQ(Worn(*hand), (std::vector<std::string>{"glove"}));
    Tap("empty"); // owned: selected
    EXPECT_EQ(Selected(), (std::vector<std::string>{"empty"}));
    Tap("empty"); // tapping the equipped one again keeps it
    EXPECT_EQ(Selected(), (std::vector<std::string>{"empty"}));
    // Leaves a preview on the hand on purpose, so that Hide has something to take off.
    Tap("glove");
    shop->Hide();
    EXPECT_EQ(Worn(*hand), (std::vector<std::string>{"empty"}));
    auto saved = Saved();
    ASSERT_TRUE(saved);
    // The tap on an owned item was stored, while the glove's preview left no trace in the
    // selection.
    EXPECT_TRUE(In(*saved, "empty")->Selected);
    EXPECT_FALSE(In(*saved, "ring")->Selected);
}

TEST_F(ShopTestFixture, AnAdvertisementItemUnlocksAfterItsCountOfCompletedVideos) {
    Save(0, {{"empty", true}});
    MakeShop(Standard);
    shop->Show();
    ShopItemUi& bracelet = CellOf("bracelet");
    EXPECT_TRUE(Active(bracelet, "Reward"));

    // Tapping an advertisement item asks for its video at once, with no preview and no buy button
    // in between.
    Tap("bracelet");
    EXPECT_FALSE(shop->ButtonsEnabled()) << "the buttons wait for the video";
    Tap("watch"); // ignored while the video runs
    // Still the bare hand: neither the ignored watch nor the bracelet waiting for its video is
    // worn.
    EXPECT_EQ(Worn(*hand), (std::vector<std::string>{"empty"}));
    fake->Skip();
    EXPECT_TRUE(shop->ButtonsEnabled());
    EXPECT_EQ(Data("bracelet")->WatchedAdCount, 0) << "a skipped video counts nothing";

    Tap("bracelet");
    fake->Complete();
    // One of the two videos Standard asks for, so the item stays locked. The count is saved right
    // away, which keeps the progress between sessions.
    EXPECT_EQ(Data("bracelet")->WatchedAdCount, 1);
    EXPECT_FALSE(Data("bracelet")->Owned);
    auto saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(In(*saved, "bracelet")->WatchedAdCount, 1);

    Tap("bracelet");
    fake->Complete();
    // The second completed video reaches the required 2. The item is then owned, selected and worn
    // in one step, without the buy button.
    EXPECT_TRUE(Data("bracelet")->Owned);
    EXPECT_EQ(Selected(), (std::vector<std::string>{"bracelet"}));
    EXPECT_EQ(Worn(*hand), (std::vector<std::string>{"bracelet"}));
    EXPECT_FALSE(Active(bracelet, "Reward"));
    saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(In(*saved, "bracelet")->WatchedAdCount, 2);
    EXPECT_TRUE(In(*saved, "bracelet")->Owned && In(*saved, "bracelet")->Selected);
}

TEST_F(ShopTestFixture, TheRewardButtonPaysOnCompletedVideosOnlyAndIgnoresOtherShows) {
    Save(0, {{"empty", true}});
    MakeShop(Standard);
    shop->Show();
    // A video another screen asked for ends while the shop waits for none: not ours.
    ads.ShowRewardedAd(Helpers::Ads::RewardedRequest("success_view", "coin", ""));
    fake->Complete();
    // The result belongs to the "success_view" request, so the shop must not take it for its own.
    EXPECT_EQ(user->Progress->CoinAmount, 0);

    shop->RewardedButtonClicked();
    fake->Fail();
    EXPECT_EQ(user->Progress->CoinAmount, 0);
    EXPECT_TRUE(shop->ButtonsEnabled());

    shop->RewardedButtonClicked();
    fake->Complete();
    // The only show so far that the shop asked for and that also ran to its end, so the balance
    // goes from 0 to 150.
    EXPECT_EQ(user->Progress->CoinAmount, 150);
    EXPECT_EQ(AnalyticsCount("CoinEarned", "shop_reward_button"), 1);

    // No video ready: nothing happens and the buttons stay usable.
    fake->SetRewardedReady(false);
    shop->RewardedButtonClicked();
    EXPECT_TRUE(shop->ButtonsEnabled());
    EXPECT_EQ(user->Progress->CoinAmount, 150);
}

TEST_F(ShopTestFixture, AnAccessoryCoveringTheHandHidesTheBareHandWhileWorn) {
    Save(0, {{"empty", true}});
    // The "hide:" prefix marks the glove as covering the hand when the hand is built. The
    // catalogue and the taps go on using the plain id "glove".
    MakeShop(Standard, {"empty", "watch", "ring", "bracelet", "hide:glove"});
    shop->Show();
    Tap("glove");
    EXPECT_FALSE(BareHandShows(*hand));
    Tap("watch");
    // The bare hand has to come back when the covering accessory is replaced, not just when the
    // shop closes.
    EXPECT_TRUE(BareHandShows(*hand));
}

TEST_F(ShopTestFixture, EveryHandInTheSceneWearsTheSameAccessory) {
    Save(0, {{"empty", false}, {"ring", true}});
    Build(Catalogue(Standard), {"empty", "watch", "ring", "bracelet", "glove"});
    auto* showcase = BuildHand("ShowcaseHand", {"empty", "watch", "ring", "bracelet", "glove"});
    // Both hands exist before the shop is made, so MakeShop is told not to build another. They
    // wear the ring already, before Show is called.
    MakeShop(Standard, {}, false);
    EXPECT_EQ(Worn(*hand), (std::vector<std::string>{"ring"}));
    EXPECT_EQ(Worn(*showcase), (std::vector<std::string>{"ring"}));
    shop->Show();
    Tap("glove");
    EXPECT_EQ(Worn(*showcase), (std::vector<std::string>{"glove"}));
    shop->Hide();
    // Closing takes the preview off the second hand as well and returns it to the selected ring.
    EXPECT_EQ(Worn(*showcase), (std::vector<std::string>{"ring"}));
}

// A remote catalogue without the selected accessory, or a save selecting none,
// must not break the shop: the hand wears the bare "empty".
TEST_F(ShopTestFixture, WithoutACataloguedSelectionTheHandWearsEmpty) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, bool>> owned;
        bool selectsNothing;
    };
    // In the first case the hand carries "crown" and the record selects it, but Standard does not
    // list it. In the second the record is valid until clearSelection wipes its flags.
    const Case cases[] = {
        {"the selected accessory is not in the catalogue", {{"empty", false}, {"crown", true}}, false},
        {"the record selects nothing", {{"empty", true}, {"watch", false}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Save(0, c.owned);
        // Assigned in both cases, because the loop reuses one fixture object and a value would
        // carry over.
        clearSelection = c.selectsNothing;
        // Capture starts before the shop is made, so the message is caught whether it comes while
        // building or while showing.
        Engine::ScopedLogCapture log;
        MakeShop(Standard, {"empty", "watch", "ring", "bracelet", "glove", "crown"});
        shop->Show();
        EXPECT_EQ(Worn(*hand), (std::vector<std::string>{"empty"}));
        // The record is repaired along with the hand, so the rest of the shop finds a valid
        // selection.
        EXPECT_EQ(Selected(), (std::vector<std::string>{"empty"}));
        EXPECT_TRUE(Active(CellOf("empty"), "Highlight"));
        EXPECT_TRUE(log.Contains("the hand wears \"empty\""));
        Tap("ring"); // previewed, not owned: closing puts "empty" back
        shop->Hide();
        EXPECT_EQ(Worn(*hand), (std::vector<std::string>{"empty"}));
        TearDown();
    }
}

} // namespace
