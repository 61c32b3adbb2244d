/*
 * Drives tweens on a target transform or a local float by stepping a World a thirtieth of a second
 * at a time, then compares the driven values and callback counts with ones worked out from the
 * elapsed time. Each test builds its tweens, calls Frames or steps the world itself, and reads the
 * result, so nothing moves between steps. The callbacks capture locals of the test by reference,
 * which works because they run inside those steps.
 */
#include <Engine/Core/World.h>
#include <Engine/Tween/TweenManager.h>
#include <Engine/UI/Image.h>
#include <Engine/UI/UITweens.h>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Three frames make 0.1 s, so the durations used here mostly end on a frame boundary: 0.2 s is six
// frames and 0.3 s is nine.
constexpr float Frame = 1.f / 30.f;

class TweenTest : public ::testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(Frame);
    }
    // Declared ahead of the target because members are built in this order: the world must exist
    // when Create runs, and it must outlive the two references below.
    World world;
    GameObject& go = GameObject::Create("target");
    Transform& t = go.GetTransform();
};

TEST_F(TweenTest, LinearMoveReachesTargetAfterDurationAndCompletesOnce) {
    int completed = 0;
    // Nine frames long, so after three of them a linear move has covered a third of the way, x =
    // 1.
    Tweens::Move(t, {3, 0, 0}, 0.3f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Frames(3);
    EXPECT_NEAR(t.Position().x, 1.f, 1e-4f);
    Frames(6);
    EXPECT_NEAR(t.Position().x, 3.f, 1e-5f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, EasesShapeProgress) {
    struct Case {
        Ease ease;
        float at;
        float expected;
    };
    // The quadratic values follow from squaring: InQuad gives 0.5 * 0.5 = 0.25, OutQuad 1 - 0.25 =
    // 0.75, and InOutQuad at a quarter 2 * 0.0625 = 0.125. Unset matches OutQuad at the midpoint,
    // not Linear.
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f}, {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::Unset, 0.5f, 0.75f}, {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::OutBack, 1.f, 1.f},
        {Ease::OutBack, 0.f, 0.f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(EvaluateEase(c.ease, c.at), c.expected, 1e-5f) << static_cast<int>(c.ease);
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.7f), 1.f) << "OutBack overshoots";
}

TEST_F(TweenTest, StartValueIsReadWhenTheTweenStartsNotWhenMade) {
    // The delay takes three of the five frames, leaving two of the move's six: from y = 1 that
    // gives about 1.33, from y = 0 only 0.67.
    Tweens::LocalMove(t, {0, 2, 0}, 0.2f).SetEase(Ease::Linear).SetDelay(0.1f);
    t.SetLocalPosition({0, 1, 0}); // moved before the delay ends
    Frames(5);
    // From y = 1 the tween only ever rises; had it kept y = 0 it would still be below 1.
    EXPECT_GT(t.LocalPosition().y, 1.f);
    EXPECT_LT(t.LocalPosition().y, 2.f);
}

TEST_F(TweenTest, SequenceAppendJoinIntervalCallback) {
    std::vector<std::string> events;
    auto& other = GameObject::Create("other").GetTransform();
    Tween s = Tweens::Sequence();
    s.Append(Tweens::LocalMove(t, {1, 0, 0}, 0.2f).SetEase(Ease::Linear))
        .Join(Tweens::LocalMove(other, {0, 1, 0}, 0.2f).SetEase(Ease::Linear))
        .AppendInterval(0.1f)
        .AppendCallback([&] { events.push_back("callback"); })
        .Append(Tweens::LocalMove(t, {2, 0, 0}, 0.2f).SetEase(Ease::Linear))
        .OnComplete([&] { events.push_back("complete"); });
    // Join runs beside the move before it and adds no length, and the callback takes no time: 0.2
    // + 0.1 + 0.2 = 0.5.
    EXPECT_NEAR(s.Duration(), 0.5f, 1e-6f);
    Frames(6); // 0.2 s
    EXPECT_NEAR(t.LocalPosition().x, 1.f, 1e-5f);
    EXPECT_NEAR(other.LocalPosition().y, 1.f, 1e-5f);
    EXPECT_TRUE(events.empty());
    Frames(3); // 0.3 s: the callback
    EXPECT_EQ(events, (std::vector<std::string>{"callback"}));
    Frames(3); // 0.4 s: halfway through the last move, which started from x = 1
    EXPECT_NEAR(t.LocalPosition().x, 1.5f, 1e-4f);
    Frames(3);
    EXPECT_NEAR(t.LocalPosition().x, 2.f, 1e-5f);
    EXPECT_EQ(events, (std::vector<std::string>{"callback", "complete"}));
}

