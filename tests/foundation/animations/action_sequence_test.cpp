/*
 * Checks when and in what order an ActionSequence raises its actions, on simulated frames instead
 * of a real clock. Each test builds a sequence through the fixture, changes its settings, runs the
 * first frame, then lets time pass or steps by hand. The listeners append index and time to one
 * shared record, which the expectations read back as an order or as times. Settings have to be in
 * place before the first frame, because a sequence with loops starts its timers there.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "foundation/animations/action_sequence.h"
#include "tests/support/headless.h"

namespace {

using Animations::ActionSequence;

// Exact in binary, so the timers fall due on whole frames.
constexpr float kDt = 0.125f;

class ActionSequenceTest : public testsupport::HeadlessTest {
protected:
    // A sequence whose actions note which of them ran and when, counted from its first frame.
    ActionSequence& Sequence(std::vector<float> delays, float startDelay = 0.0f, int loops = -1) {
        auto& sequence = Make("Sequence").AddComponent<ActionSequence>();
        sequence.startDelay = startDelay;
        sequence.loops = loops;
        sequence.actions.resize(delays.size());
        for (size_t i = 0; i < delays.size(); ++i) {
            sequence.actions[i].delay = delays[i];
            // The index is captured by value, so each listener keeps its own number after the loop
            // has ended. The time is taken when the action is raised and made relative to the
            // first frame.
            sequence.actions[i].OnAction.AddListener(
                [this, i] { raised.emplace_back(static_cast<int>(i), engine::Time::time() - firstFrame); });
        }
        return sequence;
    }
    void FirstFrame() {
        // Taken before the step, as the time the coming frame will have, so that even an action
        // raised within that frame would be measured from 0.
        firstFrame = engine::Time::time() + kDt;
        Step(1, kDt);
    }
    void Run(float seconds) { StepSeconds(seconds, kDt); }

    std::vector<int> Order() const {
        std::vector<int> order;
        for (const auto& [action, at] : raised) order.push_back(action);
        return order;
    }
    std::vector<float> Times() const {
        std::vector<float> times;
        for (const auto& [action, at] : raised) times.push_back(at);
        return times;
    }

    float firstFrame = 0.0f;
    std::vector<std::pair<int, float>> raised;
};

TEST_F(ActionSequenceTest, ActionsFollowTheirDelaysAndAnEndlessSequenceStartsOver) {
    Sequence({1.0f, 2.0f, 3.0f}, 0.5f);
    FirstFrame();
    Run(8.0f);
    EXPECT_EQ(Order(), (std::vector<int>{0, 1, 2, 0}));
    // The start delay adds to the first action only: 0.5 + 1 = 1.5, then 1.5 + 2 = 3.5 and 3.5 + 3
    // = 6.5. The second pass begins after the plain 1 s delay at 7.5, and its next action, due at
    // 9.5, lies beyond the 8 s run.
    EXPECT_EQ(Times(), (std::vector<float>{1.5f, 3.5f, 6.5f, 7.5f}));
}

TEST_F(ActionSequenceTest, TheDelayMultiplierPerLoopSpeedsUpEachNextPass) {
    ActionSequence& sequence = Sequence({1.0f, 2.0f, 3.0f}, 0.5f);
    sequence.delayMultiplierPerLoop = 0.5f;
    // The multiplier starts at 1 and is halved per pass. After 7.5 it is 0.5, so the delays of 2
    // and 3 shrink to 1 and 1.5, giving 8.5 and 10.0. The third pass opens 1 × 0.5 later at 10.5,
    // and by the end of the run the multiplier is 0.25.
    FirstFrame();
    Run(10.625f);
    // The first action of each pass is still timed by the pass before it.
    EXPECT_EQ(Times(), (std::vector<float>{1.5f, 3.5f, 6.5f, 7.5f, 8.5f, 10.0f, 10.5f}));
    EXPECT_EQ(sequence.delayMultiplier, 0.25f);
}

TEST_F(ActionSequenceTest, ACountOfLoopsRunsThatManyPassesAndStops) {
    Sequence({1.0f, 1.0f}, 0.0f, 2);
    FirstFrame();
    Run(20.0f);
    EXPECT_EQ(Order(), (std::vector<int>{0, 1, 0, 1}));
}

TEST_F(ActionSequenceTest, ZeroLoopsWaitsForStepWhichRunsOneActionAtATimeWithoutAutoStep) {
    ActionSequence& sequence = Sequence({1.0f, 1.0f, 1.0f}, 0.0f, 0);
    sequence.autoStep = false;
    FirstFrame();
    Run(5.0f);
    EXPECT_TRUE(raised.empty()) << "no loops: nothing starts by itself";
    sequence.Step();
    Run(5.0f);
    EXPECT_EQ(Order(), (std::vector<int>{0}));
    // Three steps in one frame raise three actions at once, so a step by hand ignores the delays,
    // and the index wraps from the last action to the first even with no loops.
    sequence.Step();
    sequence.Step();
    sequence.Step();
    EXPECT_EQ(Order(), (std::vector<int>{0, 1, 2, 0}));
}

// Kept as the game has it: with autoStep on, a step by hand chains the rest of the pass.
TEST_F(ActionSequenceTest, ZeroLoopsWithAutoStepChainsTheRestOfThePassAfterAStepByHand) {
    ActionSequence& sequence = Sequence({1.0f, 1.0f, 1.0f}, 0.0f, 0);
    FirstFrame();
    sequence.Step();
    Run(10.0f);
    // Action 0 comes at once, 1 and 2 follow a second apart. With zero loops the chain ends at the
    // last action, although the run leaves time for several more.
    EXPECT_EQ(Order(), (std::vector<int>{0, 1, 2}));
}

TEST_F(ActionSequenceTest, StartWithLoopsStartsAsOnTheFirstFrame) {
    ActionSequence& sequence = Sequence({1.0f, 1.0f}, 0.5f, 0);
    FirstFrame();
    Run(3.0f);
    ASSERT_TRUE(raised.empty());
    sequence.Start(1);
    Run(5.0f);
    EXPECT_EQ(Order(), (std::vector<int>{0, 1}));
    // Three seconds have passed when the sequence is started, so the start delay and the first
    // delay give 3 + 0.5 + 1 = 4.5, and the second action follows at 5.5.
    EXPECT_EQ(Times(), (std::vector<float>{4.5f, 5.5f}));
}

TEST_F(ActionSequenceTest, AStepInsideTheLockTimeIsIgnored) {
    ActionSequence& sequence = Sequence({5.0f, 5.0f, 5.0f}, 0.0f, 0);
    sequence.autoStep = false;
    sequence.lockTime = 1.0f;
    FirstFrame();
    sequence.Step();
    Run(0.5f);
    sequence.Step();
    EXPECT_EQ(Order(), (std::vector<int>{0})) << "locked for a second after the first step";
    // Brings the time since the first step to 1.125 s, one frame past the lock. The step that was
    // ignored did not move the index, so the next action is 1 and not 2.
    Run(0.625f);
    sequence.Step();
    EXPECT_EQ(Order(), (std::vector<int>{0, 1}));
}

// Kept as the game has it: the automatic step that falls inside the lock is lost.
TEST_F(ActionSequenceTest, ALockTimeLongerThanTheNextDelayStallsTheSequence) {
    ActionSequence& sequence = Sequence({1.0f, 0.5f, 0.5f});
    sequence.lockTime = 1.0f;
    FirstFrame();
    // Action 0 runs at 1.0 and locks until 2.0. The step for action 1 falls due at 1.5 and is
    // dropped, and since only a step that runs schedules the next one, nothing follows.
    Run(10.0f);
    EXPECT_EQ(Order(), (std::vector<int>{0}));
}

TEST_F(ActionSequenceTest, AStepCancelsTheStepThatWasDue) {
    ActionSequence& sequence = Sequence({2.0f, 2.0f, 2.0f}, 0.0f, 1);
    FirstFrame();
    Run(1.0f);
    sequence.Step();
    Run(3.0f);
    // The first action ran at once and the second two seconds after it, not at the old time.
    EXPECT_EQ(Order(), (std::vector<int>{0, 1}));
    EXPECT_EQ(Times(), (std::vector<float>{1.0f, 3.0f}));
}

TEST_F(ActionSequenceTest, AnEmptySequenceSchedulesNothingAndStepsSafely) {
    ActionSequence& sequence = Sequence({});
    FirstFrame();
    // The pending timer is looked up by the name of the method it calls, so the string has to
    // match that name.
    EXPECT_FALSE(sequence.IsInvoking("Step"));
    sequence.Step();
    Run(2.0f);
    EXPECT_TRUE(raised.empty());
}

TEST_F(ActionSequenceTest, AListThatShrankUnderTheCurrentActionStartsAgainFromTheFirst) {
    ActionSequence& sequence = Sequence({1.0f, 1.0f, 1.0f}, 0.0f, 0);
    sequence.autoStep = false;
    FirstFrame();
    sequence.Step();
    sequence.Step();
    // Two steps have moved the sequence past the single action that remains, so the next step must
    // check its index against the new size before using it.
    sequence.actions.resize(1);
    sequence.Step();
    EXPECT_EQ(Order(), (std::vector<int>{0, 1, 0}));
}

}  // namespace
