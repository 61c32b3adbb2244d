/*
 * Checks how a level number is turned into a level record: the manager filters and sorts the
 * configured entries, picks one by the number, wrapping past the end, and joins it with the first
 * room template of the same kind. Tests build entries, hand them over through Use, then ask for
 * levels. Most checks compare pointers, so they show that the configured objects themselves are
 * handed on. Failures must give a null record and one logged error.
 */
#include "data/ConfigData.h"
#include "level/LevelDataManager.h"

#include <Engine/Core/Log.h>
#include <gtest/gtest.h>

using Game::Config::ConfigData;
using namespace Game::Level;

namespace {

std::shared_ptr<LevelContentData> Entry(int level, RoomType room, std::vector<ItemType> items) {
    auto entry = std::make_shared<LevelContentData>();
    entry->Level = level;
    entry->RoomType = room;
    for (ItemType item : items)
        entry->Items.push_back({item, 1});
    return entry;
}

std::shared_ptr<const RoomTemplate> Template(RoomType type) {
    auto t = std::make_shared<RoomTemplate>();
    t->Type = type;
    return t;
}

// Two Gym templates let a test tell the first match from a later one, and the absence of a
// ParkingLot template serves a failure case.
class LevelSelection : public ::testing::Test {
protected:
    std::shared_ptr<ConfigData> config = std::make_shared<ConfigData>();
    LevelDataManager manager;
    std::vector<std::shared_ptr<const RoomTemplate>> templates = {
        Template(RoomType::Classroom), Template(RoomType::Gym), Template(RoomType::Gym),
        Template(RoomType::Toilet)};

    // The config is set before Initialize, which builds the usable list. A test may call this
    // repeatedly; each call replaces the previous entries.
    void Use(std::vector<std::shared_ptr<LevelContentData>> entries) {
        config->ContentData = std::move(entries);
        manager.SetConfig(config);
        manager.Initialize(templates);
    }
    // Returns null when there is no record. The record itself is released on return, so the
    // pointer is good only while the config or the test still holds the entry.
    const LevelContentData* ContentFor(int level) {
        auto data = manager.GetLevelDataFor(level, 0);
        return data ? data->LevelContentData.get() : nullptr;
    }
};

TEST_F(LevelSelection, TheListRepeatsFromItsStartPastItsEnd) {
    std::vector<std::shared_ptr<LevelContentData>> entries;
    for (int i = 1; i <= 12; ++i)
        entries.push_back(Entry(i, RoomType::Classroom, {ItemType::Laptop}));
    Use(entries);
    // The entry is (level - 1) % 12 + 1: level 13 gives 12 % 12 + 1 = 1, and level 24 gives 23 %
    // 12 + 1 = 12. The largest int gives entry 7, and subtracting before the modulo keeps it from
    // overflowing.
    const struct {
        int level, entry;
    } cases[] = {{1, 1}, {12, 12}, {13, 1}, {24, 12}, {25, 1}, {2147483647, (2147483646 % 12) + 1}};
    for (const auto& c : cases)
        EXPECT_EQ(ContentFor(c.level), entries[c.entry - 1].get()) << "level " << c.level;
}

TEST_F(LevelSelection, EntriesAreSortedStablyAndUnusableOnesDropped) {
    auto a = Entry(3, RoomType::Classroom, {ItemType::Laptop});
    auto b = Entry(1, RoomType::Gym, {ItemType::Basketball});
    auto noRoom = Entry(1, RoomType::None, {ItemType::Trophy});
    auto noItems = Entry(2, RoomType::Toilet, {ItemType::None, ItemType::None});
    auto empty = Entry(2, RoomType::Toilet, {});
    auto c = Entry(2, RoomType::Toilet, {ItemType::None, ItemType::Mirror});
    auto d = Entry(1, RoomType::Classroom, {ItemType::Trophy}); // same Level as b: after it
    Use({a, b, noRoom, noItems, empty, c, d});
    const auto& list = manager.LevelContentDatas();
    // Stops the test on a wrong size, since the lines below index up to 3.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0], b);
    EXPECT_EQ(list[1], d);
    EXPECT_EQ(list[2], c);
    EXPECT_EQ(list[3], a);
    // Items of kind None stay in a kept entry; the room set-up skips them.
    EXPECT_EQ(c->Items.size(), 2u);
}

TEST_F(LevelSelection, TheFirstTemplateOfTheKindIsUsedAndTheRecordStartsFresh) {
    Use({Entry(1, RoomType::Gym, {ItemType::Basketball})});
    // Set after Use, yet the record must still see it: 100 earned times 3 gives the 300 below.
    config->RewardedMultiplier = 3;
    auto data = manager.GetLevelDataFor(5, 420);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->RoomTemplate, templates[1]);
    // The only entry has Level 1 and serves level 5 by wrapping; the record keeps the number asked
    // for, not the entry's.
    EXPECT_EQ(data->Level, 5);
    EXPECT_EQ(data->InitialCoinAmount, 420);
    EXPECT_EQ(data->EarningsInLevel, 100);
    EXPECT_EQ(data->EarningsWithRewarded(), 300);
    EXPECT_FALSE(data->HasProgress);
    EXPECT_FALSE(data->RoomInstance);
    EXPECT_TRUE(data->StolenItems.empty());
    data->ItemStolen(ItemType::Basketball);
    data->ItemStolen(ItemType::Trophy);
    EXPECT_EQ(data->StolenItems, (std::vector<ItemType>{ItemType::Basketball, ItemType::Trophy}));
    // The first record is still held here, so the second cannot reuse its address and the
    // comparison is sound.
    EXPECT_NE(manager.GetLevelDataFor(5, 420), data); // a new record every time
}

TEST_F(LevelSelection, FailuresAreLoggedAndGiveNoRecord) {
    const struct {
        const char* name;
        std::vector<std::shared_ptr<LevelContentData>> entries;
        int level;
        const char* message;
    } cases[] = {
        {"level 0", {Entry(1, RoomType::Gym, {ItemType::Basketball})}, 0, "level numbers start at 1"},
        {"negative level", {Entry(1, RoomType::Gym, {ItemType::Basketball})}, -3, "level numbers start at 1"},
        {"no usable level", {Entry(1, RoomType::None, {ItemType::Basketball})}, 1, "no usable level"},
        {"no template of the kind",
         {Entry(1, RoomType::ParkingLot, {ItemType::TrafficCone})},
         1,
         "No room template of kind ParkingLot for level 1"},
    };
    for (const auto& c : cases) {
        Use(c.entries);
        // Created after Use and anew for each case, so the count of one line covers just the
        // lookup.
        Engine::ScopedLogCapture log;
        EXPECT_EQ(manager.GetLevelDataFor(c.level, 0), nullptr) << c.name;
        // Must hold before Lines()[0] is read; on failure it ends the whole test, not only this
        // case.
        ASSERT_EQ(log.Lines().size(), 1u) << c.name;
        EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Error) << c.name;
        EXPECT_TRUE(log.Contains(c.message)) << c.name << ": " << log.Lines()[0].message;
        EXPECT_TRUE(log.Contains("[Game.Level.LevelDataManager] => ")) << c.name;
    }
}

} // namespace
