/*
 * Checks which handlers an event calls, in what order and for how long, by letting handlers append
 * to a string log and comparing it after a raise. A raise goes through the persistent handlers
 * first, then the one-shot list, which is emptied only once it has run to its end. The
 * registration rules are a table with a fresh event for each row; the other fixture tests cover
 * changes, exceptions and arguments during a raise, and how handlers are compared. The last tests
 * drive coroutine waits by stepping a world, since a wait notices a raise only on its next step.
 */
#include "foundation/ZephEvent.h"

#include <Engine/Core/World.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using Helpers::Utils::ZephEvents::ZephEvent;

namespace {

// Handlers that are methods, so equality is "same method, same receiver".
struct Probe {
    std::string name;
    // Not owned. The log must outlive the probe, and several probes share one log so that the
    // order between them shows.
    std::vector<std::string>* log;
    void Hit() { log->push_back(name); }
    void HitWith(int v) { log->push_back(name + std::to_string(v)); }
};

class ZephEventTest : public ::testing::Test {
protected:
    std::vector<std::string> log;
    Probe a{"a", &log}, b{"b", &log}, c{"c", &log};
    // Declared after the log and the probes, so it is destroyed before the receivers its handlers
    // point to.
    ZephEvent<> e;
};

TEST_F(ZephEventTest, RaisingWithNoHandlersDoesNothing) {
    e.SafeInvoke();
    EXPECT_TRUE(log.empty());
}

// Each row registers handlers, raises twice and expects what each raise called.
struct RegistrationCase {
    const char* name;
    // Takes the event and probes as parameters because the table is built before they exist; p
    // logs "a" and q logs "b".
    std::function<void(ZephEvent<>&, Probe&, Probe&)> arrange;
    std::vector<std::string> firstRaise;
    std::vector<std::string> secondRaise;
};

TEST_F(ZephEventTest, RegistrationRules) {
    const RegistrationCase cases[] = {
        {"plain += twice runs twice",
         [](auto& ev, Probe& p, Probe&) {
             ev += {&p, &Probe::Hit};
             ev += {&p, &Probe::Hit};
         },
         {"a", "a"},
         {"a", "a"}},
        {"one -= after two += leaves one",
         [](auto& ev, Probe& p, Probe&) {
             ev += {&p, &Probe::Hit};
             ev += {&p, &Probe::Hit};
             ev -= {&p, &Probe::Hit};
         },
         {"a"},
         {"a"}},
        {"SubscribeOnce twice runs once and moves to the end",
         [](auto& ev, Probe& p, Probe& q) {
             ev.SubscribeOnce += {&p, &Probe::Hit};
             ev.SubscribeOnce += {&q, &Probe::Hit};
             // The list is a, b before this line. The equal handler is taken out and added at the
             // end, which gives b, a.
             ev.SubscribeOnce += {&p, &Probe::Hit};
         },
         {"b", "a"},
         {"b", "a"}},
        {"SubscribeOnce removes only one earlier plain copy",
         [](auto& ev, Probe& p, Probe&) {
             ev += {&p, &Probe::Hit};
             ev += {&p, &Probe::Hit};
             // Two copies lose one and gain one, so two calls remain. Removing every equal copy
             // would leave a single call.
             ev.SubscribeOnce += {&p, &Probe::Hit};
         },
         {"a", "a"},
         {"a", "a"}},
        {"InvokeOnce twice runs once and not again",
         [](auto& ev, Probe& p, Probe&) {
             ev.InvokeOnce += {&p, &Probe::Hit};
             // The second add finds an equal pending handler, so one call is made. The first raise
             // then empties the list, which is why the second expects nothing.
             ev.InvokeOnce += {&p, &Probe::Hit};
         },
         {"a"},
         {}},
        {"-= removes from both lists",
         [](auto& ev, Probe& p, Probe& q) {
             ev += {&p, &Probe::Hit};
             ev.InvokeOnce += {&p, &Probe::Hit};
             ev += {&q, &Probe::Hit};
             // One copy of a sits in each list here, and this single removal takes both, leaving b
             // alone in both raises.
             ev -= {&p, &Probe::Hit};
         },
         {"b"},
         {"b"}},
        {"same method on another receiver is a different handler",
         [](auto& ev, Probe& p, Probe& q) {
             ev.SubscribeOnce += {&p, &Probe::Hit};
             ev.SubscribeOnce += {&q, &Probe::Hit};
             ev -= {&q, &Probe::Hit};
         },
         {"a"},
         {"a"}},
        {"persistent before invoke-once, whatever the order of adding",
         [](auto& ev, Probe& p, Probe& q) {
             // Added first but called last, because the one-shot list runs after the persistent
             // one. The second raise has only b left.
             ev.InvokeOnce += {&p, &Probe::Hit};
             ev += {&q, &Probe::Hit};
         },
         {"b", "a"},
         {"b"}},
    };
    for (const auto& row : cases) {
        std::vector<std::string> calls;
        Probe p{"a", &calls}, q{"b", &calls};
        // A new event, log and pair of probes for each row, so no registration carries over to the
        // next.
        ZephEvent<> ev;
        row.arrange(ev, p, q);
        ev.SafeInvoke();
        EXPECT_EQ(calls, row.firstRaise) << row.name;
        // Emptied so that the second comparison sees the calls of the second raise alone.
        calls.clear();
        ev.SafeInvoke();
        EXPECT_EQ(calls, row.secondRaise) << row.name;
    }
}

TEST_F(ZephEventTest, PersistentHandlerAddingOneShotRunsItInTheSameRaise) {
    e += [&] {
        log.push_back("persistent");
        // Added while the persistent list is running. The one-shot list is taken up only after
        // that, so a still runs in this raise, behind b.
        e.InvokeOnce += {&a, &Probe::Hit};
    };
    e += {&b, &Probe::Hit};
    e.SafeInvoke();
    EXPECT_EQ(log, (std::vector<std::string>{"persistent", "b", "a"}));
}

TEST_F(ZephEventTest, OneShotAddingOneShotDuringRaiseIsDropped) {
    e.InvokeOnce += [&] {
        log.push_back("first");
        // Here the one-shot list is already running. The new handler is not called in this raise,
        // and emptying the list afterwards removes it as well, so the second raise finds nothing.
        e.InvokeOnce += {&a, &Probe::Hit};
    };
    e.SafeInvoke();
    e.SafeInvoke();
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
}

TEST_F(ZephEventTest, HandlerAddedDuringRaiseRunsFromTheNextRaise) {
    e += [&] {
        log.push_back("x");
        // This runs in both raises, and SubscribeOnce keeps a from piling up. In the second raise
        // a is moved while the list is being called, yet it still runs exactly once.
        e.SubscribeOnce += {&a, &Probe::Hit};
    };
    e.SafeInvoke();
    EXPECT_EQ(log, (std::vector<std::string>{"x"}));
    e.SafeInvoke();
    EXPECT_EQ(log, (std::vector<std::string>{"x", "x", "a"}));
}

TEST_F(ZephEventTest, HandlerRemovingItselfStillLetsTheRestRun) {
    e += {&a, &Probe::Hit};
    e += {&b, &Probe::Hit};
    // The removal runs from the one-shot list, after a and b have been called. It therefore shows
    // only in the second raise, which adds just b to the log.
    e.InvokeOnce += [&] { e -= {&a, &Probe::Hit}; };
    e.SafeInvoke();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    e.SafeInvoke();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "b"}));
}

