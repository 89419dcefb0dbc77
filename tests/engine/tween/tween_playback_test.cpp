/*
 * Checks how a single tween plays: easing, delay, loops, time scales, pause and restart, callback
 * order, and the odd cases of zero length, endless loops, long frames and throwing callbacks. A
 * test sets up a tween, steps quarter-second frames with Quarters and compares the local x with
 * the value due at that time. MoveX is linear, so there the expected value is plain proportion;
 * tests of an ease call DOLocalMove directly. Where start values or delays matter, the target is
 * moved or the delay changed between two frames.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/time/time.h"
#include "tests/engine/tween/tween_fixture.h"

namespace {

using engine::Ease;
using engine::LoopType;
using tweentest::TweenTest;

class Playback : public TweenTest {};

TEST_F(Playback, ReachesTheEndValueAfterItsDurationAndEnds) {
    auto& body = Body();
    engine::Tween tween = MoveX(body, 4.0f, 1.0f);
    Quarters(1);
    EXPECT_FLOAT_EQ(X(body), 1.0f);
    Quarters(2);
    EXPECT_FLOAT_EQ(X(body), 3.0f);
    EXPECT_TRUE(tween.IsActive());
    Quarters(1);
    EXPECT_FLOAT_EQ(X(body), 4.0f);
    EXPECT_FALSE(tween.IsActive()) << "a completed tween must be gone";
    // The count drops on the completing frame itself, with no further pass needed.
    EXPECT_EQ(tweens().activeCount(), 0);
}

TEST_F(Playback, TheDefaultEaseIsOutQuad) {
    auto& body = Body();
    engine::DOLocalMove(body, {1.0f, 0.0f, 0.0f}, 1.0f);
    Quarters(2);
    // OutQuad at half the time is 1 - 0.5 * 0.5 = 0.75.
    EXPECT_FLOAT_EQ(X(body), 0.75f);
}

TEST_F(Playback, TheStartValueIsReadWhenTheDelayEnds) {
    auto& body = Body();
    MoveX(body, 4.0f, 1.0f).SetDelay(0.5f);
    Quarters(1);
    EXPECT_FLOAT_EQ(X(body), 0.0f) << "nothing moves during the delay";
    body.SetLocalPosition({2.0f, 0.0f, 0.0f});
    // With the first frame this makes 1 s: half is the delay, half is the move. A start read at
    // creation would give 2 here.
    Quarters(3);
    EXPECT_FLOAT_EQ(X(body), 3.0f) << "half-way from the position at the end of the delay (2) to 4";
}

TEST_F(Playback, ARelativeEndIsAnOffsetFromTheStart) {
    auto& body = Body();
    body.SetLocalPosition({1.0f, 5.0f, 0.0f});
    engine::DOLocalMove(body, {2.0f, -1.0f, 0.0f}, 0.5f).SetRelative();
    Quarters(2);
    // Both offsets are added to the start: 1 + 2 = 3 and 5 - 1 = 4.
    EXPECT_EQ(body.localPosition(), engine::Vector3(3.0f, 4.0f, 0.0f));
}

TEST_F(Playback, RestartLoopsRunEveryPassFromTheStart) {
    auto& body = Body();
    int steps = 0, completions = 0;
    MoveX(body, 1.0f, 1.0f).SetLoops(3, LoopType::Restart).OnStepComplete([&] { ++steps; }).OnComplete([&] {
        ++completions;
    });
    // On the frames where a pass ends and another begins, x reads 0, the new start; the end value
    // 1 shows after the last pass alone.
    const float expected[] = {0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    for (float value : expected) {
        Quarters(1);
        ASSERT_FLOAT_EQ(X(body), value) << "at " << engine::Time::time() << " s";
    }
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completions, 1);
}

TEST_F(Playback, YoyoLoopsRunBackOnOddPasses) {
    auto& body = Body();
    engine::Tween tween = MoveX(body, 1.0f, 1.0f).SetLoops(4, LoopType::Yoyo);
    // Passes count from 0, so the second and fourth run back, and an even number of loops leaves x
    // where it began.
    const float expected[] = {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f,
                              0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f};
    for (float value : expected) {
        Quarters(1);
        ASSERT_FLOAT_EQ(X(body), value) << "at " << engine::Time::time() << " s";
    }
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(Playback, AYoyoPassBackPlaysTheEaseBackwards) {
    auto& body = Body();
    engine::DOLocalMove(body, {1.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    Quarters(5);
    // The way back mirrors time, not the curve: 0.75 * 0.75 = 0.5625. An ease begun anew from the
    // far end would give 1 - 0.0625 = 0.9375.
    EXPECT_FLOAT_EQ(X(body), 0.5625f) << "a quarter into the way back shows the ease at 0.75";
}

TEST_F(Playback, IncrementalLoopsCarryOnFromWhereTheLastPassEnded) {
    auto& body = Body();
    MoveX(body, 1.0f, 1.0f).SetLoops(3, LoopType::Incremental);
    // Six frames are one whole pass and half of the next, so x is 1 + 0.5. Each pass begins at the
    // end of the one before.
    Quarters(6);
    EXPECT_FLOAT_EQ(X(body), 1.5f);
    Quarters(4);
    EXPECT_FLOAT_EQ(X(body), 2.5f);
    Quarters(2);
    EXPECT_FLOAT_EQ(X(body), 3.0f);
}

TEST_F(Playback, EndlessLoopsNeverEndAndCannotBeCompleted) {
    auto& body = Body();
    engine::Tween tween = MoveX(body, 1.0f, 1.0f).SetLoops(-1);
    // 10.25 s make ten whole passes and a quarter of the eleventh.
    Quarters(41);
    EXPECT_FLOAT_EQ(X(body), 0.25f);
    EXPECT_EQ(tween.CompletedLoops(), 10);
    tween.Complete();
    EXPECT_TRUE(tween.IsActive()) << "an endless tween has no end to complete to";
    EXPECT_FLOAT_EQ(X(body), 0.25f);
}

TEST_F(Playback, ZeroLoopsMeansOnePass) {
    auto& body = Body();
    engine::Tween tween = MoveX(body, 1.0f, 0.5f).SetLoops(0);
    // Two frames are one 0.5 s pass, after which the tween is gone: 0 stands neither for no run at
    // all nor for an endless one.
    Quarters(2);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FLOAT_EQ(X(body), 1.0f);
}

TEST_F(Playback, AZeroLengthTweenCompletesOnItsFirstStep) {
    auto& body = Body();
    bool completed = false;
    MoveX(body, 7.0f, 0.0f).OnComplete([&] { completed = true; });
    // The move is made by the tween pass: one frame takes x straight to the end and fires the
    // completion.
    Quarters(1);
    EXPECT_FLOAT_EQ(X(body), 7.0f);
    EXPECT_TRUE(completed);
}

TEST_F(Playback, CallbacksComeInOrder) {
    auto& body = Body();
    MoveX(body, 1.0f, 0.5f)
        .SetDelay(0.25f)
        .SetLoops(2)
        .OnStart(Note("start"))
        .OnUpdate(Note("update"))
        .OnStepComplete(Note("step"))
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    Quarters(8);
    // The first frame uses up the delay, then starts and updates at the start value. The next two
    // updates lead to the first "step", two more to the second. Within a frame the update comes
    // before the step, and at the end the order is step, complete, kill. The three frames left
    // over add nothing.
    const std::vector<std::string> expected = {"start",  "update", "update", "update",   "step",
                                               "update", "update", "step",   "complete", "kill"};
    EXPECT_EQ(events, expected);
}

TEST_F(Playback, PerTweenTimeScaleCanChangeWhileRunning) {
    auto& body = Body();
    engine::Tween tween = MoveX(body, 4.0f, 2.0f);
    Quarters(2);
    EXPECT_FLOAT_EQ(X(body), 1.0f);
    tween.SetTimeScale(0.0f);
    Quarters(4);
    EXPECT_FLOAT_EQ(X(body), 1.0f) << "a time scale of 0 holds the tween";
    tween.SetTimeScale(2.0f);
    // At double speed this frame counts as 0.5 s. With the 0.5 s run before the hold, that makes 1
    // s of 2, so x is 2; the held second is not made up.
    Quarters(1);
    EXPECT_FLOAT_EQ(X(body), 2.0f);
    EXPECT_FLOAT_EQ(tween.Elapsed(), 1.0f);
    tween.SetTimeScale(-1.0f);
    // A refused value leaves the scale set before it, here 2, rather than being clamped to 0.
    EXPECT_FLOAT_EQ(tween.timeScale(), 2.0f) << "a negative time scale must be refused";
}

TEST_F(Playback, GameTimeScaleZeroFreezesScaledTweensButNotRealTimeOnes) {
    auto& scaled = Body("Scaled");
    auto& real = Body("Real");
    MoveX(scaled, 1.0f, 1.0f);
    // SetUpdate(true) puts this tween on real time, so the game's time scale does not reach it.
    engine::Tween realTween = MoveX(real, 1.0f, 1.0f).SetUpdate(true);
    engine::Time::SetTimeScale(0.0f);
    Quarters(2);
    EXPECT_FLOAT_EQ(X(scaled), 0.0f);
    EXPECT_FLOAT_EQ(X(real), 0.5f);
    Quarters(2);
    EXPECT_FLOAT_EQ(X(real), 1.0f);
    EXPECT_FALSE(realTween.IsActive());
    engine::Time::SetTimeScale(0.5f);
    Quarters(2);
    // The frozen frames are not caught up later: x comes from 0.5 * 0.5 = 0.25 s alone.
    EXPECT_FLOAT_EQ(X(scaled), 0.25f) << "half a second of frames at half speed";
}

TEST_F(Playback, APausedTweenHoldsUntilPlayed) {
    auto& body = Body();
    engine::Tween tween = MoveX(body, 4.0f, 1.0f);
    Quarters(1);
    tween.Pause();
    Quarters(2);
    EXPECT_FLOAT_EQ(X(body), 1.0f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    tween.Play();
    // The two paused frames are lost to the tween, so it goes on from 1 and not from 3.
    Quarters(1);
    EXPECT_FLOAT_EQ(X(body), 2.0f);
    EXPECT_TRUE(tween.IsPlaying());
}

TEST_F(Playback, RestartGoesBackToTheFirstStartValue) {
    auto& body = Body();
    int starts = 0;
    engine::Tween tween = MoveX(body, 4.0f, 1.0f).OnStart([&] { ++starts; });
    Quarters(2);
    // The target is moved away so that a restart which read the position again would begin at 10.
    body.SetLocalPosition({10.0f, 0.0f, 0.0f});
    tween.Restart();
    EXPECT_FLOAT_EQ(X(body), 0.0f) << "the start value captured the first time stays";
    Quarters(1);
    EXPECT_FLOAT_EQ(X(body), 1.0f);
    EXPECT_EQ(starts, 1) << "OnStart fires once per tween";
}

TEST_F(Playback, RestartWaitsOutTheDelayAgainUnlessToldNot) {
    auto& body = Body();
    engine::Tween tween = MoveX(body, 4.0f, 1.0f).SetDelay(0.5f).SetLoops(-1);
    Quarters(4);
    EXPECT_FLOAT_EQ(X(body), 2.0f);
    tween.Restart();
    // These two frames are the delay waited a second time; the next restart skips it, so one frame
    // is enough to reach 1.
    Quarters(2);
    EXPECT_FLOAT_EQ(X(body), 0.0f);
    tween.Restart(false);
    Quarters(1);
    EXPECT_FLOAT_EQ(X(body), 1.0f);
}

TEST_F(Playback, ADelayChangedOnTheWayIsWaitedOutFromWhereTheTweenStands) {
    auto& running = Body("Running");
    auto& waiting = Body("Waiting");
    engine::Tween lengthened = MoveX(running, 4.0f, 1.0f);
    engine::Tween shortened = MoveX(waiting, 4.0f, 1.0f).SetDelay(1.0f);
    Quarters(2);
    EXPECT_FLOAT_EQ(X(running), 2.0f);
    EXPECT_FLOAT_EQ(X(waiting), 0.0f);
    lengthened.SetDelay(0.5f);  // no time was spent waiting yet: it waits the whole half second
    shortened.SetDelay(0.25f);  // half a second already waited: it goes on at once
    Quarters(1);
    EXPECT_FLOAT_EQ(X(running), 2.0f) << "a longer delay set while running must hold it";
    // Waiting for longer than the new delay earns no head start: the surplus quarter second is
    // dropped. Had it counted, x would be 2.
    EXPECT_FLOAT_EQ(X(waiting), 1.0f) << "a delay already waited out must not hold it";
    Quarters(1);
    EXPECT_FLOAT_EQ(X(running), 2.0f);
    Quarters(1);
    // The two held frames made up the new delay, and the move takes up again from 2 instead of
    // starting over.
    EXPECT_FLOAT_EQ(X(running), 3.0f);
    shortened.Complete();
    EXPECT_FLOAT_EQ(X(waiting), 4.0f);
    EXPECT_FALSE(shortened.IsActive());
}

TEST_F(Playback, AnEaseOffTheListMovesLinearlyWhateverItsNumber) {
    // 256 + OutSine has the same low eight bits as OutSine, so it would pass for that ease if the
    // number were narrowed before it is checked.
    for (int number : {0, 36, 99, 256 + static_cast<int>(Ease::OutSine), -1}) {
        auto& body = Body();
        engine::DOLocalMove(body, {4.0f, 0.0f, 0.0f}, 1.0f).SetEase(static_cast<Ease>(number));
        Quarters(1);
        EXPECT_FLOAT_EQ(X(body), 1.0f) << "ease number " << number;
    }
}

TEST_F(Playback, ATweenMadeByACallbackStartsOnTheNextFrame) {
    auto& body = Body();
    engine::Tween second;
    MoveX(body, 1.0f, 0.25f).OnComplete([&] { second = MoveX(body, 3.0f, 1.0f); });
    Quarters(1);
    ASSERT_TRUE(second.IsActive());
    EXPECT_FLOAT_EQ(second.Elapsed(), 0.0f) << "made during the tween pass, it must wait for the next one";
    EXPECT_FLOAT_EQ(X(body), 1.0f);
    Quarters(1);
    // The second move starts at 1, where the first ended, and a quarter of the way to 3 is 1.5.
    EXPECT_FLOAT_EQ(X(body), 1.5f);
}

TEST_F(Playback, ElapsedAndDurationCountPassesAfterTheDelay) {
    auto& body = Body();
    engine::Tween tween = MoveX(body, 1.0f, 1.0f).SetDelay(0.5f).SetLoops(3);
    Quarters(8);
    // Of the 2 s run, 0.5 s went to the delay. What is left is one whole pass and half of the
    // second; the durations leave the delay out as well.
    EXPECT_FLOAT_EQ(tween.Elapsed(), 1.5f);
    EXPECT_FLOAT_EQ(tween.Elapsed(false), 0.5f);
    EXPECT_FLOAT_EQ(tween.Duration(), 3.0f);
    EXPECT_FLOAT_EQ(tween.Duration(false), 1.0f);
}

TEST_F(Playback, ALongStallUnderAVeryShortLoopSkipsPassesInsteadOfHanging) {
    auto& body = Body();
    int steps = 0, sequencePasses = 0;
    MoveX(body, 1.0f, 0.0001f).SetLoops(-1).SetUpdate(true).OnStepComplete([&] { ++steps; });
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    sequence.Append(engine::DOScale(body, 2.0f, 0.0001f)).InsertCallback(0.0f, [&] { ++sequencePasses; });
    sequence.SetLoops(-1).SetUpdate(true);
    Step(1, 100.0f);  // a million passes of real time in one frame
    EXPECT_GT(steps, 0);
    // A frame runs a limited number of passes and skips the rest, so the callback is not called a
    // million times.
    EXPECT_LE(steps, 1000);
    EXPECT_GT(sequencePasses, 0);
    // The callback at 0 belongs to the start of a pass, so it can fire once more than the number
    // of passes ended.
    EXPECT_LE(sequencePasses, 1001);
}

TEST_F(Playback, AThrowingCallbackIsLoggedAndTheTweenGoesOn) {
    auto& body = Body();
    MoveX(body, 1.0f, 1.0f).OnUpdate([] { throw std::runtime_error("bad update"); });
    // The callback throws on both frames. The exception must not leave the tween pass, and the
    // second frame must still move x.
    Quarters(2);
    EXPECT_TRUE(log().Contains("bad update"));
    EXPECT_FLOAT_EQ(X(body), 0.5f);
}

}  // namespace
