/*
 * Drives routines through simulated frames and checks when each kind of wait lets them go on, and
 * what ends them early. A test starts a routine, which runs at once up to its first wait, then
 * steps the headless runtime and reads the entries the routine left behind. Timed waits are mostly
 * bracketed: one step ends just short of the due time and the next goes just past it. Later tests
 * declare small components of their own for routines that start others or stop themselves.
 */
#include <gtest/gtest.h>

#include "engine/core/method_table.h"
#include "engine/core/runtime.h"
#include "engine/time/routine.h"
#include "tests/support/headless.h"

namespace {

using engine::Routine;

class Runner : public engine::Component {
public:
    std::vector<std::string> steps;
    bool flag = false;

    Routine Seconds(float s) {
        steps.push_back("begin");
        co_await engine::WaitForSeconds(s);
        steps.push_back("after " + engine::FloatToText(s));
    }
    Routine Frames() {
        steps.push_back("frame " + std::to_string(engine::Time::frameCount()));
        co_await engine::NextFrame{};
        steps.push_back("frame " + std::to_string(engine::Time::frameCount()));
    }
    // Never returns, so it ends only when something stops it. The first tick is logged inside
    // StartCoroutine, before any frame.
    Routine Forever() {
        while (true) {
            steps.push_back("tick");
            co_await engine::WaitForSeconds(0.1f);
        }
    }
    Routine Until() {
        // The condition reads the field anew whenever it is asked, so a test ends the wait by
        // writing flag.
        co_await engine::WaitUntil([this] { return flag; });
        steps.push_back("until");
    }
    Routine While() {
        co_await engine::WaitWhile([this] { return flag; });
        steps.push_back("while");
    }
    Routine Real(float s) {
        co_await engine::WaitForSecondsRealtime(s);
        steps.push_back("real");
    }
    Routine EndOfFrame() {
        co_await engine::WaitForEndOfFrame{};
        steps.push_back("end of frame");
    }
    Routine Fixed() {
        co_await engine::WaitForFixedUpdate{};
        steps.push_back("fixed");
    }
    Routine Outer() {
        steps.push_back("outer");
        // The inner routine runs to its own first wait inside StartCoroutine, so "begin" is logged
        // straight after "outer". The outer one goes on once the inner has finished.
        co_await StartCoroutine(Seconds(0.2f));
        steps.push_back("outer done");
    }
    // Has no co_await of its own, so it is a plain function handing on the routine that Forever
    // makes. The method table lists it so that it can be started and stopped by name.
    Routine Named() { return Forever(); }
    // Logged once per list, not once per frame, so exact comparisons stay short. Clearing steps
    // lets it be logged again.
    void LateUpdate() override {
        if (std::find(steps.begin(), steps.end(), "late") == steps.end()) steps.push_back("late");
    }

