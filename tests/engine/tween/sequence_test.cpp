/*
 * Checks how a sequence lays its parts and callbacks on one timeline and plays it: order, loops,
 * delay, time scale, kill and restart. A test builds the sequence first, since a started one takes
 * no more parts, then steps quarter-second frames and compares values with the timeline's. Parts
 * are handed over before they have started; from then on the sequence runs them and calls on their
 * own handles are refused. Callbacks report through the fixture's events list or local counters.
 */
#include <gtest/gtest.h>

#include "tests/engine/tween/tween_fixture.h"

namespace {

using engine::LoopType;
using engine::Vector3;
using tweentest::TweenTest;

class Sequences : public TweenTest {
protected:
    engine::Sequence NewSequence() { return engine::Tweens::CreateSequence(); }
};

TEST_F(Sequences, AppendedJoinedAndInsertedPartsRunAtTheirTimes) {
    auto& a = Body("A");
    auto& b = Body("B");
    auto& c = Body("C");
    auto& d = Body("D");
    engine::Sequence sequence = NewSequence();
    // Join puts b at the start of the part appended last, and since b ends at 1, later than a, the
    // next Append begins at 1. Insert and InsertCallback name their own times and here stay within
    // the length already reached, so the duration is 1.5 + 0.5 = 2.
    sequence
        .Append(MoveX(a, 1.0f, 0.5f))         // 0 .. 0.5
        .Join(MoveX(b, 1.0f, 1.0f))           // 0 .. 1
        .Append(MoveX(c, 1.0f, 0.5f))         // 1 .. 1.5
        .Insert(0.25f, MoveX(d, 1.0f, 0.5f))  // 0.25 .. 0.75
        .AppendInterval(0.5f)                 // to 2
        .AppendCallback(Note("end"))
        .InsertCallback(0.75f, Note("mid"));
    EXPECT_FLOAT_EQ(sequence.Duration(), 2.0f);

    struct Expect {
        float a, b, c, d;
        // How many notes have been recorded by that frame, which pins the time of a callback and
        // not just its order.
        size_t events;
    };
    const Expect timeline[] = {
        {0.5f, 0.25f, 0.0f, 0.0f, 0},  // 0.25
        {1.0f, 0.5f, 0.0f, 0.5f, 0},   // 0.5
        {1.0f, 0.75f, 0.0f, 1.0f, 1},  // 0.75: "mid"
        {1.0f, 1.0f, 0.0f, 1.0f, 1},   // 1.0
        {1.0f, 1.0f, 0.5f, 1.0f, 1},   // 1.25
        {1.0f, 1.0f, 1.0f, 1.0f, 1},   // 1.5
        {1.0f, 1.0f, 1.0f, 1.0f, 1},   // 1.75
        {1.0f, 1.0f, 1.0f, 1.0f, 2},   // 2.0: "end"
    };
    int frame = 0;
    for (const Expect& e : timeline) {
        // The frame runs before the row is compared, so the first row describes 0.25 s, not the
        // start.
        Quarters(1);
        ++frame;
        SCOPED_TRACE(testing::Message() << "at " << frame * 0.25f << " s");
        EXPECT_FLOAT_EQ(X(a), e.a);
        EXPECT_FLOAT_EQ(X(b), e.b);
        EXPECT_FLOAT_EQ(X(c), e.c);
        EXPECT_FLOAT_EQ(X(d), e.d);
        EXPECT_EQ(events.size(), e.events);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"mid", "end"}));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(Sequences, APartReadsItsStartValueWhenTheTimelineReachesIt) {
    auto& body = Body();
    const Vector3 rest{2.0f, 1.0f, 1.0f};
    body.SetLocalScale(rest);
    engine::Sequence squash = NewSequence();
    squash.Append(engine::DOScale(body, Vector3{2.2f, 0.9f, 1.0f}, 0.5f))
        .Append(engine::DOScale(body, Vector3{1.8f, 1.1f, 1.0f}, 0.5f))
        .Append(engine::DOScale(body, rest, 0.5f));
    // Each part lasts two frames and is checked at its end, so the ease in between does not enter
    // into the numbers.
    Quarters(2);
    EXPECT_EQ(body.localScale(), Vector3(2.2f, 0.9f, 1.0f));
    Quarters(2);
    EXPECT_EQ(body.localScale(), Vector3(1.8f, 1.1f, 1.0f));
    Quarters(2);
    EXPECT_EQ(body.localScale(), rest);
    EXPECT_FALSE(squash.IsActive()) << "a finished sequence is killed";
}