TEST_F(ZephEventTest, ThrowInPersistentListSkipsTheRestAndKeepsOneShotsPending) {
    e += {&a, &Probe::Hit};
    e += [] { throw std::runtime_error("handler failed"); };
    e += {&b, &Probe::Hit};
    e.InvokeOnce += {&c, &Probe::Hit};
    // The exception reaches the caller. By then a has run, b is skipped, and the one-shot list
    // with c has not been started.
    EXPECT_THROW(e.SafeInvoke(), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    EXPECT_EQ(e.InvokeOnceCount(), 1u) << "neither called nor emptied";
}

TEST_F(ZephEventTest, ThrowInOneShotListKeepsThatListPending) {
    e.InvokeOnce += {&a, &Probe::Hit};
    e.InvokeOnce += [] { throw std::runtime_error("one-shot failed"); };
    e.InvokeOnce += {&b, &Probe::Hit};
    EXPECT_THROW(e.SafeInvoke(), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    // The count still includes a, although it has already run, because the list is emptied as a
    // whole and only after the last handler returns.
    EXPECT_EQ(e.InvokeOnceCount(), 3u);
}

TEST_F(ZephEventTest, ArgumentsReachHandlersAndClearEmptiesBothLists) {
    ZephEvent<int> ev;
    ev += {&a, &Probe::HitWith};
    ev.InvokeOnce += {&b, &Probe::HitWith};
    ev.SafeInvoke(7);
    EXPECT_EQ(log, (std::vector<std::string>{"a7", "b7"}));
    // The first raise used up the earlier one-shot, so it is added again to give Clear something
    // to remove from each list.
    ev.InvokeOnce += {&b, &Probe::HitWith};
    ev.Clear();
    ev.SafeInvoke(1);
    // Still the two entries from the first raise: neither list called anything after Clear.
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(ZephEventTest, TwoArgumentEvent) {
    ZephEvent<bool, std::string> ev;
    std::string seen;
    ev += [&](bool on, std::string what) { seen = (on ? "+" : "-") + what; };
    ev.SafeInvoke(true, "item");
    EXPECT_EQ(seen, "+item");
}

TEST_F(ZephEventTest, LambdasWithDifferentCapturesAreDifferentHandlers) {
    // Every lambda made here has the same type, because it is written in one place. Only the
    // captured pointer tells the handlers apart.
    auto make = [&](Probe* p) { return [p] { p->Hit(); }; };
    e.SubscribeOnce += make(&a);
    e.SubscribeOnce += make(&b);
    e.SubscribeOnce += make(&a); // same type, same capture: moved, not doubled
    e.SafeInvoke();
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));
}

// Handlers whose captures are not plain bytes (a text, a shared pointer, more
// than fits inline) must still equal their own copies, with or without a receiver.
TEST_F(ZephEventTest, AnyHandlerIsRemovableByItsOwnValue) {
    using H = ZephEvent<>::HandlerType;
    // Long enough to be stored outside the string object, so two copies hold different pointers
    // and comparing their raw bytes would not find them equal.
    const std::string name = "a string too long for the small-string buffer of the library";
    struct Big {
        double values[8] = {};
    };
    struct Case {
        const char* what;
        H handler;
    };
    const std::vector<Case> cases = {
        {"capturing a std::string", H([&log = log, name] { log.push_back(name.substr(0, 1)); })},
        {"capturing a short std::string", H([&log = log, s = std::string("s")] { log.push_back(s); })},
        {"capturing a shared pointer",
         H([&log = log, p = std::make_shared<int>(3)] { log.push_back(std::to_string(*p)); })},
        {"capturing more than fits inline",
         H([&log = log, big = Big{}] { log.push_back(std::to_string(big.values[0])); })},
        {"with a receiver, capturing a std::string",
         H(&a, [&log = log, name] { log.push_back(name.substr(0, 2)); })},
    };
    // The handlers are compared but not called. Adding each twice must leave one per list, and one
    // removal must then empty both lists.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZephEvent<> ev;
        ev.SubscribeOnce += c.handler;
        ev.SubscribeOnce += c.handler;
        EXPECT_EQ(ev.SubscriberCount(), 1u) << "SubscribeOnce moved it instead of adding a second copy";
        ev.InvokeOnce += c.handler;
        ev.InvokeOnce += c.handler;
        EXPECT_EQ(ev.InvokeOnceCount(), 1u);
        ev -= c.handler;
        EXPECT_EQ(ev.SubscriberCount(), 0u) << "-= found the handler";
        EXPECT_EQ(ev.InvokeOnceCount(), 0u);
    }
}

