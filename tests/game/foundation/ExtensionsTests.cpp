/*
 * Checks the small helpers the game code shares: log lines, text formatting, version comparison,
 * and work on lists, object trees, colours and vectors. Most tests are tables or single calls that
 * need no setup; those that create game objects declare a World first. Bad input is checked beside
 * the good: some helpers throw, while picking from an empty list returns a default value and
 * leaves the random sequence as it was.
 */
#include "foundation/Extensions.h"
#include "foundation/LogManager.h"
#include "foundation/ZephUtils.h"

#include <Engine/Core/World.h>
#include <Engine/UI/Image.h>
#include <gtest/gtest.h>

using namespace Helpers::Utils;

namespace Game::Managers {
// Stands in for a game class, so the log line carries a namespaced type name.
struct GameStateManagerLike {
    // A virtual function makes the type polymorphic, which is what lets the runtime type be found
    // through a base pointer.
    virtual ~GameStateManagerLike() = default;
};
struct Derived : GameStateManagerLike {};
} // namespace Game::Managers

namespace {

enum class Colour { Red = 1, Green = 2 };

} // namespace

// Gives the enum its printed names. A value outside this list, such as 3, is printed as its
// number.
HALLPASS_ENUM_NAMES(Colour, {Colour::Red, "Red"}, {Colour::Green, "Green"})

namespace {

TEST(LogManagerTest, LineCarriesTheRuntimeTypeNameOfTheSender) {
    Engine::ScopedLogCapture log;
    Game::Managers::Derived sender;
    // Logging through the base pointer shows that the name comes from the object, Derived, and not
    // from the pointer's type. The scope marks appear as dots in the line.
    const Game::Managers::GameStateManagerLike* asBase = &sender;
    LogSystem::LogManager::Log(asBase, Extensions::Format("Game State Changed {0}", Colour::Red));
    // An empty message still produces a line with the sender's name.
    LogSystem::LogManager::LogWarning(asBase, "");
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].message, "[Game.Managers.Derived] => Game State Changed Red");
    EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Info);
    EXPECT_EQ(log.Lines()[1].message, "[Game.Managers.Derived] => ");
    EXPECT_EQ(log.Lines()[1].level, Engine::LogLevel::Warning);
}

TEST(LogManagerTest, EngineLineFormatHasFrameLevelAndMessage) {
    Engine::LogEntry e{Engine::LogLevel::Error, "[X] => broke", 42, nullptr};
    // The frame number 42 is filled with zeros to six digits.
    EXPECT_EQ(Engine::FormatLogLine(e), "000042 error   [X] => broke");
}

