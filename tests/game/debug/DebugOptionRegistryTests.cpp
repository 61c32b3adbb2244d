// The console's option registry and the marks that fill it: entries by
// category and priority, reads and writes by name, and the marked members of
// a class (fields, a property, a method) and of GameConstants.

#include "debug/DebugOptionRegistry.h"
#include "debug/DebugOptionsRegistrar.h"
#include "foundation/DebugOption.h"
#include "gameplay/GameConstants.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Game::Debug::DebugEntry;
using Game::Debug::DebugOptionRegistry;
using Game::Debug::DebugOptionsRegistrar;

// A class marked like the game's: two fields, a property and a method.
class MarkedTuning {
public:
    // The class name given here is also the category under which the tests look its entries up.
    HALLPASS_ADD_TO_DEBUG_OPTIONS(MarkedTuning);
    static inline std::int32_t Count = 3;
    HALLPASS_DEBUG_OPTION(Count);
    static inline float Gain = 0.25f;
    HALLPASS_DEBUG_OPTION(Gain);
    // Doubled and SetDoubled are inverses around _half: setting 6 stores 3, and reading then gives
    // 6 back. The stored number differs from the shown one, so a test can tell whether the
    // accessors ran or the field was touched directly.
    static float Doubled() { return _half * 2.f; }
    static void SetDoubled(float v) { _half = v / 2.f; }
    HALLPASS_DEBUG_PROPERTY(Twice, Doubled, SetDoubled);
    static void Reset() { ++resets; }
    HALLPASS_DEBUG_OPTION(Reset);
    // Left unmarked, so it must not turn up among the entries; it only counts how often Reset ran.
    static inline int resets = 0;
    static inline float _half = 1.f;
};

TEST(DebugOptionRegistryTest, CategoriesComeInOrderWithTheUncategorisedFirstAndEntriesByPriority) {
    DebugOptionRegistry r;
    int pressed = 0;
    // Added without a priority, it is expected between the entries with 10 and -1.
    r.AddButton("User", "Later", [&] { pressed += 1; });
    r.AddButton(
        "User", "First", [&] { pressed += 10; }, 10);
    r.AddInt(
        "", "Rate", [] { return 30; }, [](std::int32_t) {});
    r.AddButton("Ads", "Show", [] {});
    r.AddButton(
        "User", "Last", [] {}, -1);

    // The empty category comes first although Rate was added after two User buttons. The named
    // ones keep the order of their first entry, since by alphabet Ads would precede User.
    EXPECT_EQ(r.Categories(), (std::vector<std::string>{"", "User", "Ads"}));
    std::vector<std::string> user;
    for (const DebugEntry* e : r.EntriesOf("User"))
        user.push_back(e->name);
    EXPECT_EQ(user, (std::vector<std::string>{"First", "Later", "Last"}));

    // The two callbacks add different amounts, so a total of 10 shows that First ran and Later did
    // not.
    EXPECT_TRUE(r.Press("User", "First"));
    EXPECT_EQ(pressed, 10);
    EXPECT_FALSE(r.Press("User", "Missing"));
    EXPECT_FALSE(r.Press("", "Rate")) << "a number is not pressed";
    EXPECT_FALSE(r.SetNumber("Ads", "Show", 1)) << "a button holds no number";
    // NaN marks an entry that holds no number, because any ordinary value such as 0 could be a
    // real reading. It never compares equal to itself, hence isnan.
    EXPECT_TRUE(std::isnan(r.Number("Ads", "Show")));
}

TEST(DebugOptionRegistryTest, NumbersAreReadAndWrittenThroughTheirEntries) {
    DebugOptionRegistry r;
    std::int32_t level = 1;
    float gain = 0.5f;
    r.AddInt(
        "Level", "Level", [&] { return level; }, [&](std::int32_t v) { level = v; });
    r.AddFloat(
        "Haptic", "gain", [&] { return gain; }, [&](float v) { gain = v; });

    EXPECT_TRUE(r.SetNumber("Level", "Level", 5.4));
    EXPECT_EQ(level, 5) << "rounded to the integer";
    // 1e12 lies far above the 32-bit maximum of 2147483647. Converting such a double straight to
    // an integer is undefined in C++, so the value has to be limited before the cast.
    EXPECT_TRUE(r.SetNumber("Level", "Level", 1e12));
    EXPECT_EQ(level, INT32_MAX) << "clamped, not wrapped";
    EXPECT_TRUE(r.SetNumber("Haptic", "gain", 0.75));
    EXPECT_FLOAT_EQ(gain, 0.75f);
    // 0.75 is exact in binary, so it passes from double to float and back without loss and can be
    // compared as a double.
    EXPECT_DOUBLE_EQ(r.Number("Haptic", "gain"), 0.75);
    EXPECT_FALSE(r.SetNumber("Haptic", "Level", 2)) << "a name counts only in its own category";
}