TEST_F(Sequences, PrependingAnIntervalShiftsEverything) {
    auto& body = Body();
    engine::Sequence sequence = NewSequence();
    // The move shifts from 0 .. 0.5 to 0.5 .. 1 and the callback from 0.5 to 1, although both were
    // placed before the interval was prepended.
    sequence.Append(MoveX(body, 1.0f, 0.5f)).InsertCallback(0.5f, Note("at end")).PrependInterval(0.5f);
    Quarters(2);
    EXPECT_FLOAT_EQ(X(body), 0.0f);
    EXPECT_TRUE(events.empty());
    Quarters(2);
    EXPECT_FLOAT_EQ(X(body), 1.0f);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(Sequences, PartsBelongToTheSequence) {
    auto& body = Body();
    engine::Tween part = MoveX(body, 1.0f, 1.0f);
    engine::Sequence sequence = NewSequence();
    sequence.Append(part);
    sequence.Pause();
    Quarters(2);
    EXPECT_FLOAT_EQ(X(body), 0.0f) << "a part must not advance on its own";
    // Both calls are refused with a log entry. Had either got through, the move would not reach 1
    // after the sequence plays.
    part.Kill();
    part.Pause();
    EXPECT_TRUE(log().Contains("inside a sequence"));
    sequence.Play();
    Quarters(4);
    EXPECT_FLOAT_EQ(X(body), 1.0f) << "controls on a part are refused; the sequence runs it";
    EXPECT_FALSE(part.IsActive()) << "the part dies with its sequence";
    EXPECT_FALSE(engine::Tweens::IsTweening(body));
}

TEST_F(Sequences, ACompletedPartReportsItsWholeDurationAsElapsed) {
    auto& body = Body();
    engine::Tween part = MoveX(body, 1.0f, 0.5f).SetLoops(2);
    engine::Sequence sequence = NewSequence();
    sequence.Append(part).AppendInterval(1.0f);
    // At 1.25 s the part, which took 0.5 * 2 = 1 s, has been over for a quarter second while the
    // sequence still has 0.75 s to go.
    Quarters(5);
    ASSERT_TRUE(part.IsActive()) << "the part lives as long as its sequence";
    EXPECT_FLOAT_EQ(part.Elapsed(), 1.0f) << "two passes of 0.5 s, not more";
    // The time within the pass reads as a full pass after the last one, not as 0.
    EXPECT_FLOAT_EQ(part.Elapsed(false), 0.5f);
    EXPECT_EQ(part.CompletedLoops(), 2);
}

TEST_F(Sequences, StartedTweensAndStartedSequencesCannotBeAddedTo) {
    auto& body = Body();
    engine::Tween running = MoveX(body, 1.0f, 1.0f);
    Quarters(1);
    engine::Sequence sequence = NewSequence();
    sequence.Append(running);
    EXPECT_TRUE(log().Contains("already started"));
    // The refused tween adds no length; otherwise this would be 1.
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.0f);
    sequence.AppendInterval(2.0f);
    // This frame starts the sequence, so the Append and AppendInterval that follow are both
    // refused and the duration stays at 2.
    Quarters(1);
    sequence.Append(MoveX(Body("Late"), 1.0f, 1.0f)).AppendInterval(5.0f);
    EXPECT_FLOAT_EQ(sequence.Duration(), 2.0f);
    Quarters(1);
    // Three frames have passed since the tween was made, and it lost none of them to the refused
    // Append.
    EXPECT_FLOAT_EQ(X(body), 0.75f) << "the refused tween goes on by itself";
}