TEST_F(TweenTest, InsertPlacesTweenAtTime) {
    Tween s = Tweens::Sequence();
    s.Insert(0.2f, Tweens::LocalMove(t, {1, 0, 0}, 0.1f).SetEase(Ease::Linear));
    // Six frames reach exactly the insertion time, so the child has made no progress yet; the next
    // three cover its whole 0.1 s.
    Frames(6);
    EXPECT_NEAR(t.LocalPosition().x, 0.f, 1e-6f);
    Frames(3);
    EXPECT_NEAR(t.LocalPosition().x, 1.f, 1e-5f);
}

TEST_F(TweenTest, AnEndlessSequenceNeverJumpsToAChildsEndAtItsStart) {
    // Up in the first half second, down in the second; frame times add up a hair
    // short of the half at some loop's boundary frame.
    Tween s = Tweens::Sequence();
    s.Append(Tweens::Scale(t, 1.2f, 0.5f).SetEase(Ease::Linear))
        .Append(Tweens::Scale(t, 0.8f, 0.5f).SetEase(Ease::Linear))
        .SetLoops(-1, LoopType::Restart);
    // Set after the sequence is built but before its first step, so the first child starts from
    // 0.8. The second child also ends there, which keeps the restart itself free of a jump.
    t.SetLocalScale(Vector3(0.8f));
    float previous = 0.8f;
    for (int frame = 1; frame <= 300; ++frame) {
        Frames(1);
        const float scale = t.LocalScale().x;
        // Each half changes the scale by 0.4 over 15 frames, about 0.027 a frame, so the limit
        // leaves room for one ordinary step only. The 300 frames cover ten loops.
        ASSERT_LT(std::fabs(scale - previous), 0.03f) << "a jump at frame " << frame;
        previous = scale;
    }
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
    int completed = 0;
    Tween a = Tweens::LocalMove(t, {4, 0, 0}, 1.f).OnComplete([&] { ++completed; });
    Frames(1);
    a.Kill();
    EXPECT_FALSE(a.IsActive());
    EXPECT_EQ(completed, 0);
    EXPECT_LT(t.LocalPosition().x, 4.f);

    Tween b = Tweens::LocalMove(t, {4, 0, 0}, 1.f).OnComplete([&] { ++completed; });
    Frames(1);
    // Passing true first moves the target to its end value and runs OnComplete, where the plain
    // Kill above leaves x part way and stays silent.
    b.Kill(true);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 4.f);
    EXPECT_EQ(completed, 1);
    b.Kill(true); // a stale handle does nothing
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, KillByTargetLeavesOthers) {
    auto& other = GameObject::Create("other").GetTransform();
    Tweens::LocalMove(t, {1, 0, 0}, 1.f);
    Tweens::Scale(t, 2.f, 1.f);
    Tween keep = Tweens::LocalMove(other, {1, 0, 0}, 1.f);
    // Counts both the move and the scale, as they share the transform as target. Neither has been
    // stepped yet, so waiting tweens are found too.
    EXPECT_EQ(Tweens::Kill(&t), 2);
    EXPECT_TRUE(keep.IsActive());
}

