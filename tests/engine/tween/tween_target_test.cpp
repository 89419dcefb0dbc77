/*
 * Checks how tweens are tied to their targets, handles and pool slots: killing by handle or by
 * target, targets freed at awkward moments, handles that outlive their tween or runtime, and the
 * reuse of slots. Two orders matter throughout. A pass advances tweens in the order they were
 * made, so a test picks who frees whom by creation order, and a destroyed game object is freed as
 * a frame ends, after its tween pass. Notes in events show which callbacks ran, and silence is
 * often the result expected. Dial stands for targets freed at once instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/watched_frees.h"
#include "engine/tween/property_tweens.h"
#include "tests/engine/tween/tween_fixture.h"

namespace {

using tweentest::TweenTest;

class Targets : public TweenTest {};

TEST_F(Targets, KillingWithoutCompletingLeavesTheValueWhereItIs) {
    auto& body = Body();
    engine::Tween tween = MoveX(body, 4.0f, 1.0f).OnComplete(Note("complete")).OnKill(Note("kill"));
    Quarters(1);
    tween.Kill();
    EXPECT_FLOAT_EQ(X(body), 1.0f);
    EXPECT_FALSE(tween.IsActive());
    Quarters(4);
    EXPECT_FLOAT_EQ(X(body), 1.0f) << "a killed tween must not move its target again";
    EXPECT_EQ(events, std::vector<std::string>{"kill"});
}

TEST_F(Targets, KillingWithCompletionJumpsToTheEndAndFiresTheCompletion) {
    auto& body = Body();
    engine::Tween tween = MoveX(body, 4.0f, 1.0f)
                              .SetLoops(2)
                              .OnStepComplete(Note("step"))
                              .OnComplete(Note("complete"))
                              .OnKill(Note("kill"));
    Quarters(1);
    tween.Kill(true);
    EXPECT_FLOAT_EQ(X(body), 4.0f);
    EXPECT_FALSE(tween.IsActive());
    // The kill comes in the first of two passes. Both passes still report their step, then the
    // tween completes and is killed, just as if it had run out by itself.
    const std::vector<std::string> expected = {"step", "step", "complete", "kill"};
    EXPECT_EQ(events, expected);
}

TEST_F(Targets, CompletingATweenStillInItsDelayStartsAndEndsIt) {
    auto& body = Body();
    body.SetLocalPosition({1.0f, 0.0f, 0.0f});
    engine::Tween tween = engine::DOLocalMove(body, {2.0f, 0.0f, 0.0f}, 1.0f).SetRelative().SetDelay(5.0f);
    // The handle names the tween, so callbacks can still be added in a later statement, as long as
    // it lives.
    tween.OnStart(Note("start")).OnComplete(Note("complete"));
    tween.Complete();
    // No frame has run, so nothing had been read yet. Complete takes the start, 1, adds the offset
    // 2 and fires OnStart before OnComplete.
    EXPECT_FLOAT_EQ(X(body), 3.0f) << "the relative end is taken from the value at completion";
    EXPECT_EQ(events, (std::vector<std::string>{"start", "complete"}));
}

TEST_F(Targets, KillByTargetStopsOnlyThatTargetsTweens) {
    auto& a = Body("A");
    auto& b = Body("B");
    MoveX(a, 4.0f, 1.0f);
    engine::DOScale(a, 2.0f, 1.0f);
    engine::Tween other = MoveX(b, 4.0f, 1.0f);
    Quarters(1);
    EXPECT_TRUE(engine::Tweens::IsTweening(a));
    // The move and the scale of a are both counted, and b is left to run on.
    EXPECT_EQ(engine::Tweens::Kill(a), 2);
    EXPECT_FALSE(engine::Tweens::IsTweening(a));
    EXPECT_TRUE(engine::Tweens::IsTweening(b));
    Quarters(3);
    EXPECT_FLOAT_EQ(X(a), 1.0f);
    EXPECT_FLOAT_EQ(X(b), 4.0f);
    EXPECT_FALSE(other.IsActive());
}

TEST_F(Targets, ATargetKilledOverAndOverIsStillFoundOnceItsOldTweensAreFreed) {
    auto& body = Body();
    for (int i = 0; i < 5; ++i) {
        // The first round finds nothing to kill. The later ones kill the tween made in the round
        // before, so the record for this target is emptied and refilled again and again.
        engine::Tweens::Kill(body);
        MoveX(body, static_cast<float>(i + 1), 1.0f);
        Quarters(1);
    }
    EXPECT_EQ(engine::Tweens::Kill(body), 1) << "only the last one was running";
    // These frames let the pass free the killed tween, so the target has none left when the next
    // one is made.
    Quarters(4);
    EXPECT_FALSE(engine::Tweens::IsTweening(body));
    engine::Tween again = MoveX(body, 9.0f, 1.0f);
    EXPECT_TRUE(engine::Tweens::IsTweening(body)) << "a target whose tweens were all freed is found again";
    EXPECT_EQ(engine::Tweens::Kill(body), 1);
    EXPECT_FALSE(again.IsActive());
}

TEST_F(Targets, ATweenInsideASequenceIsNotKilledByItsTarget) {
    auto& body = Body();
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    sequence.Append(MoveX(body, 4.0f, 1.0f));
    // The result counts just the tweens that were killed, so a part of a sequence adds nothing and
    // plays on to its end.
    EXPECT_EQ(engine::Tweens::Kill(body), 0) << "the sequence owns it";
    Quarters(4);
    EXPECT_FLOAT_EQ(X(body), 4.0f);
}

TEST_F(Targets, KillByTargetWithCompletionSendsEveryTweenToItsEnd) {
    auto& body = Body();
    MoveX(body, 4.0f, 1.0f);
    engine::DOScale(body, 3.0f, 2.0f);
    engine::Tween endless = engine::DOLocalRotate(body, 90.0f, 1.0f).SetLoops(-1);
    Quarters(1);
    // The two finite tweens jump to their ends. The endless one is killed as it stands but still
    // counts, which makes 3.
    EXPECT_EQ(engine::Tweens::Kill(body, true), 3);
    EXPECT_FLOAT_EQ(X(body), 4.0f);
    EXPECT_EQ(body.localScale(), engine::Vector3(3.0f, 3.0f, 3.0f));
    EXPECT_FALSE(endless.IsActive()) << "an endless tween cannot complete, but it is killed";
}

TEST_F(Targets, ATweenMadeThisFrameIsAlreadyTweeningItsTarget) {
    auto& body = Body();
    EXPECT_FALSE(engine::Tweens::IsTweening(body));
    // Neither a delay nor the lack of a first frame hides the tween: it counts as tweening from
    // the moment it is made.
    MoveX(body, 1.0f, 1.0f).SetDelay(1.0f);
    EXPECT_TRUE(engine::Tweens::IsTweening(body));
}

TEST_F(Targets, ATargetDestroyedMidTweenEndsItSilently) {
    auto& object = Make("Doomed");
    engine::Tween tween =
        MoveX(object.transform(), 4.0f, 1.0f).OnComplete(Note("complete")).OnKill(Note("kill"));
    engine::Tween blendable = engine::DOBlendableLocalMoveBy(object.transform(), {1.0f, 0.0f, 0.0f}, 1.0f);
    Quarters(1);
    engine::Destroy(object);
    Quarters(4);  // the tween pass after the free must not touch the freed transform
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(blendable.IsActive());
    EXPECT_TRUE(events.empty()) << "a tween that dies with its target fires nothing";
    // Both tweens have left the pool count as well, although neither of them completed or was
    // killed by a call.
    EXPECT_EQ(tweens().activeCount(), 0);
}

TEST_F(Targets, AHandleWhoseTargetWasFreedIsDeadBeforeTheNextTweenPass) {
    auto& object = Make("Doomed");
    engine::Tween tween =
        MoveX(object.transform(), 4.0f, 1.0f).OnKill(Note("kill")).OnComplete(Note("complete"));
    Quarters(1);
    engine::Destroy(object);
    Quarters(1);  // freed at the end of this frame, after its tween pass
    // No pass has run since the free, so the handle has to look at the target itself; waiting for
    // the pass to mark the tween would report it alive here.
    EXPECT_FALSE(tween.IsActive()) << "the target is gone, so the tween must read as dead";
    tween.Kill();  // as an Update of the next frame would, before the tween pass
    tween.Kill(true);
    EXPECT_TRUE(events.empty()) << "a tween that died with its target must fire nothing";
}

// A target that is not a component, freed whenever its owner lets it go.
class Dial : public engine::Object {
public:
    float fillAmount() const { return fill_; }
    // DOFillAmount works on a Dial through this setter and the getter above.
    void SetFillAmount(float value) { fill_ = value; }

private:
    float fill_ = 0.0f;
};

// A pass that finds every target alive lets the next ones skip the targets' liveness; a
// target freed in between, or during a pass, must still end its tweens silently.
TEST_F(Targets, ATargetFreedDuringThePassEndsTheTweensAfterItsFree) {
    auto dial = std::make_unique<Dial>();
    Quarters(1);  // a pass that finds every target alive
    // Made before the dial's tween, so it runs first in the pass and frees the dial just before
    // that tween's turn. On later frames the reset finds an empty pointer and does nothing.
    MoveX(Body(), 4.0f, 1.0f).OnUpdate([&dial] { dial.reset(); });
    engine::Tween later = engine::DOFillAmount(*dial, 1.0f, 1.0f).OnUpdate(Note("dial")).OnKill(Note("kill"));
    Quarters(1);
    EXPECT_FALSE(later.IsActive());
    Quarters(2);
    EXPECT_TRUE(events.empty()) << "the freed dial must be neither moved nor told";
    // The one left is the move that did the freeing; the dial's tween is gone from the count.
    EXPECT_EQ(tweens().activeCount(), 1);
}

TEST_F(Targets, ATargetFreedAfterItsTweenRanInAPassEndsItBeforeTheNextPass) {
    auto dial = std::make_unique<Dial>();
    Quarters(1);
    engine::Tween earlier =
        engine::DOFillAmount(*dial, 1.0f, 1.0f).OnUpdate(Note("dial")).OnKill(Note("kill"));
    // Made after the dial's tween this time: the dial is moved and noted first, and freed later in
    // the same pass.
    MoveX(Body(), 4.0f, 1.0f).OnUpdate([&dial] { dial.reset(); });
    Quarters(1);
    EXPECT_EQ(events, std::vector<std::string>{"dial"}) << "moved, then freed later in the same pass";
    EXPECT_FALSE(earlier.IsActive());
    // Drops the one rightful note, so that whatever the next two passes record would come from the
    // freed dial.
    events.clear();
    Quarters(2);
    EXPECT_TRUE(events.empty()) << "the freed dial must be neither moved nor told";
}

TEST_F(Targets, ATargetFreedDuringThePassAfterAFreeBetweenPassesEndsTheTweensAfterItsFree) {
    auto first = std::make_unique<Dial>();
    auto second = std::make_unique<Dial>();
    auto& keeper = Body("Keeper");
    engine::DOFillAmount(*first, 1.0f, 1.0f).OnUpdate(Note("first")).OnKill(Note("kill first"));
    // The first dial takes one ordinary step, whose note is cleared below, so its tween is already
    // running when the dial goes.
    Quarters(1);
    events.clear();
    first.reset();  // the next pass begins by ending the tweens of freed targets
    // This tween sits between the two frees: the first dial is gone before the pass, and the
    // second goes within it, before the tween made next has its turn.
    MoveX(keeper, 4.0f, 1.0f).OnUpdate([&second] { second.reset(); });
    engine::Tween later =
        engine::DOFillAmount(*second, 1.0f, 1.0f).OnUpdate(Note("second")).OnKill(Note("kill"));
    Quarters(1);
    EXPECT_FALSE(later.IsActive());
    EXPECT_TRUE(events.empty()) << "neither freed dial may be moved or told";
    EXPECT_FLOAT_EQ(X(keeper), 1.0f);
    EXPECT_EQ(tweens().activeCount(), 1);
}

TEST_F(Targets, TheTweensOfEveryFreedTargetEndHoweverManyWereFreedBetweenPasses) {
    constexpr uint64_t byAddress = engine::detail::kRecentWatchedFrees;
    // The counts lie below, at, just past and well past kRecentWatchedFrees, so a batch that fits
    // the limit and one that exceeds it must give the same result.
    for (const uint64_t freed : {uint64_t{1}, byAddress, byAddress + 1, 3 * byAddress}) {
        SCOPED_TRACE(freed);
        std::vector<std::unique_ptr<Dial>> dials;
        std::vector<engine::Tween> doomed;
        for (uint64_t i = 0; i < freed; ++i) {
            dials.push_back(std::make_unique<Dial>());
            doomed.push_back(engine::DOFillAmount(*dials.back(), 1.0f, 1.0f));
        }
        // A live target beside the freed ones shows that ending many tweens at once does not take
        // a healthy one along.
        Dial survivor;
        engine::Tween kept = engine::DOFillAmount(survivor, 1.0f, 1.0f).OnUpdate(Note("survivor"));
        Quarters(1);
        events.clear();
        dials.clear();  // the next pass must end every one of their tweens before any step
        Quarters(1);
        EXPECT_EQ(events, std::vector<std::string>{"survivor"});
        EXPECT_TRUE(kept.IsActive());
        EXPECT_EQ(
            std::count_if(doomed.begin(), doomed.end(), [](const engine::Tween& t) { return t.IsActive(); }),
            0);
        // survivor goes out of scope with this round, so its tween is killed and its slot freed by
        // a frame first, which leaves nothing over for the next count.
        kept.Kill();
        Quarters(1);
    }
}

TEST_F(Targets, ATweenOnAnObjectGivenTheBlockOfAFreedTargetKeepsRunning) {
    // Dials until one starts a slab of liveness blocks of its own: freed, its block is the
    // next one handed out.
    std::vector<std::unique_ptr<Dial>> filler;
    const size_t slabs = engine::detail::LifeSlabCount();
    auto first = std::make_unique<Dial>();
    // filler keeps the earlier dials alive, and with them their blocks, so none of those can be
    // handed out later. When the slab count rises, first holds a block of the new slab.
    while (engine::detail::LifeSlabCount() == slabs) {
        filler.push_back(std::move(first));
        first = std::make_unique<Dial>();
    }
    engine::DOFillAmount(*first, 1.0f, 0.25f);
    // Just the address is kept, for the comparison below.
    const engine::detail::Life* block = first->life().get();
    Quarters(2);  // the tween ends and lets go of the block
    first.reset();
    auto second = std::make_unique<Dial>();
    // Everything after this depends on the block being reused; with another block the test would
    // pass without showing anything.
    ASSERT_EQ(second->life().get(), block);
    engine::Tween tween = engine::DOFillAmount(*second, 1.0f, 1.0f);
    // The old tween ended properly, so its block being freed must not be held against the new dial
    // that now has it.
    Quarters(2);
    EXPECT_TRUE(tween.IsActive()) << "the freed dial's block now names a live one";
    EXPECT_GT(second->fillAmount(), 0.0f);
}

TEST_F(Targets, APartWhoseTargetWasFreedIsDeadThoughThePassSinceFoundTheOthersAlive) {
    auto& keeper = Body("Keeper");
    auto dial = std::make_unique<Dial>();
    engine::Tween part = engine::DOFillAmount(*dial, 1.0f, 1.0f);
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    // The interval keeps the part waiting until 2 s, so its target is lost long before the
    // sequence has any need of it.
    sequence.AppendInterval(2.0f).Append(part);
    // Gives the passes a tween with a live target to look at, so they can find all in order
    // outside the sequence.
    MoveX(keeper, 4.0f, 1.0f);
    dial.reset();
    Quarters(2);  // passes that see every tween outside the sequence alive
    EXPECT_FALSE(part.IsActive()) << "the part's target is gone";
    EXPECT_TRUE(sequence.IsActive()) << "the sequence has not reached the part yet";
    // This runs to 2.5 s, past the point at 2 s where the sequence reaches the lost part and ends.
    Quarters(8);
    EXPECT_FALSE(sequence.IsActive()) << "the lost part ends its sequence";
    EXPECT_FLOAT_EQ(X(keeper), 4.0f);
}

TEST_F(Targets, ATargetDestroyedDuringItsDelayNeverReadsIt) {
    auto& object = Make("Doomed");
    engine::Tween tween = MoveX(object.transform(), 4.0f, 1.0f).SetDelay(0.5f);
    // The object is freed as the first frame ends, with 0.25 s of delay still to go. The start
    // value would be read at 0.5 s, from a transform that no longer exists.
    engine::Destroy(object);
    Quarters(4);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(Targets, ASequenceWhosePartLostItsTargetEndsAsAWhole) {
    auto& keeper = Body("Keeper");
    auto& doomed = Make("Doomed");
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    sequence.Append(MoveX(keeper, 1.0f, 0.5f)).Append(MoveX(doomed.transform(), 1.0f, 0.5f));
    sequence.Append(MoveX(keeper, 5.0f, 0.5f));
    Quarters(1);
    engine::Destroy(doomed);
    Quarters(8);
    EXPECT_FALSE(sequence.IsActive());
    // The object is freed at the end of the frame that reaches 0.5 s, so the first move still gets
    // to 1. The sequence ends there instead of skipping the lost part, or x would go on to 5.
    EXPECT_FLOAT_EQ(X(keeper), 1.0f) << "nothing after the lost part may run";
}

TEST_F(Targets, EveryCallOnAFinishedTweensHandleDoesNothing) {
    auto& body = Body();
    engine::Tween tween = MoveX(body, 1.0f, 0.25f);
    // A copy names the same tween, so it goes dead together with the original.
    engine::Tween copy = tween;
    Quarters(1);
    ASSERT_FALSE(copy.IsActive());
    // Moving the body away from the tween's end would expose a Complete, Restart or Kill that
    // still wrote to it.
    body.SetLocalPosition({9.0f, 0.0f, 0.0f});
    // Setters on a dead handle still return something to chain on, so the callers need no check in
    // between.
    copy.SetEase(engine::Ease::InBack)
        .SetDelay(1.0f)
        .SetLoops(3)
        .SetTimeScale(2.0f)
        .OnComplete(Note("complete"));
    copy.Complete();
    copy.Restart();
    copy.Play();
    copy.Kill(true);
    Quarters(4);
    EXPECT_FLOAT_EQ(X(body), 9.0f);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(copy.IsPlaying());
    EXPECT_EQ(copy.Elapsed(), 0.0f);
}

TEST_F(Targets, AnOldHandleDoesNotReachATweenThatReusedItsSlot) {
    auto& body = Body();
    engine::Tween old = MoveX(body, 1.0f, 0.25f);
    Quarters(2);  // completed and its slot recycled
    engine::Tween fresh = MoveX(body, 5.0f, 1.0f);
    old.Kill();
    old.Pause();
    EXPECT_TRUE(fresh.IsPlaying()) << "the old handle must not reach the new tween";
    // A slot number alone would make the two handles equal once the slot is reused, so a handle
    // has to tell the tweens of one slot apart.
    EXPECT_FALSE(old == fresh);
}

TEST_F(Targets, AHandleOutlivingItsRuntimeIsHarmless) {
    engine::Tween stale;
    {
        // A second runtime inside the fixture's own: the object and tween made here belong to it
        // and go when the block ends.
        engine::Runtime inner;
        stale = engine::DOScale(engine::GameObject::Create("Inner").transform(), 2.0f, 1.0f);
        inner.Frame(0.25f);
        EXPECT_TRUE(stale.IsActive());
    }
    EXPECT_FALSE(stale.IsActive());
    stale.Kill(true);
    stale.SetLoops(2);
    // Coming this far is the check: the calls on the stale handle found no runtime to act on and
    // did nothing.
    SUCCEED();
}

TEST_F(Targets, TheDefaultHandleIsDead) {
    engine::Tween none;
    engine::Sequence nothing;
    EXPECT_FALSE(none.IsActive());
    none.Kill(true);
    // A dead sequence takes neither a dead part nor an interval, and adding to it does not bring
    // it to life.
    nothing.Append(none).AppendInterval(1.0f);
    EXPECT_FALSE(nothing.IsActive());
}

// Killed tweens leave gaps that each pass closes; the others keep their order and handles.
TEST_F(Targets, TweensLeftAfterKillsInBetweenKeepTheirOrderAndHandles) {
    std::vector<engine::Transform*> bodies;
    std::vector<engine::Tween> handles;
    std::vector<int> order;
    for (int i = 0; i < 300; ++i) {
        bodies.push_back(&Body());
        // The move covers 10 units in 10 s, so x equals the seconds a tween has run. i is captured
        // by value to keep each tween's own number.
        handles.push_back(MoveX(*bodies.back(), 10.0f, 10.0f).OnUpdate([&order, i] { order.push_back(i); }));
    }
    Quarters(1);
    // This kills 100 of the 300, spread over the whole range, so survivors move up by different
    // distances. 298 and 299 are not multiples of 3 and stay.
    for (int i = 0; i < 300; i += 3) handles[static_cast<size_t>(i)].Kill();
    Quarters(1);  // the pass frees the killed and moves the others up
    order.clear();
    // The pause goes through a handle made before the tween was moved. If the handle missed,
    // another number would be lacking from order.
    handles[298].Pause();
    Quarters(1);
    std::vector<int> expected;
    for (int i = 1; i < 300; ++i) {
        if (i % 3 != 0 && i != 298) expected.push_back(i);
    }
    EXPECT_EQ(order, expected);
    EXPECT_FALSE(handles[298].IsPlaying());
    EXPECT_TRUE(handles[299].IsPlaying());
    // Three frames ran while it was alive; the move within the pool cost it none.
    EXPECT_FLOAT_EQ(handles[299].Elapsed(), 0.75f);
    EXPECT_FLOAT_EQ(X(*bodies[298]), 0.5f) << "paused after two quarters";
    EXPECT_FLOAT_EQ(X(*bodies[299]), 0.75f);
    EXPECT_FLOAT_EQ(X(*bodies[3]), 0.25f) << "killed after one quarter";
}

// Slots freed by kills are handed out again, lowest last; a pass still goes by creation.
TEST_F(Targets, TweensInReusedSlotsAreAdvancedAfterTheTweensMadeBeforeThem) {
    std::vector<int> order;
    std::vector<engine::Tween> handles;
    auto make = [&](int name) {
        handles.push_back(MoveX(Body(), 10.0f, 10.0f).OnUpdate([&order, name] { order.push_back(name); }));
    };
    for (int name = 0; name < 6; ++name) make(name);
    handles[0].Kill();
    handles[2].Kill();
    Quarters(1);  // the pass frees both slots
    make(6);
    make(7);
    order.clear();
    Quarters(1);
    // Going by slot instead, with 7 in the slot of 0 and 6 in that of 2, the order would be 7, 1,
    // 6, 3, 4, 5.
    EXPECT_EQ(order, (std::vector<int>{1, 3, 4, 5, 6, 7}));
}

class Capacity : public TweenTest {};

TEST_F(Capacity, TheCapacityCallReservesPooledSlots) {
    engine::Tweens::SetTweensCapacity(3125, 50);
    // The tween pool has to hold the sequences as well as the tweens: 3125 + 50 = 3175.
    EXPECT_GE(tweens().tweenCapacity(), 3175);
    EXPECT_EQ(tweens().sequenceCapacity(), 50);
}

TEST_F(Capacity, MoreTweensThanTheCapacityStillWork) {
    engine::Tweens::SetTweensCapacity(10, 1);
    std::vector<engine::Transform*> bodies;
    for (int i = 0; i < 600; ++i) {
        bodies.push_back(&Body());
        MoveX(*bodies.back(), 2.0f, 0.5f);
    }
    for (int i = 0; i < 5; ++i)
        engine::Tweens::CreateSequence().Append(engine::DOScale(*bodies[i], 3.0f, 0.5f));
    // 600 moves and 5 sequences. The 5 scale tweens are parts of those sequences and are not
    // counted on their own.
    EXPECT_EQ(tweens().activeCount(), 605);
    Quarters(2);
    // The pointers and tweens made before the pool outgrew its 10 slots must work as well as the
    // later ones.
    for (auto* body : bodies) ASSERT_FLOAT_EQ(X(*body), 2.0f);
    EXPECT_FLOAT_EQ(bodies[4]->localScale().x, 3.0f);
    EXPECT_EQ(tweens().activeCount(), 0);
}

TEST_F(Capacity, FreedSlotsAreReusedRatherThanGrowingThePool) {
    auto& body = Body();
    engine::Tweens::SetTweensCapacity(100, 10);
    const int reserved = tweens().tweenCapacity();
    for (int round = 0; round < 20; ++round) {
        for (int i = 0; i < 50; ++i) MoveX(body, 1.0f, 0.25f);
        engine::Tweens::CreateSequence().Append(MoveX(body, 1.0f, 0.25f));
        // The first frame completes the round's tweens, and the second leaves time for their slots
        // to be freed before the next round.
        Quarters(2);
    }
    // A round uses 50 moves, one part and one sequence, which fits the reserve. Twenty rounds make
    // over a thousand, so slots that were not handed out again would force the pool to grow.
    EXPECT_EQ(tweens().tweenCapacity(), reserved);
}

}  // namespace
