/*
 * Checks what Tween::Retarget does to a tween's end, clock, loops and callbacks, and which tweens
 * refuse it. A test makes a tween, steps quarter-second frames to a chosen point, retargets, then
 * steps on and compares the local x with a value worked out by hand. The returned bool tells
 * whether the new end was taken. The sums rely on pass and delay ends falling on whole frames, so
 * durations and delays are multiples of 0.25 s.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "tests/engine/tween/tween_fixture.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Vector3;
using tweentest::TweenTest;

class Retarget : public TweenTest {};

enum class Before { Nothing, Kill, DestroyTarget };

struct RetargetCase {
    std::string name;
    float duration;
    // Frames of 0.25 s run before the call: with a duration of 1 s, 0 leaves the tween not
    // advanced, 2 puts x at 2 and 4 finishes it.
    int quartersBefore;
    Before before;
    bool retargets;
    float xAfter;  // once the retargeted (or old) tween has had a second to run
};

TEST_F(Retarget, MovesTheEndOfOnlyALiveTween) {
    const std::vector<RetargetCase> cases = {
        {"running: on from 2 toward 6", 1.0f, 2, Before::Nothing, true, 6.0f},
        {"not advanced yet", 1.0f, 0, Before::Nothing, true, 6.0f},
        {"zero duration, not advanced yet: lands on the new end", 0.0f, 0, Before::Nothing, true, 6.0f},
        {"zero duration, completed", 0.0f, 1, Before::Nothing, false, 4.0f},
        {"finished", 1.0f, 4, Before::Nothing, false, 4.0f},
        {"killed", 1.0f, 2, Before::Kill, false, 2.0f},
        {"its target destroyed", 1.0f, 2, Before::DestroyTarget, false, 0.0f},
    };
    for (const RetargetCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& object = Make(c.name);
        engine::Transform& body = object.transform();
        engine::Tween tween = MoveX(body, 4.0f, c.duration);
        Quarters(c.quartersBefore);
        if (c.before == Before::Kill) tween.Kill();
        if (c.before == Before::DestroyTarget) {
            engine::Destroy(&object);
            // The destroyed object is freed as a frame ends, so one has to pass before the tween's
            // target is gone.
            Step();
        }
        EXPECT_EQ(tween.Retarget(Vector3(6.0f, 0.0f, 0.0f)), c.retargets);
        // body refers into the freed object, so nothing below may read it, and xAfter goes unused
        // for this case.
        if (c.before == Before::DestroyTarget) continue;
        Quarters(2);
        if (c.retargets && c.duration > 0.0f) {
            EXPECT_TRUE(tween.IsActive()) << "its time starts again";
            // A case that gets here ran two frames or none, so it stood at 2 or 0. Half a second
            // later x is 2 + 4 * 0.5 = 4, or 0 + 6 * 0.5 = 3.
            const float from = c.quartersBefore == 2 ? 2.0f : 0.0f;
            EXPECT_FLOAT_EQ(X(body), from + (6.0f - from) * 0.5f) << "half-way from where it stood";
        }
        // These frames fill up the new second. For the refused cases they show that x stays put
        // after the call.
        Quarters(2);
        EXPECT_FLOAT_EQ(X(body), c.xAfter);
        EXPECT_FALSE(tween.IsActive());
        engine::Destroy(&object);
    }
}

TEST_F(Retarget, KeepsTheEaseLoopsAndCallbacksAndStartsOnce) {
    auto& body = Body();
    std::vector<std::string> seen;
    engine::Tween tween = engine::DOLocalMove(body, {4.0f, 0.0f, 0.0f}, 1.0f)
                              .SetLoops(2, LoopType::Yoyo)
                              .OnStart([&] { seen.push_back("start"); })
                              .OnStepComplete([&] { seen.push_back("step"); })
                              .OnComplete([&] { seen.push_back("complete"); });
    Quarters(6);  // on the way back of the second pass
    // Half-way back, the default OutQuad gives 0.75 of the way to 4, so from is 3.
    const float from = X(body);
    ASSERT_TRUE(tween.Retarget(Vector3(8.0f, 0.0f, 0.0f)));
    EXPECT_EQ(tween.CompletedLoops(), 0) << "the passes count again from the first";
    Quarters(2);
    // From 3 to 8 this is 3 + 5 * 0.75 = 6.75.
    EXPECT_FLOAT_EQ(X(body), from + (8.0f - from) * 0.75f) << "OutQuad half-way, forward again";
    Quarters(2);
    EXPECT_FLOAT_EQ(X(body), 8.0f);
    Quarters(4);
    EXPECT_FLOAT_EQ(X(body), from) << "the yoyo pass comes back to where the retarget found it";
    // The first "step" comes from the pass finished before the retarget, the other two from the
    // passes counted anew. "start" is not repeated.
    EXPECT_EQ(seen, (std::vector<std::string>{"start", "step", "step", "step", "complete"}));
}

TEST_F(Retarget, ATweenWaitingOutItsDelayStartsFromWhatItFindsThen) {
    auto& body = Body();
    engine::Tween tween = MoveX(body, 4.0f, 1.0f).SetDelay(0.5f);
    Quarters(1);
    ASSERT_TRUE(tween.Retarget(Vector3(6.0f, 0.0f, 0.0f)));
    // The target moves after the retarget but within the delay. Had Retarget read the start value
    // itself, the run would begin at 0 and be at 3, not 4, half-way.
    body.SetLocalPosition({2.0f, 0.0f, 0.0f});
    Quarters(1);
    EXPECT_FLOAT_EQ(X(body), 2.0f) << "the rest of the delay is still waited";
    Quarters(2);
    EXPECT_FLOAT_EQ(X(body), 4.0f) << "half-way from 2 to the new end";
}

TEST_F(Retarget, TheNewEndOfARelativeTweenIsWhereItGoes) {
    auto& body = Body();
    body.SetLocalPosition({1.0f, 0.0f, 0.0f});
    engine::Tween tween =
        engine::DOLocalMove(body, {2.0f, 0.0f, 0.0f}, 1.0f).SetRelative().SetEase(Ease::Linear);
    Quarters(2);
    // The tween was going from 1 to 3 and stands at 2. The new end is taken as a position, not as
    // an offset, which would lead to 7 from here or to 6 from the first start.
    ASSERT_TRUE(tween.Retarget(Vector3(5.0f, 0.0f, 0.0f)));
    Quarters(4);
    EXPECT_FLOAT_EQ(X(body), 5.0f);
}

TEST_F(Retarget, RefusesWhatHasNoSingleEndAndLeavesItRunning) {
    auto& body = Body();
    engine::Tween blendable =
        engine::DOBlendableLocalMoveBy(body, {2.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    engine::Tween otherType = engine::DOScale(Body("Scaled"), 2.0f, 1.0f);
    engine::Tween nested = MoveX(Body("Nested"), 1.0f, 1.0f);
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    sequence.Append(nested);
    // Half a second in, the blendable move has added 1 of its 2. If a refusal stopped or restarted
    // it, x would not be 2 after the next two frames.
    Quarters(2);
    EXPECT_FALSE(blendable.Retarget(Vector3(9.0f, 0.0f, 0.0f))) << "a blendable move";
    EXPECT_FALSE(otherType.Retarget(0.5f)) << "an end of another type";
    EXPECT_FALSE(nested.Retarget(Vector3(9.0f, 0.0f, 0.0f))) << "a tween inside a sequence";
    EXPECT_FALSE(sequence.Retarget(1.0f)) << "a sequence";
    Quarters(2);
    EXPECT_FLOAT_EQ(X(body), 2.0f) << "the refused move ran on as made";
}

}  // namespace