TEST_F(TweenTest, TweenOfDestroyedTargetDiesSilently) {
    int completed = 0;
    Tween a = Tweens::LocalMove(t, {1, 0, 0}, 0.5f).OnComplete([&] { ++completed; });
    Destroy(go);
    // A full second, twice the tween's length, so a completion would have shown up if the tween
    // had survived its target.
    Frames(30);
    EXPECT_FALSE(a.IsActive());
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, LoopsRestartYoyoIncremental) {
    float value = 0.f;
    // Both loops together take six frames. Each tween has to run to its end before the next is
    // made, because they all write the same value.
    auto make = [&](LoopType type) {
        value = 0.f;
        return Tweens::Float([&] { return value; }, [&](float v) { value = v; }, 1.f, 0.1f)
            .SetEase(Ease::Linear)
            .SetLoops(2, type);
    };
    make(LoopType::Restart);
    Frames(4); // 0.133: second loop a third in
    EXPECT_NEAR(value, 1.f / 3.f, 1e-3f);
    Frames(2);
    EXPECT_NEAR(value, 1.f, 1e-5f);

    make(LoopType::Yoyo);
    Frames(4);
    // The second loop runs backwards: a third of the way in, the value has dropped from 1 to 2/3,
    // and it ends at the start value 0.
    EXPECT_NEAR(value, 2.f / 3.f, 1e-3f);
    Frames(2);
    EXPECT_NEAR(value, 0.f, 1e-5f);

    make(LoopType::Incremental);
    Frames(6);
    // Each loop begins where the last one ended, so two loops of +1 reach 2.
    EXPECT_NEAR(value, 2.f, 1e-5f);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTimeScale) {
    float scaled = 0.f, unscaled = 0.f;
    Tweens::Float([&] { return scaled; }, [&](float v) { scaled = v; }, 1.f, 0.1f).SetEase(Ease::Linear);
    Tweens::Float([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.f, 0.1f)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    Time::SetTimeScale(0.f);
    Frames(3);
    EXPECT_FLOAT_EQ(scaled, 0.f);
    EXPECT_FLOAT_EQ(unscaled, 1.f);
    // Restored so the zero scale does not outlast the test; the checks above are EXPECTs, which
    // let execution reach this line even when they fail.
    Time::SetTimeScale(1.f);
}

TEST_F(TweenTest, LateTweensRunAfterLateUpdate) {
    struct Reader : Component {
        Transform* watched = nullptr;
        // Starts at -1 so that reading 0 proves LateUpdate ran and saw the position before the
        // tween moved it.
        float seenInLateUpdate = -1.f;
        void LateUpdate() override { seenInLateUpdate = watched->LocalPosition().x; }
    };
    auto& reader = GameObject::Create("r").AddComponent<Reader>();
    reader.watched = &t;
    Tweens::LocalMove(t, {1, 0, 0}, Frame).SetUpdate(TweenUpdate::Late);
    Frames(1);
    EXPECT_FLOAT_EQ(reader.seenInLateUpdate, 0.f);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 1.f);
}

TEST_F(TweenTest, PunchReturnsToRest) {
    t.SetLocalPosition({0, 0, 0});
    Tweens::PunchLocalPosition(t, {0, 0.15f, 0}, 0.2f, 5, 1.f);
    float highest = 0.f;
    // Sampled after each of the punch's six frames, since the final position equals the starting
    // one and alone could not show that anything moved.
    for (int i = 0; i < 6; ++i) {
        world.Step(Frame);
        highest = std::max(highest, t.LocalPosition().y);
    }
    EXPECT_GT(highest, 0.02f);
    EXPECT_NEAR(t.LocalPosition().y, 0.f, 1e-6f);
}

TEST_F(TweenTest, FadeKeepsColourChannels) {
    auto& img = GameObject::Create("img").AddComponent<UI::Image>();
    img.SetColor({1, 0, 0, 1});
    Tweens::Fade(img, 0.f, 0.1f);
    Frames(3);
    EXPECT_EQ(img.GetColor(), Color(1, 0, 0, 0));
}

TEST_F(TweenTest, CallbackThatStartsANewTweenDoesNotBreakTheUpdate) {
    int chained = 0;
    // Declared before it is assigned so the lambda can refer to itself. It is captured by
    // reference and must stay alive until the chain has finished.
    std::function<void()> again;
    again = [&] {
        if (++chained < 3)
            Tweens::LocalMove(t, t.LocalPosition() + Vector3(1, 0, 0), Frame).OnComplete([&] { again(); });
    };
    Tweens::LocalMove(t, {1, 0, 0}, Frame).OnComplete([&] { again(); });
    // Three one-frame moves of 1 bring x to 3, and the third completion starts no more. The extra
    // frames give a tween started inside a callback time to run.
    Frames(5);
    EXPECT_EQ(chained, 3);
    EXPECT_NEAR(t.LocalPosition().x, 3.f, 1e-5f);
}

} // namespace