TEST(DebugOptionsRegistrarTest, MarkedMembersBecomeEntriesOfTheirClassOnce) {
    DebugOptionRegistry r;
    DebugOptionsRegistrar::InitializeOptions(r);
    DebugOptionsRegistrar::InitializeOptions(r); // a second call adds nothing

    std::vector<std::string> names;
    for (const DebugEntry* e : r.EntriesOf("MarkedTuning"))
        names.push_back(e->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Count", "Gain", "Twice", "Reset"})) << "declaration order";
    EXPECT_EQ(r.Find("MarkedTuning", "Count")->kind, DebugEntry::Kind::Int);
    EXPECT_EQ(r.Find("MarkedTuning", "Gain")->kind, DebugEntry::Kind::Float);
    EXPECT_EQ(r.Find("MarkedTuning", "Twice")->kind, DebugEntry::Kind::Float);
    EXPECT_EQ(r.Find("MarkedTuning", "Reset")->kind, DebugEntry::Kind::Button);

    // The first reads rely on the initial statics: Count is 3, and _half is 1, so Twice reads 2.
    // Another test that writes to this class would upset them.
    EXPECT_DOUBLE_EQ(r.Number("MarkedTuning", "Count"), 3);
    r.SetNumber("MarkedTuning", "Count", 8);
    EXPECT_EQ(MarkedTuning::Count, 8);
    r.SetNumber("MarkedTuning", "Gain", 0.5);
    EXPECT_FLOAT_EQ(MarkedTuning::Gain, 0.5f);
    EXPECT_DOUBLE_EQ(r.Number("MarkedTuning", "Twice"), 2.0);
    r.SetNumber("MarkedTuning", "Twice", 6);
    EXPECT_FLOAT_EQ(MarkedTuning::_half, 3.f) << "the property's setter ran";
    r.Press("MarkedTuning", "Reset");
    EXPECT_EQ(MarkedTuning::resets, 1);
}

// Every float tuning value of the gameplay is offered, read live and written live; the layers are not.
TEST(DebugOptionsRegistrarTest, GameConstantsTuningValuesAreReadAndWritten) {
    // Pairs the entry name with the address of the constant, so each check can compare what the
    // registry says with the variable itself.
    struct Case {
        const char* name;
        float* field;
    };
    const Case cases[] = {
        {"XTouchMultiplier", &Game::GameConstants::XTouchMultiplier},
        {"YTouchMultiplier", &Game::GameConstants::YTouchMultiplier},
        {"PlayerSpeed", &Game::GameConstants::PlayerSpeed},
        {"PlayerMaxY", &Game::GameConstants::PlayerMaxY},
        {"PlayerMinY", &Game::GameConstants::PlayerMinY},
        {"SpeedOmegaCoeff", &Game::GameConstants::SpeedOmegaCoeff},
        {"SpeedLerp", &Game::GameConstants::SpeedLerp},
        {"OmegaLerp", &Game::GameConstants::OmegaLerp},
        {"AutoRotateSpeed", &Game::GameConstants::AutoRotateSpeed},
        {"AutoRotatePaddingPercent", &Game::GameConstants::AutoRotatePaddingPercent},
        {"ItemGravity", &Game::GameConstants::ItemGravity},
    };
    DebugOptionRegistry r;
    DebugOptionsRegistrar::InitializeOptions(r);
    // The sizes must match exactly, so marking another GameConstants member, or unmarking one,
    // needs the table changed too. It also catches an entry that the lookups by name would not
    // notice.
    ASSERT_EQ(r.EntriesOf("GameConstants").size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The constants are shared by the whole test process, so the old value is kept here and
        // put back at the end of the pass.
        const float before = *c.field;
        // A missing entry ends the test here, before this constant has been written.
        ASSERT_NE(r.Find("GameConstants", c.name), nullptr);
        EXPECT_FLOAT_EQ(static_cast<float>(r.Number("GameConstants", c.name)), before);
        // Doubling alone would leave a constant of 0 unchanged; adding 1 makes the write visible,
        // as 0 becomes 1.
        EXPECT_TRUE(r.SetNumber("GameConstants", c.name, before * 2.0 + 1.0));
        EXPECT_FLOAT_EQ(*c.field, before * 2.f + 1.f);
        *c.field = before;
    }
    EXPECT_EQ(r.Find("GameConstants", "PlayerLayer"), nullptr) << "layer numbers are not tuning values";
}

} // namespace