TEST_F(ZephEventTest, HandlersWithTheSameReceiverAndLambdaTypeAreOneHandler) {
    // With a receiver, the lambda's type names the handler: a fresh one made at the same
    // place removes the one added earlier, whatever text it captures.
    auto make = [this](std::string text) {
        return ZephEvent<>::HandlerType(&a, [this, text] { log.push_back(text); });
    };
    e += make("first");
    // The receiver and the lambda type match the handler made with "first", so the different text
    // does not prevent the removal.
    e -= make("second");
    e.SafeInvoke();
    EXPECT_TRUE(log.empty());
    // Without a receiver, two separately made handlers stay two.
    auto loose = [this](std::string text) {
        return ZephEvent<>::HandlerType([this, text] { log.push_back(text); });
    };
    e += loose("x");
    e -= loose("x");
    e.SafeInvoke();
    EXPECT_EQ(log, (std::vector<std::string>{"x"}));
}

// WaitForCall ------------------------------------------------------------------

struct Waiter : Engine::Component {
    int updates = 0;
    bool ended = false;
    Engine::Task Wait(ZephEvent<>& ev) {
        // The task keeps a reference to the event while suspended, so the event has to outlive the
        // wait. The callback runs on each step that finds no raise yet.
        co_await ev.WaitForCall([this] { ++updates; });
        ended = true;
    }
    Engine::Task WaitOne(ZephEvent<int>& ev) {
        co_await ev.WaitForCall();
        ended = true;
    }
};

