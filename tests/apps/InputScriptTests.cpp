/*
 * Checks how input gets from text into the engine, and how a recorded run's text is read back.
 * ParseInputScript turns lines into a list of events or fills an error that starts with the line
 * number; an InputScriptPlayer then delivers those events while the world is stepped, and the
 * tests read the result from that world's InputSystem. ParseRecordingHeader reads the "@" lines of
 * the same text, with start files carried as Base64. The current platform is process-wide state
 * that decides whether finger 0 is a touch or the mouse, so the tests that depend on it set it
 * first.
 */
#include "InputScript.h"
#include "TouchDriver.h"

#include <Engine/Core/World.h>
#include <Engine/Input/Input.h>
#include <Engine/Platform/Platform.h>
#include <gtest/gtest.h>

namespace {

using HallPass::ParseInputScript;
using HallPass::ScriptEvent;

TEST(InputScriptTest, ParsesEventsCommentsAndShares) {
    std::string error;
    // The comment and the blank line give no event, so six lines give four events. Two events may
    // share a frame, as the two for finger 1 at frame 20 do.
    auto events = ParseInputScript("# start the level\n"
                                   "12 0 down 50% 40%\n"
                                   "\n"
                                   "13 0 move 300 400.5\n"
                                   "20 1 up 10 10\n"
                                   "20 1 cancel 0 0\n",
                                   error);
    ASSERT_TRUE(events) << error;
    ASSERT_EQ(events->size(), 4u);
    EXPECT_EQ((*events)[0].frame, 12u);
    // A percentage is kept as written, 40 and not 0.4, with a flag beside it; it becomes pixels
    // only when the event is played.
    EXPECT_TRUE((*events)[0].xPercent);
    EXPECT_FLOAT_EQ((*events)[0].y, 40.f);
    EXPECT_EQ((*events)[1].phase, ScriptEvent::Phase::Move);
    EXPECT_FLOAT_EQ((*events)[1].y, 400.5f);
    EXPECT_EQ((*events)[2].finger, 1);
    EXPECT_EQ((*events)[3].phase, ScriptEvent::Phase::Cancel);
}

TEST(InputScriptTest, ErrorsNameTheLine) {
    struct Case {
        const char* text;
        const char* mentions;
    };
    const Case cases[] = {
        {"1 0 down 10\n", "1: expected"},
        {"1 0 press 10 10\n", "1: phase"},
        {"0 0 down 10 10\n", "1: frame"},
        {"1 -1 down 10 10\n", "1: finger"},
        {"5 0 down 1 1\n3 0 up 1 1\n", "2: frame 3 comes before"},
        {"1 0 down x 10\n", "1: position"},
        // Touches that would leave the hand nowhere: not numbers, or far off the screen.
        {"1 0 down nan 10\n", "1: position"},
        {"1 0 down 10 inf\n", "1: position"},
        {"1 0 down -inf% 10\n", "1: position"},
        {"1 0 down 1e30 10\n", "1: position"},
        {"1 0 down 10 -20000\n", "1: position"},
        {"1 0 down 50% 201%\n", "1: position"},
        {"1 0 down 10 10 extra\n", "1: unexpected"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseInputScript(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

TEST(InputScriptTest, EventsArriveInTheirFrameThroughTheInputPath) {
    Engine::Platform::SetCurrent(Engine::RuntimePlatform::Android); // fingers stay fingers
    // Percentages are taken of this size, so it has to be set before the events play.
    Engine::Screen::Set(1000, 2000, 0.f);
    Engine::World world;
    std::string error;
    auto events = ParseInputScript("2 0 down 50% 25%\n3 0 move 600 500\n4 0 up 600 500\n", error);
    ASSERT_TRUE(events);
    // The player takes over the events; from here the test only steps the world, and each step
    // delivers the events of its frame.
    HallPass::InputScriptPlayer player(world, std::move(*events));
    auto& input = Engine::InputSystem::Of(world);
    // This step is frame 1 and the first event is for frame 2, so no finger may be down yet.
    world.Step(1.f / 30.f);
    EXPECT_EQ(input.TouchCount(), 0);
    world.Step(1.f / 30.f);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.Touches()[0].phase, Engine::TouchPhase::Began);
    // 50% of the width 1000 and 25% of the height 2000 both come to 500.
    EXPECT_EQ(input.Touches()[0].position, Engine::Vector2(500, 500));
    world.Step(1.f / 30.f);
    EXPECT_EQ(input.Touches()[0].phase, Engine::TouchPhase::Moved);
    // From (500, 500) to (600, 500): the percentage and the pixel position end up in the same
    // units, so their difference is a true distance.
    EXPECT_EQ(input.Touches()[0].deltaPosition, Engine::Vector2(100, 0));
    world.Step(1.f / 30.f);
    EXPECT_EQ(input.Touches()[0].phase, Engine::TouchPhase::Ended);
    EXPECT_TRUE(player.Finished());
    // The platform outlives this test, so the desktop setting is put back for those that run after
    // it.
    Engine::Platform::SetCurrent(Engine::RuntimePlatform::Linux);
}

TEST(TouchDriverTest, FingerZeroIsTheMouseOnDesktop) {
    Engine::Platform::SetCurrent(Engine::RuntimePlatform::Linux);
    Engine::World world;
    HallPass::TouchDriver driver(world);
    driver.Down(0, {10, 20});
    world.Step(1.f / 30.f);
    auto& input = Engine::InputSystem::Of(world);
    EXPECT_TRUE(input.MouseDownThisFrame(Engine::MouseButton::Left));
    EXPECT_EQ(input.MousePosition(), Engine::Vector2(10, 20));
    EXPECT_EQ(input.TouchCount(), 0);
    // Only finger 0 stands in for the mouse. It is still held here, yet the count becomes 1 and
    // not 2, because a second finger stays a touch even on desktop.
    driver.Down(1, {30, 40});
    world.Step(1.f / 30.f);
    EXPECT_EQ(input.TouchCount(), 1);
}

} // namespace

namespace {

TEST(RecordingScript, RecordedLinesReadBackAndBadOnesNameTheirLine) {
    std::string error;
    // The "@recording" line gives no event, and the last line shows that the hand-written touch
    // form may stand among recorded ones. It keeps its own kind, Touch, where a recorded "touch"
    // line gives RawTouch.
    auto events = HallPass::ParseInputScript("@recording 1\n"
                                             "1 step 0.033333335\n"
                                             "2 touch 3 down 10.5 20\n"
                                             "2 mouse move 100 200\n"
                                             "2 mouse down left\n"
                                             "3 wheel 0 -1\n"
                                             "4 key escape down 2\n"
                                             "4 key backspace up 0\n"
                                             "4 text 34c3a9\n"
                                             "5 0 up 50% 50%\n",
                                             error);
    ASSERT_TRUE(events) << error;
    using K = HallPass::ScriptEvent::Kind;
    const K kinds[] = {K::Step, K::RawTouch, K::MouseMove, K::MouseButton, K::Wheel,
                       K::Key,  K::Key,      K::Text,      K::Touch};
    ASSERT_EQ(events->size(), std::size(kinds));
    for (std::size_t i = 0; i < events->size(); ++i)
        EXPECT_EQ((*events)[i].kind, kinds[i]) << i;
    // The event's fields are shared between kinds: a step keeps its length in x, and a key event
    // keeps its key code in finger.
    EXPECT_FLOAT_EQ((*events)[0].x, 0.033333335f);
    EXPECT_EQ((*events)[1].finger, 3);
    EXPECT_TRUE((*events)[3].down);
    EXPECT_EQ((*events)[5].modifiers, 2);
    EXPECT_EQ((*events)[6].finger, static_cast<int>(Engine::Key::Backspace));
    // Text is written as pairs of hex digits, so 34c3a9 is three bytes. That is why a lone "4" and
    // "zz" are refused below.
    EXPECT_EQ((*events)[7].text, "4\xc3\xa9") << "the bytes of \"4é\"";

    for (const char* bad :
         {"1 step nan\n", "1 step 5\n", "1 touch -1 down 1 2\n", "1 mouse down thumb\n",
          "1 key space down 0\n", "1 key escape down 0 extra\n", "0 step 0.1\n", "1 wheel inf 0\n",
          "2 step 0.1\n1 step 0.1\n", "1 text 4\n", "1 text zz\n", "1 text\n", "1 text 34 35\n"}) {
        EXPECT_FALSE(HallPass::ParseInputScript(bad, error)) << bad;
        // The expected line comes from the sample itself: if its first newline is also its last
        // character, there is one line and the error must start with "1:". For "2 step 0.1\n1 step
        // 0.1\n" the first newline ends at 11 of 22 characters, so "2:" is expected.
        EXPECT_EQ(error.substr(0, 2),
                  std::string(bad).find('\n') + 1 == std::string(bad).size() ? "1:" : "2:")
            << bad << " -> " << error;
    }
}

TEST(RecordingScript, HeaderAndStartFilesRoundTrip) {
    const char raw[] = "\x00\x01\xff save \"level\":7";
    // The length is given because the data begins with a zero byte, where a plain C string would
    // end; the 1 taken off is the literal's own terminator.
    const std::string bytes(raw, sizeof raw - 1);
    const std::string text =
        "@recording 1\n@seed 42\n@screen 540 960 207.5\n@device abc123\n@option --env=Production\n"
        "@file PlayerProgress_Local.dat " +
        HallPass::EncodeBase64(bytes) + "\n1 step 0.1\n@frames 9\n";
    std::string error;
    const auto header = HallPass::ParseRecordingHeader(text, error);
    ASSERT_TRUE(header) << error;
    EXPECT_TRUE(header->present);
    EXPECT_EQ(header->seed, 42u);
    EXPECT_EQ(header->width, 540);
    EXPECT_FLOAT_EQ(header->dpi, 207.5f);
    EXPECT_EQ(header->device, "abc123");
    EXPECT_EQ(header->options, std::vector<std::string>{"--env=Production"});
    // "@frames" stands after an event line in the text, so the header reader has to go on past the
    // events to find it.
    EXPECT_EQ(header->frames, 9u);
    ASSERT_EQ(header->files.size(), 1u);
    EXPECT_EQ(header->files[0].second, bytes);
    // The first sample's data is well-formed Base64, so it must be refused for its name, which
    // leads out of the folder.
    for (const char* bad : {"@file ../escape QUJD\n", "@file x not*base64\n", "@screen 1 2 3\n", "@what 1\n"})
        EXPECT_FALSE(HallPass::ParseRecordingHeader(bad, error)) << bad;
    // Base64 works in groups of three bytes: lengths 1 and 2 need padding, 0 and 3 do not, and the
    // last sample adds zero and high bytes.
    for (const std::string& s :
         {std::string(), std::string("a"), std::string("ab"), std::string("abc"), bytes})
        EXPECT_EQ(HallPass::DecodeBase64(HallPass::EncodeBase64(s)), s);
}

} // namespace