    const engine::MethodTable* Methods() const override {
        // Built on the first call and shared by all Runners; being static, it stays valid behind
        // the returned pointer.
        static const auto table = engine::MethodTable::Of<Runner>({{"Named", &Runner::Named}});
        return &table;
    }
};

class Routines : public testsupport::HeadlessTest {
protected:
    Runner& MakeRunner() { return Make("runner").AddComponent<Runner>(); }
    static int Count(const Runner& r, const std::string& what) {
        return static_cast<int>(std::count(r.steps.begin(), r.steps.end(), what));
    }
};

TEST_F(Routines, RunAtOnceUpToTheFirstWait) {
    Runner& r = MakeRunner();
    r.StartCoroutine(r.Seconds(0.5f));
    EXPECT_EQ(r.steps, (std::vector<std::string>{"begin"}));
}

TEST_F(Routines, GameSecondsWait) {
    Runner& r = MakeRunner();
    auto handle = r.StartCoroutine(r.Seconds(0.5f));
    // 0.45 s falls short of the wait and the further 0.1 s brings the total to 0.55 s, past it.
    StepSeconds(0.45f);
    EXPECT_EQ(Count(r, "after 0.5"), 0);
    EXPECT_TRUE(handle.IsRunning());
    StepSeconds(0.1f);
    EXPECT_EQ(Count(r, "after 0.5"), 1);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(Routines, ZeroSecondsWaitsForTheNextFrame) {
    Runner& r = MakeRunner();
    r.StartCoroutine(r.Seconds(0.0f));
    // A wait of zero still suspends; the entry must not appear inside StartCoroutine.
    EXPECT_EQ(Count(r, "after 0"), 0);
    Step();
    EXPECT_EQ(Count(r, "after 0"), 1);
}

TEST_F(Routines, NextFrameResumesInTheFollowingFrame) {
    Runner& r = MakeRunner();
    // Two frames have run when the routine starts, so it logs "frame 2" at once and "frame 3"
    // after the single Step.
    Step(2);
    r.steps.clear();
    r.StartCoroutine(r.Frames());
    Step();
    EXPECT_EQ(Count(r, "frame 2"), 1);
    EXPECT_EQ(Count(r, "frame 3"), 1);
}

TEST_F(Routines, ConditionWaitsEndWhenTheConditionFlips) {
    struct Case {
        const char* step;
        bool flagWhileWaiting;
        Routine (Runner::*routine)();
    };
    // Each case pairs a routine with the flag value that keeps it waiting: false for Until, true
    // for While. Flipping the flag must then release it within one frame.
    for (const Case& c : {Case{"until", false, &Runner::Until}, Case{"while", true, &Runner::While}}) {
        Runner& r = MakeRunner();
        r.flag = c.flagWhileWaiting;
        r.StartCoroutine((r.*c.routine)());
        Step(5);
        EXPECT_EQ(Count(r, c.step), 0) << c.step;
        r.flag = !c.flagWhileWaiting;
        Step();
        EXPECT_EQ(Count(r, c.step), 1) << c.step;
    }
}

TEST_F(Routines, RealSecondsIgnoreTimeScale) {
    Runner& r = MakeRunner();
    engine::Time::SetTimeScale(0.0f);
    r.StartCoroutine(r.Real(0.3f));
    r.StartCoroutine(r.Seconds(0.3f));
    StepSeconds(0.35f);
    EXPECT_EQ(Count(r, "real"), 1);
    EXPECT_EQ(Count(r, "after 0.3"), 0) << "game-time waits freeze at time scale 0";
}

TEST_F(Routines, TimeScaleSlowsGameWaits) {
    Runner& r = MakeRunner();
    engine::Time::SetTimeScale(0.25f);
    r.StartCoroutine(r.Seconds(0.5f));
    // At a quarter of the speed 0.5 s of game time takes 2 s: 1.9 s gives 0.475, and 2.1 s gives
    // 0.525.
    StepSeconds(1.9f);
    EXPECT_EQ(Count(r, "after 0.5"), 0);
    StepSeconds(0.2f);
    EXPECT_EQ(Count(r, "after 0.5"), 1);
}

TEST_F(Routines, EndOfFrameRunsAfterLateUpdate) {
    Runner& r = MakeRunner();
    Step();
    // Drops what the first frame logged, so the list compared below covers exactly one frame and
    // shows the order within it.
    r.steps.clear();
    r.StartCoroutine(r.EndOfFrame());
    Step();
    EXPECT_EQ(r.steps, (std::vector<std::string>{"late", "end of frame"}));
}

TEST_F(Routines, FixedUpdateWaitResumesAfterAFixedStep) {
    Runner& r = MakeRunner();
    r.StartCoroutine(r.Fixed());
    Step();
    EXPECT_EQ(Count(r, "fixed"), 1);
}

TEST_F(Routines, EachPassResumesTheRoutinesWaitingForItWhileTheirWaitsChange) {
    struct Cycler : engine::Component {
        std::vector<std::string> log;
        // The name is taken by value so that the routine keeps its own copy; a reference to the
        // caller's temporary would dangle after the first wait.
        Routine Cycle(std::string who, bool startsAnother) {
            for (int round = 0; round < 2; ++round) {
                co_await engine::WaitForFixedUpdate{};
                Note(who + " fixed");
                co_await engine::WaitForEndOfFrame{};
                Note(who + " end");
                co_await engine::NextFrame{};
                Note(who + " next");
                // Started inside the frame pass, it waits for a fixed step of its own.
                if (startsAnother && round == 0) StartCoroutine(Cycle("C", false));
            }
        }
        Routine EndOnly() {
            co_await engine::WaitForEndOfFrame{};
            Note("B end");
        }
        void Note(const std::string& what) {
            log.push_back(what + " " + std::to_string(engine::Time::frameCount()));
        }
    };
    auto& c = Make().AddComponent<Cycler>();
    c.StartCoroutine(c.Cycle("A", true));
    Step(6);
    // In each frame the fixed pass comes before the frame pass, and the end of frame comes last. A
    // resumes from NextFrame in frame 2, after that frame's fixed pass, so its next fixed entry is
    // in frame 3. C starts at that same point and also waits until frame 3, which leaves it one
    // round behind A and done in frame 6.
    EXPECT_EQ(c.log, (std::vector<std::string>{"A fixed 1", "A end 1", "A next 2", "A fixed 3", "C fixed 3",
                                               "A end 3", "C end 3", "A next 4", "C next 4", "C fixed 5",
                                               "C end 5", "C next 6"}));
    EXPECT_EQ(runtime().routineCount(), 0u);
    // Nobody has waited for the frame's end since: the first wait of it is still heard.
    c.log.clear();
    c.StartCoroutine(c.EndOnly());
    Step();
    EXPECT_EQ(c.log, (std::vector<std::string>{"B end 7"}));
}

TEST_F(Routines, AwaitingANestedRoutine) {
    Runner& r = MakeRunner();
    r.StartCoroutine(r.Outer());
    // Both entries are there before any frame, since starting the outer routine starts the inner
    // one too.
    EXPECT_EQ(r.steps, (std::vector<std::string>{"outer", "begin"}));
    StepSeconds(0.3f);
    EXPECT_EQ(Count(r, "outer done"), 1);
}

TEST_F(Routines, DeactivationStopsThemButDisablingDoesNot) {
    Runner& r = MakeRunner();
    r.StartCoroutine(r.Forever());
    r.SetEnabled(false);
    StepSeconds(0.35f);
    int whileDisabled = Count(r, "tick");
    // One tick comes at the start and another about every 0.1 s, so 0.35 s gives at least three
    // even when waits round up to whole frames.
    EXPECT_GE(whileDisabled, 3);
    r.gameObject().SetActive(false);
    // Activating the object again must not bring the routines back: the tick count stays put and
    // none remain.
    r.gameObject().SetActive(true);
    StepSeconds(0.5f);
    EXPECT_EQ(Count(r, "tick"), whileDisabled);
    EXPECT_EQ(runtime().routineCount(), 0u);
}

TEST_F(Routines, StopByHandleNameOrAll) {
    Runner& r = MakeRunner();
    auto first = r.StartCoroutine(r.Forever());
    r.StopCoroutine(first);
    // The handle reports the stop at once, without a frame in between.
    EXPECT_FALSE(first.IsRunning());
    r.StartCoroutine("Named");
    // Counts the named routine alone; the one stopped by handle no longer adds to it.
    EXPECT_EQ(runtime().routineCount(), 1u);
    r.StopCoroutine("Named");
    Step();
    EXPECT_EQ(runtime().routineCount(), 0u);
    r.StartCoroutine(r.Forever());
    r.StartCoroutine(r.Forever());
    r.StopAllCoroutines();
    Step();
    EXPECT_EQ(runtime().routineCount(), 0u);
}

TEST_F(Routines, DestroyingTheComponentEndsThem) {
    Runner& r = MakeRunner();
    auto handle = r.StartCoroutine(r.Forever());
    engine::Destroy(&r.gameObject());
    Step();
    // The component is gone by now, so r must not be read; the handle is what can still be asked.
    EXPECT_FALSE(handle.IsRunning());
    // Runs past several 0.1 s waits, where a surviving routine would resume and write into the
    // destroyed component.
    StepSeconds(0.5f);
}

TEST_F(Routines, CannotStartOnAnInactiveObject) {
    Runner& r = MakeRunner();
    r.gameObject().SetActive(false);
    auto handle = r.StartCoroutine(r.Forever());
    EXPECT_FALSE(handle.IsRunning());
    // Not even the part before the first wait has run.
    EXPECT_TRUE(r.steps.empty());
    EXPECT_TRUE(log().Contains("Coroutine couldn't be started because the game object 'runner' is inactive!"))
        << log().Joined();
}

TEST_F(Routines, RoutinesStartedByARoutineWhileItRunsKeepTheirOwnWaits) {
    struct Starter : engine::Component {
        std::vector<int> woken;
        bool done = false;
        Routine Sleeper(int i) {
            // The index picks 0.1, 0.2, 0.3 or 0.4 s, so the 200 sleepers fall into four groups of
            // 50.
            co_await engine::WaitForSeconds(0.1f * static_cast<float>(i % 4 + 1));
            woken.push_back(i);
        }
        Routine Run() {
            co_await engine::NextFrame{};
            for (int i = 0; i < 200; ++i) StartCoroutine(Sleeper(i));  // moves the scheduler's list
            // This wait is set after the list has moved, so it must reach this routine's own entry
            // and not a place remembered from before the loop.
            co_await engine::WaitForSeconds(0.25f);
            done = true;
        }
    };
    auto& s = Make().AddComponent<Starter>();
    s.StartCoroutine(s.Run());
    Step();
    StepSeconds(0.15f);
    EXPECT_EQ(s.woken.size(), 50u) << "only the 0.1 s sleepers";
    EXPECT_FALSE(s.done);
    // Brings the time since the sleepers started to 0.65 s, past the longest sleep of 0.4 s and
    // the starter's own 0.25 s.
    StepSeconds(0.5f);
    EXPECT_EQ(s.woken.size(), 200u);
    EXPECT_TRUE(s.done);
    EXPECT_EQ(runtime().routineCount(), 0u);
}

TEST_F(Routines, ARoutineMayStopItself) {
    struct SelfStopper : engine::Component {
        int after = 0;
        Routine Run() {
            co_await engine::NextFrame{};
            StopAllCoroutines();
            ++after;  // runs on to the next suspension point
            co_await engine::NextFrame{};
            ++after;
        }
    };
    auto& s = Make().AddComponent<SelfStopper>();
    s.StartCoroutine(s.Run());
    // The first frame reaches the stop; the other two would raise the count to 2 if the routine
    // were still resumed.
    Step(3);
    EXPECT_EQ(s.after, 1);
    EXPECT_EQ(runtime().routineCount(), 0u);
}

}  // namespace