TEST(WaitForCallTest, UpdatesEveryFrameUntilTheRaiseAndEndsOnTheNextStep) {
    Engine::World world;
    ZephEvent<> ev;
    auto& w = Engine::GameObject::Create("w").AddComponent<Waiter>();
    // Starting the task runs its first step at once, so updates is 1 before the world has stepped.
    // Two steps then bring it to 3.
    w.StartTask(w.Wait(ev));
    EXPECT_EQ(w.updates, 1) << "the first step calls onUpdate";
    world.Step(1.f / 30.f);
    world.Step(1.f / 30.f);
    EXPECT_EQ(w.updates, 3);
    // The raise only marks the wait as finished. The coroutine resumes in the next world step, so
    // ended is still false right after it.
    ev.SafeInvoke(); // three frames after the start
    EXPECT_FALSE(w.ended);
    world.Step(1.f / 30.f);
    EXPECT_TRUE(w.ended);
    EXPECT_EQ(w.updates, 3) << "the step after the raise ends without onUpdate";
}

TEST(WaitForCallTest, RaiseBeforeTheFirstStepIsNotSeen) {
    Engine::World world;
    ZephEvent<int> ev;
    auto& w = Engine::GameObject::Create("w").AddComponent<Waiter>();
    // The body does not run until StartTask, so the wait has not registered with the event and the
    // raise with 1 passes it by.
    Engine::Task task = w.WaitOne(ev); // made, not started
    ev.SafeInvoke(1);
    w.StartTask(std::move(task));
    world.Step(1.f / 30.f);
    EXPECT_FALSE(w.ended);
    ev.SafeInvoke(2);
    world.Step(1.f / 30.f);
    EXPECT_TRUE(w.ended);
}

TEST(WaitForCallTest, AbandonedWaitLeavesAHarmlessHandler) {
    Engine::World world;
    // Declared outside the block because it has to outlive the waiting component.
    ZephEvent<> ev;
    {
        auto& w = Engine::GameObject::Create("w").AddComponent<Waiter>();
        w.StartTask(w.Wait(ev));
        Engine::Destroy(w.GetGameObject());
        world.Step(1.f / 30.f);
    }
    // Destroying the waiter does not take its handler off the event. It stays pending until the
    // next raise calls and removes it.
    EXPECT_EQ(ev.InvokeOnceCount(), 1u);
    ev.SafeInvoke(); // the stopped wait's flag is gone; calling its handler must be safe
    EXPECT_EQ(ev.InvokeOnceCount(), 0u);
}

} // namespace
