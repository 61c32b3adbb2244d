/*
 * Checks when tasks start, resume and stop, counted in frames. The host component offers small
 * coroutines that write to its log, and the tests start them, step the world by 1/30 s and
 * compare. StartTask runs a task at once up to its first wait; what follows runs inside a step.
 * Each test has its own world, and the expected frame numbers rely on the count starting anew with
 * it.
 */
#include <Engine/Core/Log.h>
#include <Engine/Core/World.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

namespace {

constexpr float Frame = 1.f / 30.f;

struct Host : Component {
    std::vector<std::string> log;

    Task WaitFrames(int frames) {
        log.push_back("begin");
        for (int i = 0; i < frames; ++i)
            co_await NextFrame();
        log.push_back("end@" + std::to_string(Time::FrameCount()));
    }
    Task WaitSecondsThen(double s) {
        co_await WaitForSeconds(s);
        log.push_back("after " + std::to_string(Time::FrameCount()));
    }
    Task Inner() {
        log.push_back("inner begin");
        co_await NextFrame();
        log.push_back("inner end");
    }
    Task Outer() {
        log.push_back("outer begin");
        // Runs Inner at once up to its own wait; when Inner ends, Outer goes on in the same frame.
        co_await Inner();
        log.push_back("outer end");
    }
    Task EndOfFrameTask() {
        co_await EndOfFrame();
        log.push_back("end of frame " + std::to_string(Time::FrameCount()));
    }
    Task Throws() {
        // Puts the exception behind a wait, so it is thrown during a step and not inside
        // StartTask.
        co_await NextFrame();
        throw std::runtime_error("task failed");
    }
    Task Forever(int* counter) {
        for (;;) {
            // Counts before the first wait, so starting the task already gives 1. The counter must
            // live as long as the task can be resumed.
            ++*counter;
            co_await NextFrame();
        }
    }
};

class TaskTest : public ::testing::Test {
protected:
    World world;
    // Declared after the world because Create is not handed one, and members are built in the
    // order of declaration.
    Host& host = GameObject::Create("host").AddComponent<Host>();
};

TEST_F(TaskTest, StartRunsToFirstWaitAndNextFrameResumesOneFrameLater) {
    world.Step(Frame); // frame 1
    host.StartTask(host.WaitFrames(2));
    EXPECT_EQ(host.log, (std::vector<std::string>{"begin"}));
    world.Step(Frame); // frame 2: first wait over
    EXPECT_EQ(host.log.size(), 1u);
    world.Step(Frame); // frame 3: second wait over
    EXPECT_EQ(host.log.back(), "end@3");
}

TEST_F(TaskTest, ZeroSecondsWaitResumesNextFrameNotSynchronously) {
    world.Step(Frame);
    host.StartTask(host.WaitSecondsThen(0.0));
    // A wait of zero seconds still suspends the task.
    EXPECT_TRUE(host.log.empty());
    world.Step(Frame);
    EXPECT_EQ(host.log, (std::vector<std::string>{"after 2"}));
}

TEST_F(TaskTest, HalfSecondAtThirtyFramesIsFifteenFrames) {
    world.Step(Frame); // frame 1, t = 1/30
    host.StartTask(host.WaitSecondsThen(0.5));
    // Fourteen steps lead to frame 15 at t = 15/30, one frame short of the 16/30 at which the wait
    // ends.
    for (int i = 0; i < 14; ++i)
        world.Step(Frame);
    EXPECT_TRUE(host.log.empty());
    world.Step(Frame); // frame 16: t = 16/30 = 1/30 + 0.5
    EXPECT_EQ(host.log, (std::vector<std::string>{"after 16"}));
}

TEST_F(TaskTest, NestedTaskRunsInsideTheOuterOne) {
    host.StartTask(host.Outer());
    EXPECT_EQ(host.log, (std::vector<std::string>{"outer begin", "inner begin"}));
    world.Step(Frame);
    EXPECT_EQ(host.log, (std::vector<std::string>{"outer begin", "inner begin", "inner end", "outer end"}));
    EXPECT_EQ(world.Tasks().RunningCount(), 0u);
}

TEST_F(TaskTest, EndOfFrameResumesInTheSameFrame) {
    world.Step(Frame); // frame 1
    struct Starter : Component {
        Host* h = nullptr;
        void Update() override {
            // Frame 1 has passed already, so the task starts in this component's first Update, and
            // only there.
            if (Time::FrameCount() == 2)
                h->StartTask(h->EndOfFrameTask());
        }
    };
    GameObject::Create("s").AddComponent<Starter>().h = &host;
    world.Step(Frame); // frame 2: Start, Update starts the task, end of frame resumes it
    EXPECT_EQ(host.log, (std::vector<std::string>{"end of frame 2"}));
}

TEST_F(TaskTest, DeactivatingTheOwnerStopsItsTasksForGood) {
    int counter = 0;
    host.StartTask(host.Forever(&counter));
    world.Step(Frame);
    // One count from starting the task and one from the step.
    EXPECT_EQ(counter, 2);
    host.GetGameObject().SetActive(false);
    world.Step(Frame);
    host.GetGameObject().SetActive(true);
    world.Step(Frame);
    // Activating the object again does not revive the task, so the count stays where it was.
    EXPECT_EQ(counter, 2);
    EXPECT_EQ(world.Tasks().RunningCount(), 0u);
}

TEST_F(TaskTest, DestroyingTheOwnerStopsItsTasks) {
    int counter = 0;
    host.StartTask(host.Forever(&counter));
    Destroy(host.GetGameObject());
    world.Step(Frame); // still resumed in the frame of the destroy
    world.Step(Frame);
    // One count from the start and one from the frame of the destroy; the second step adds
    // nothing.
    EXPECT_EQ(counter, 2);
    EXPECT_EQ(world.Tasks().RunningCount(), 0u);
}

TEST_F(TaskTest, StopByHandleAndEmptyHandleIsIgnored) {
    int counter = 0;
    TaskHandle h = host.StartTask(host.Forever(&counter));
    // Stopping an empty handle, or the same handle twice, has no effect, so the single count from
    // the start remains.
    host.StopTask(TaskHandle{});
    host.StopTask(h);
    host.StopTask(h);
    world.Step(Frame);
    EXPECT_EQ(counter, 1);
}

TEST_F(TaskTest, TaskCannotStartOnInactiveObject) {
    int counter = 0;
    host.GetGameObject().SetActive(false);
    // The returned handle tests as false, and the body does not run even up to its first wait.
    EXPECT_FALSE(host.StartTask(host.Forever(&counter)));
    EXPECT_EQ(counter, 0);
}

TEST_F(TaskTest, ThrowingTaskIsLoggedAndStopped) {
    ScopedLogCapture log;
    host.StartTask(host.Throws());
    world.Step(Frame);
    EXPECT_TRUE(log.Contains("task failed"));
    EXPECT_EQ(world.Tasks().RunningCount(), 0u);
}

TEST_F(TaskTest, WaitUntilTestsAtOnceThenEveryFrame) {
    struct Waiter : Component {
        bool flag = false;
        int resumed = 0;
        Task Run() {
            co_await WaitUntil([this] { return flag; });
            ++resumed;
        }
    };
    auto& w = GameObject::Create("w").AddComponent<Waiter>();
    w.flag = true;
    w.StartTask(w.Run());
    // The condition already holds, so the task runs through inside StartTask without any step.
    EXPECT_EQ(w.resumed, 1);
    w.flag = false;
    w.StartTask(w.Run());
    world.Step(Frame);
    // The condition was false at the start and again in this frame, so the task is still waiting;
    // it ends in the first frame that finds the flag set.
    EXPECT_EQ(w.resumed, 1);
    w.flag = true;
    world.Step(Frame);
    EXPECT_EQ(w.resumed, 2);
}

} // namespace