TEST_F(Sequences, RestartLoopsRewindEveryPartToItsStart) {
    auto& body = Body();
    int steps = 0;
    engine::Sequence sequence = NewSequence();
    sequence.Append(MoveX(body, 1.0f, 0.5f)).Append(MoveX(body, 3.0f, 0.5f)).InsertCallback(0.0f, [&] {
        ++steps;
    });
    sequence.SetLoops(2, LoopType::Restart);
    // The frame at 1 s shows 0, the start of the second pass, and not the 3 that ended the first.
    // Just the last pass is seen at its end. The second part also has to go back, or the second
    // pass would not run from 1 to 3 again.
    const float expected[] = {0.5f, 1.0f, 2.0f, 0.0f, 0.5f, 1.0f, 2.0f, 3.0f};
    for (float value : expected) {
        Quarters(1);
        ASSERT_FLOAT_EQ(X(body), value) << "at " << engine::Time::time() << " s";
    }
    EXPECT_EQ(steps, 2) << "a callback at time 0 fires on every pass";
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(Sequences, YoyoLoopsPlayTheTimelineBackwards) {
    auto& body = Body();
    int starts = 0;
    engine::Sequence sequence = NewSequence();
    sequence.Append(MoveX(body, 1.0f, 0.5f)).Append(MoveX(body, 3.0f, 0.5f)).InsertCallback(0.0f, [&] {
        ++starts;
    });
    sequence.SetLoops(3, LoopType::Yoyo);
    // At a turn the end of one pass is the start of the next, so 3 and 0 are both seen. On the way
    // back the parts run in reverse order, from 3 to 1 and then from 1 to 0.
    const float expected[] = {0.5f, 1.0f, 2.0f, 3.0f, 2.0f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 2.0f, 3.0f};
    for (float value : expected) {
        Quarters(1);
        ASSERT_FLOAT_EQ(X(body), value) << "at " << engine::Time::time() << " s";
    }
    // The callback at 0 fires on passes one and three; the way back passes over it in silence.
    EXPECT_EQ(starts, 2) << "callbacks fire on forward passes only";
}

TEST_F(Sequences, KillingWithoutCompletingStopsEveryPartWhereItStands) {
    auto& body = Body();
    engine::Sequence pop = NewSequence();
    // Linear puts the scale at 1 - 0.1 * 0.5 = 0.95 after one frame; the default OutQuad would
    // give 0.925.
    engine::Tween first = engine::DOScale(body, 0.9f, 0.5f).SetEase(engine::Ease::Linear);
    pop.Append(first).Append(engine::DOScale(body, 1.0f, 0.5f)).Append(engine::DOScale(body, 0.0f, 0.5f));
    pop.AppendCallback(Note("end"));
    Quarters(1);
    pop.Kill();
    EXPECT_FLOAT_EQ(body.localScale().x, 0.95f);
    EXPECT_FALSE(first.IsActive());
    // Two seconds are longer than the whole timeline, so a part or callback still alive would show
    // here.
    Quarters(8);
    EXPECT_FLOAT_EQ(body.localScale().x, 0.95f);
    EXPECT_TRUE(events.empty());

    // A new pop starts from the scale the old one left.
    engine::Sequence again = NewSequence();
    again.Append(engine::DOScale(body, 0.85f, 0.5f).SetEase(engine::Ease::Linear));
    Quarters(1);
    // Half-way from 0.95 to 0.85. A start of 1 would give 0.925 instead.
    EXPECT_FLOAT_EQ(body.localScale().x, 0.9f);
}

TEST_F(Sequences, KillingWithCompletionRunsTheRestOfTheTimeline) {
    auto& body = Body();
    engine::Sequence sequence = NewSequence();
    sequence.Append(MoveX(body, 1.0f, 0.5f).OnComplete(Note("first done")))
        .AppendCallback(Note("between"))
        .Append(MoveX(body, 5.0f, 0.5f))
        .OnComplete(Note("sequence done"));
    Quarters(1);
    // From 0.25 s the call plays out what is left in timeline order: the first move ends and
    // reports, the callback fires, the second move goes to 5, and the sequence's own completion
    // comes last.
    sequence.Kill(true);
    EXPECT_FLOAT_EQ(X(body), 5.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"first done", "between", "sequence done"}));
}

TEST_F(Sequences, ASequenceCanHoldASequence) {
    auto& body = Body();
    engine::Sequence inner = NewSequence();
    inner.Append(MoveX(body, 1.0f, 0.5f)).Append(MoveX(body, 2.0f, 0.5f));
    engine::Sequence outer = NewSequence();
    outer.AppendInterval(0.5f).Append(inner).SetLoops(2);
    // One pass is the 0.5 s interval plus the inner second, 1.5 s, and it is played twice.
    EXPECT_FLOAT_EQ(outer.Duration(), 3.0f);
    // At 1.5 s the second pass begins and takes the whole inner sequence back to 0; x then waits
    // out the interval again and moves from 2 s on.
    const float expected[] = {0.0f, 0.0f, 0.5f, 1.0f, 1.5f, 0.0f, 0.0f, 0.0f, 0.5f};
    for (float value : expected) {
        Quarters(1);
        ASSERT_FLOAT_EQ(X(body), value) << "at " << engine::Time::time() << " s";
    }
}

TEST_F(Sequences, ASequenceHasItsOwnDelayAndTimeScale) {
    auto& body = Body();
    engine::Sequence sequence = NewSequence();
    sequence.Append(MoveX(body, 1.0f, 1.0f));
    sequence.SetDelay(0.5f).SetTimeScale(2.0f);
    // At a time scale of 2 this frame counts as 0.5 s and uses up the whole delay. The next counts
    // as 0.5 s too and takes the move half-way.
    Quarters(1);
    EXPECT_FLOAT_EQ(X(body), 0.0f) << "the delay runs on the sequence's clock too";
    Quarters(1);
    EXPECT_FLOAT_EQ(X(body), 0.5f);
}

TEST_F(Sequences, AnEmptySequenceWithACallbackFiresItAndEnds) {
    engine::Sequence sequence = NewSequence();
    // A lone callback gives the sequence no length, so its one pass begins and ends on the first
    // frame.
    sequence.AppendCallback(Note("called"));
    Quarters(1);
    EXPECT_EQ(events, std::vector<std::string>{"called"});
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(Sequences, RestartingASequenceRewindsItsParts) {
    auto& body = Body();
    engine::Sequence sequence = NewSequence();
    sequence.Append(MoveX(body, 1.0f, 0.5f)).Append(MoveX(body, 3.0f, 0.5f));
    Quarters(3);
    EXPECT_FLOAT_EQ(X(body), 2.0f);
    // The rewind acts at once, before another frame. Both parts go back: the second is half-way at
    // 0.75 s and must again run from 1 to reach 2 on the second try.
    sequence.Restart();
    EXPECT_FLOAT_EQ(X(body), 0.0f);
    Quarters(3);
    EXPECT_FLOAT_EQ(X(body), 2.0f);
}

}  // namespace