TEST(FormatTest, Placeholders) {
    struct Case {
        std::string expected;
        std::string actual;
    };
    // Covers arguments used out of order and more than once, and doubled braces, which come out as
    // single ones.
    const Case cases[] = {
        {"Level 1234567", Extensions::Format("Level {0}", 1234567)},
        {"Green then 2 and Green", Extensions::Format("{1} then {0} and {1}", 2, Colour::Green)},
        {"3", Extensions::Format("{0}", static_cast<Colour>(3))},
        {"{literal} x", Extensions::Format("{{literal}} {0}", "x")},
        {"no args", Extensions::Format("no args")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected);
    // Index 1 asks for a second argument, but only one is given.
    EXPECT_THROW(Extensions::Format("{1}", 0), std::invalid_argument);
}

TEST(CompareAsVersionTest, Table) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    // Parts compare as numbers, so 1.10 is above 1.9. When one version runs out of parts the
    // shorter one is lower, even if the rest are zeros: 1.2 is below 1.2.0.
    const Case cases[] = {
        {"1.10", "1.9", 1},         {"2.0", "2.0", 0},      {"1.2", "1.2.0", -1},
        {"1.2.0", "1.2", 1},        {"1.3.9", "1.4.0", -1}, {"1.4.0", "1.4.0", 0},
        {"1.2.3.4", "1.2.3.5", -1}, {"0.0", "0.0.0.0", -1}, {"10.0", "9.99.99", 1},
    };
    for (const auto& c : cases) {
        const int r = Extensions::CompareAsVersion(c.a, c.b);
        // Reduces the result to -1, 0 or 1, since only its sign matters.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    }
    // A version has two to four parts made of digits alone. The last entry is well formed, but its
    // first part does not fit in 32 bits.
    for (const char* bad : {"", "1", "1.", ".1", "1..2", "1.2.3.4.5", "a.b", "1.-2", "1.2 ", "99999999999.1"})
        EXPECT_THROW(Extensions::CompareAsVersion(bad, "1.0"), VersionFormatError) << '"' << bad << '"';
}

TEST(ListHelpersTest, MinIndexKeepsTheFirstOfEqualKeys) {
    const std::vector<int> keys{3, 1, 1};
    // The smallest key, 1, stands at positions 1 and 2, and the first wins.
    EXPECT_EQ(Extensions::MinIndex(keys, [](int k) { return k; }), 1u);
    EXPECT_THROW(Extensions::MinIndex(std::vector<int>{}, [](int k) { return k; }), std::out_of_range);
    std::vector<std::string> list{"a", "b", "c"};
    EXPECT_EQ(Extensions::RemoveAndReturnAt(list, 1), "b");
    EXPECT_EQ(list, (std::vector<std::string>{"a", "c"}));
}

TEST(ListHelpersTest, RandomElementOfAnEmptyListDrawsNothing) {
    Engine::Random::Seed(3);
    // The comma expression seeds and then draws, giving the first number that follows seed 3. If
    // the empty list used up a draw, the later Next would return the second number instead.
    const std::uint64_t next = (Engine::Random::Seed(3), Engine::Random::Next());
    Engine::Random::Seed(3);
    EXPECT_EQ(ZephUtils::RandomElement(std::vector<int*>{}), nullptr);
    EXPECT_EQ(Engine::Random::Next(), next) << "no draw was made";
    const std::vector<int> one{5};
    EXPECT_EQ(ZephUtils::RandomElement(one), 5);
}

struct Marker : Engine::Component {};

TEST(TreeHelpersTest, FindDeepChildrenIsBreadthFirst) {
    Engine::World world;
    auto& parent = Engine::GameObject::Create("parent");
    auto& child = Engine::GameObject::Create("child", &parent.GetTransform());
    auto& grandchild = Engine::GameObject::Create("grandchild", &child.GetTransform());
    auto& sibling = Engine::GameObject::Create("sibling", &parent.GetTransform());
    // The markers are added in a different order from the expected one, so the result cannot
    // simply be the order of creation.
    auto* g = &grandchild.AddComponent<Marker>();
    auto* p = &parent.AddComponent<Marker>();
    auto* s = &sibling.AddComponent<Marker>();
    sibling.SetActive(false);
    // The search includes the starting object and inactive ones. The sibling, one level down,
    // comes before the grandchild at two.
    EXPECT_EQ(Extensions::FindDeepChildren<Marker>(parent.GetTransform()), (std::vector<Marker*>{p, s, g}));
}

TEST(GraphicsHelpersTest, SetAlphaKeepsTheColour) {
    Engine::World world;
    auto& image = Engine::GameObject::Create("i").AddComponent<Engine::UI::Image>();
    image.SetColor({1, 0, 0, 1});
    ZephUtils::SetAlpha(image, 0.f);
    EXPECT_EQ(image.GetColor(), Engine::Color(1, 0, 0, 0));
}

TEST(VectorHelpersTest, CopyWithY) {
    EXPECT_EQ(Extensions::CopyWithY(Engine::Vector3(1, 2, 3), 9.f), Engine::Vector3(1, 9, 3));
    EXPECT_EQ(Extensions::CopyWithY(Engine::Vector2(1, 2), 9.f), Engine::Vector2(1, 9));
    // The squares are 1, 4 and 4, which add up to 9, and the root is 3.
    EXPECT_FLOAT_EQ(Extensions::SquareDistance({0, 0, 0}, {1, 2, 2}), 9.f);
    EXPECT_FLOAT_EQ(Extensions::Distance({0, 0, 0}, {1, 2, 2}), 3.f);
}

} // namespace
