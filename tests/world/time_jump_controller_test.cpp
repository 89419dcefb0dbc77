/*
 * Checks the slow motion that follows heavy or killing blows. A blow sets a target time scale and
 * starts a jump, during which the scale eases toward that target; a normalization phase then eases
 * it back, and the state returns to none. The phases are timed in game time, which the scale
 * itself slows, and the physics step is kept at 0.02 times the scale. The first fixture drives a
 * lone controller directly, while the second ties one to a real player and checks which damage
 * events reach it. Time scale and physics step are global, so several tests look at what a
 * controller leaves behind.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/time/time.h"
#include "tests/microbe/microbe_fixture.h"
#include "world/time_jump_controller.h"

namespace {

using engine::Time;
using State = Zorv::UI::Controller::TimeJumpState;

class TimeJump : public microbetest::MicrobeTest {
protected:
    void SetUp() override { controller = &Make("Controller").AddComponent<Zorv::UI::Controller>(); }

    // Frames until the controller leaves the state; the game time they took.
    float GameTimeIn(State state, int limit = 10000) {
        const float start = Time::time();
        // The limit is high because game time creeps when the scale is low. A phase that fails to
        // end stops the loop there, and the caller's check on the state then fails.
        for (int i = 0; i < limit && controller->timeJumpState == state; ++i) Step();
        return Time::time() - start;
    }

    Zorv::UI::Controller* controller = nullptr;
};

// Here rest is the HP left after the blow, so dmg + rest is what the victim had before it: 80 with
// 20 left took 0.8 of 100.
struct Hit {
    float dmg;
    float rest;
    std::optional<float> aimed;  // none: no slow motion
};

TEST_F(TimeJump, AHeavyOrKillingBlowAimsAtASlowerTimeScale) {
    // A blow that takes more than three quarters aims at 1 minus its share, and one that leaves 0
    // HP or less aims at 0.5 whatever its size. For 1000 with 0.001 left, 1 minus the share is
    // about 0.000001, so the lower limit applies.
    const std::vector<Hit> hits = {
        {80.0f, 20.0f, 0.2f},    // four fifths of the HP: 1 - 0.8
        {70.0f, 30.0f, {}},      // 0.7 is not heavy
        {75.0f, 25.0f, {}},      // exactly three quarters is not more than them
        {90.0f, 10.0f, 0.1f},    //
        {10.0f, 0.0f, 0.5f},     // a kill, whatever its size
        {1000.0f, -3.0f, 0.5f},  //
        {1000.0f, 0.001f, Zorv::UI::Controller::kLowestTimeScale},  // never 0
    };
    for (const Hit& hit : hits) {
        // A jump from the previous row would otherwise still be running and hide a blow that
        // should have changed nothing.
        controller->timeJumpState = State::None;
        controller->jumpTimeScale = 1.0f;
        controller->OnDamaged(nullptr, hit.dmg, hit.rest);
        if (hit.aimed) {
            EXPECT_EQ(controller->timeJumpState, State::Jump) << hit.dmg << " with " << hit.rest << " left";
            EXPECT_NEAR(controller->jumpTimeScale, *hit.aimed, 1e-5f) << hit.dmg << " with " << hit.rest;
            EXPECT_FLOAT_EQ(controller->timer, 0.25f);
        } else {
            EXPECT_EQ(controller->timeJumpState, State::None) << hit.dmg << " with " << hit.rest << " left";
        }
    }
}

TEST_F(TimeJump, EachPhaseLastsAQuarterSecondOfGameTimeThenTimeIsNormalAgain) {
    controller->OnDamaged(nullptr, 10.0f, 0.0f);
    const float jump = GameTimeIn(State::Jump);
    // A phase ends on a whole frame, so the measured time may run slightly past a quarter of a
    // second.
    EXPECT_NEAR(jump, 0.25f, 0.02f) << "counted in game time, which the slow motion slows";
    EXPECT_EQ(controller->timeJumpState, State::Normalization);
    const float normalization = GameTimeIn(State::Normalization);
    EXPECT_NEAR(normalization, 0.25f, 0.02f);
    EXPECT_EQ(controller->timeJumpState, State::None);
    EXPECT_GT(Time::timeScale(), 0.9f);
    EXPECT_LT(Time::timeScale(), 1.0f) << "the ease back ends where it stands, it is not snapped to 1";
}

TEST_F(TimeJump, TheTimeScaleEasesTowardItsTargetAndThePhysicsStepFollows) {
    controller->TimeJump(0.5f);
    float previous = Time::timeScale();
    for (int i = 0; i < 5; ++i) {
        // Taken before the step because the frame's game time is scaled by the value in force when
        // it starts, not by the one it ends with.
        const float dt = testsupport::kFrame * Time::timeScale();
        Step();
        // Each frame covers the share dt * 16 of the remaining gap. With a dt of 0.0125, for
        // example, the share is 0.2, and a scale of 1 heading for 0.5 becomes 0.9.
        const float expected = previous + (0.5f - previous) * dt * 16.0f;
        EXPECT_NEAR(Time::timeScale(), expected, 1e-4f) << "frame " << i;
        EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), Time::timeScale() * 0.02f) << "frame " << i;
        previous = Time::timeScale();
    }
    StepSeconds(0.2f);
    // More than a quarter second may have been stepped by now, but less game time has passed, so
    // the jump is still on.
    ASSERT_EQ(controller->timeJumpState, State::Jump);
    EXPECT_NEAR(Time::timeScale(), 0.5f, 0.03f);
}

TEST_F(TimeJump, OutsideAJumpTheStepStillFollowsTheScale) {
    // Changed from outside the controller, which must still pull the physics step along on its
    // next frame.
    Time::SetTimeScale(0.5f);
    Step();
    EXPECT_EQ(controller->timeJumpState, State::None);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.01f) << "half the time, half the step";
}

TEST_F(TimeJump, ALongFrameLandsOnTheTargetAtOnce) {
    controller->TimeJump(0.2f);
    // Without the cap the scale would overshoot to 1 - 0.8 * 1.6 = -0.28, below zero.
    Step(1, 0.1f);  // a factor of 1.6, held to 1
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.004f);
}

TEST_F(TimeJump, ASliverOfHPLeftSlowsTimeButNeverStopsIt) {
    // The target would come out near 0.0000001. At a scale of 0 game time would stand still and
    // the phase timer, which counts game time, could never run out; the lower limit keeps it
    // moving.
    controller->OnDamaged(nullptr, 1000.0f, 0.0001f);
    Step(1, 0.1f);
    EXPECT_GT(Time::timeScale(), 0.0f);
    EXPECT_GT(Time::fixedDeltaTime(), 0.0f);
    GameTimeIn(State::Jump);
    GameTimeIn(State::Normalization);
    EXPECT_EQ(controller->timeJumpState, State::None) << "the phases end: the game goes on";
}

TEST_F(TimeJump, SetTimeScaleReturnsToNormalFromAnyPhase) {
    for (State phase : {State::Jump, State::Normalization, State::None}) {
        controller->TimeJump(0.3f);
        // Stops well inside the jump. The two lines below then walk on through the phases until
        // the wanted one is reached.
        StepSeconds(0.1f);
        if (phase != State::Jump) GameTimeIn(State::Jump);
        if (phase == State::None) GameTimeIn(State::Normalization);
        ASSERT_EQ(controller->timeJumpState, phase);
        controller->SetTimeScale(1.0f);
        EXPECT_EQ(controller->timeJumpState, State::None);
        // Checked exactly, because the ease back stops just short of 1 on its own; after the
        // phases have run out only the explicit call brings the scale to 1.
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
        EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    }
}

TEST_F(TimeJump, AHitMidPhaseRestartsTheJumpFromTheCurrentScale) {
    controller->TimeJump(0.2f);
    GameTimeIn(State::Jump);
    // Leaves the scale on its way up between 0.2 and 1, so the new target of 0.1 lies below it and
    // turns the movement round.
    StepSeconds(0.05f);
    ASSERT_EQ(controller->timeJumpState, State::Normalization);
    const float current = Time::timeScale();
    controller->OnDamaged(nullptr, 90.0f, 10.0f);
    EXPECT_EQ(controller->timeJumpState, State::Jump);
    EXPECT_FLOAT_EQ(controller->timer, 0.25f);
    EXPECT_FLOAT_EQ(Time::timeScale(), current) << "no jump of the scale itself";
    Step();
    EXPECT_LT(Time::timeScale(), current) << "it heads for the new 0.1 from where it stood";
}

TEST_F(TimeJump, LeavingTheSceneMidJumpLeavesNormalTime) {
    controller->TimeJump(0.2f);
    StepSeconds(0.1f);
    // The time scale outlives the controller. Without a reset on destruction the next scene would
    // run in slow motion with nothing left to end it.
    engine::Destroy(&controller->gameObject());
    Step();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

// The player's hits, given and taken, once its body is built.
class PlayerHits : public microbetest::MicrobeTest {
protected:
    void SetUp() override {
        player = &MakeMicrobe("Player");
        // The 2 gives the jaws two damage dealers, so a test can tell whether the controller
        // listens to more than the first.
        Attach(*player, ItemTemplate("Jaws", 2), 0);
        stranger = &MakeMicrobe("Stranger");
        Attach(*stranger, ItemTemplate("Spike"), 0);
        engine::GameObject& object = Make("Controller");
        // The component is added while the object is off and the player is set before it goes on,
        // so the controller has its player when it first becomes active.
        object.SetActive(false);
        controller = &object.AddComponent<Zorv::UI::Controller>();
        controller->player = player;
        object.SetActive(true);
    }
    Zorv::Mechanics::Damagable& Dealer(Zorv::Microbes::Microbe& microbe, size_t i = 0) {
        return *microbe.attachedItems[0]->damagables[i];
    }
    void BuildBodies() {
        // Raises by hand the event that tells listeners the body is ready, with a null skin.
        player->OnSkinInitialized.Invoke(player, nullptr);
        Step();
    }

    Zorv::Microbes::Microbe* player = nullptr;
    Zorv::Microbes::Microbe* stranger = nullptr;
    Zorv::UI::Controller* controller = nullptr;
};

TEST_F(PlayerHits, BlowsByTheItemsAndOnThePlayerSlowTimeOnceTheBodyIsBuilt) {
    Step();
    // A blow heavy enough to slow time, had the controller been listening to the item yet.
    Dealer(*player).OnDamaged.Invoke(nullptr, 80.0f, 20.0f);
    EXPECT_EQ(controller->timeJumpState, State::None) << "not watching before the body is built";
    BuildBodies();
    Dealer(*player, 1).OnDamaged.Invoke(nullptr, 80.0f, 20.0f);
    EXPECT_EQ(controller->timeJumpState, State::Jump) << "a heavy blow by the player's second dealer";
    EXPECT_FLOAT_EQ(controller->jumpTimeScale, 0.2f);
    // Puts the state back to none, so the next check can't be met by a jump left from the blow
    // before.
    controller->SetTimeScale(1.0f);
    Dealer(*player).OnDamaged.Invoke(nullptr, 5.0f, 0.0f);
    EXPECT_FLOAT_EQ(controller->jumpTimeScale, 0.5f) << "a kill by the player";
    controller->SetTimeScale(1.0f);
    Health(*player).Damage(80.0f);
    EXPECT_EQ(controller->timeJumpState, State::Jump) << "the player took 80 of its 100 HP";
    EXPECT_NEAR(controller->jumpTimeScale, 0.2f, 1e-5f);
    controller->SetTimeScale(1.0f);
    // A killing blow dealt by the stranger and a fatal one taken by it: either would start a jump
    // if it involved the player.
    Dealer(*stranger).OnDamaged.Invoke(nullptr, 80.0f, 0.0f);
    Health(*stranger).Damage(200.0f);
    EXPECT_EQ(controller->timeJumpState, State::None) << "blows between others change nothing";
}

TEST_F(PlayerHits, ADestroyedControllerStopsListening) {
    const size_t others = Health(*player).OnDamaged.GetListenerCount();
    // Already includes the controller, which waits for the body from the moment it is active. The
    // count in others was taken before it listened for damage, so after destruction one must fall
    // by one and the other return to its old value.
    const size_t waiting = player->OnSkinInitialized.GetListenerCount();
    BuildBodies();
    ASSERT_EQ(Health(*player).OnDamaged.GetListenerCount(), others + 1);
    engine::Destroy(&controller->gameObject());
    Step();
    EXPECT_EQ(Health(*player).OnDamaged.GetListenerCount(), others);
    EXPECT_EQ(Dealer(*player).OnDamaged.GetListenerCount(), 0u);
    EXPECT_EQ(player->OnSkinInitialized.GetListenerCount(), waiting - 1);
}

TEST_F(PlayerHits, ARebuiltBodyIsWatchedOnce) {
    const size_t others = Health(*player).OnDamaged.GetListenerCount();
    BuildBodies();
    // The second build must replace the earlier listeners, not add to them; otherwise a single
    // blow would be handled twice.
    BuildBodies();
    EXPECT_EQ(Health(*player).OnDamaged.GetListenerCount(), others + 1);
    EXPECT_EQ(Dealer(*player).OnDamaged.GetListenerCount(), 1u);
}

}  // namespace
