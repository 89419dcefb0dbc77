/*
 * Checks components that keep an object in motion: drifting around a place, turning by random
 * angles, turning through a list of keys, and shrinking and growing. The drifts and turns form
 * chains in which the end of one tween starts the next, so the tests look at handovers, at there
 * being a single chain, and at what happens when the owner is disabled or destroyed midway. The
 * tweens act on transforms, and a transform can outlive the component that started its tween.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "foundation/animations/local_position_mixing.h"
#include "foundation/animations/random_rotation.h"
#include "foundation/animations/rotation_keys.h"
#include "foundation/animations/size_controller.h"
#include "tests/support/headless.h"

namespace {

using Animations::LocalPositionMixing;
using Animations::RandomRotation;
using Animations::RotationKey;
using Animations::RotationKeys;
using Animations::SizeController;

constexpr float kDt = 0.05f;
constexpr float kTolerance = 1e-3f;

class WobbleTest : public testsupport::HeadlessTest {
protected:
    void Run(float seconds) { StepSeconds(seconds, kDt); }
    // Set up while inactive, so that the first enable sees the bounds.
    LocalPositionMixing& Mixing(engine::Vector2 radius, engine::Vector2 time) {
        engine::GameObject& cell = Make("Cell");
        cell.SetActive(false);
        auto& mixing = cell.AddComponent<LocalPositionMixing>();
        mixing.radiusBounds = radius;
        mixing.timeBounds = time;
        cell.SetActive(true);
        return mixing;
    }
};

TEST_F(WobbleTest, PositionMixingDriftsWithinItsRadiusOnTheFlatOneDriftAfterAnother) {
    LocalPositionMixing& mixing = Mixing({0.5f, 1.0f}, {0.5f, 0.5f});
    // A copy of the handle, kept to tell the first drift from its successor. It reports inactive
    // once that drift has ended.
    engine::Tween first = mixing.Tween();
    ASSERT_TRUE(first.IsActive());
    Run(0.6f);
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(mixing.Tween().IsActive()) << "a drift that ends starts the next";
    EXPECT_NE(mixing.Tween(), first);
    // Forty samples over 4 s cover about eight drifts of half a second. The distance is measured
    // from the local origin, so wandering off from one end point to the next would soon exceed the
    // radius.
    for (int i = 0; i < 40; ++i) {
        Run(0.1f);
        const engine::Vector3 at = mixing.transform().localPosition();
        EXPECT_LE(std::hypot(at.x, at.y), 1.0f + kTolerance);
        EXPECT_EQ(at.z, 0.0f);
    }
}

TEST_F(WobbleTest, ASecondGoAnyWhereReplacesTheDriftInsteadOfStartingASecondChain) {
    LocalPositionMixing& mixing = Mixing({1.0f, 1.0f}, {1.0f, 1.0f});
    engine::Tween first = mixing.Tween();
    mixing.GoAnyWhere();
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(mixing.Tween().IsActive());
    // Kill returns how many tweens it ended on the transform. A count of 1 shows that the second
    // call replaced the drift and did not add to it.
    EXPECT_EQ(engine::Tweens::Kill(mixing.transform()), 1);
}

TEST_F(WobbleTest, PositionMixingStartsItsOneChainWhenFirstEnabled) {
    auto& mixing = Make("Cell").AddComponent<LocalPositionMixing>();
    EXPECT_TRUE(mixing.Tween().IsActive()) << "enabled at creation: the drift starts";
}

// Kept as the game has it: the kept drift stays, so enabling again does not restart it.
TEST_F(WobbleTest, DisablingPositionMixingEndsTheDriftOnItsTargetAndEnablingDoesNotRestartIt) {
    LocalPositionMixing& mixing = Mixing({1.0f, 1.0f}, {2.0f, 2.0f});
    engine::Tween drift = mixing.Tween();
    Run(0.5f);
    // The drift is only a quarter through its 2 s. Disabling completes it, which would normally
    // start the next one, so the completion has to notice that the component is disabled.
    mixing.SetEnabled(false);
    EXPECT_FALSE(drift.IsActive()) << "completed at once";
    EXPECT_FALSE(mixing.Tween().IsActive()) << "its completion starts no next drift";
    mixing.SetEnabled(true);
    Run(1.0f);
    EXPECT_FALSE(mixing.Tween().IsActive());
}

TEST_F(WobbleTest, APositionMixingThatIsDestroyedStartsNoFurtherDrift) {
    engine::GameObject& cell = Make("Cell");
    cell.AddComponent<LocalPositionMixing>().timeBounds = {0.2f, 0.2f};
    // Creation on an active object has already started a drift, so there is a tween to deal with.
    // The check asks the transform, because the component is gone by then.
    engine::Destroy(cell.GetComponent<LocalPositionMixing>());
    Run(1.0f);
    EXPECT_FALSE(engine::Tweens::IsTweening(cell.transform()));
}

TEST_F(WobbleTest, RandomRotationTurnsByAnAngleInItsBoundsAgainAndAgain) {
    auto& rotation = Make("Wheel").AddComponent<RandomRotation>();
    rotation.rotationBounds = {90.0f, 90.0f};
    rotation.timeBounds = {0.5f, 0.5f};
    Step(1, kDt);
    Run(0.5f);
    EXPECT_NEAR(rotation.transform().localRotation(), 90.0f, 3.0f);
    Run(2.0f);
    // Five turns of 90 degrees fit into 2.5 s. The angle adds up to 450 and is not wrapped at 360.
    EXPECT_NEAR(rotation.transform().localRotation(), 450.0f, 3.0f) << "one turn after another, no time lost";
}

TEST_F(WobbleTest, RandomRotationWithNoTimeTurnsOncePerFrameInsteadOfHanging) {
    auto& rotation = Make("Wheel").AddComponent<RandomRotation>();
    rotation.rotationBounds = {10.0f, 10.0f};
    rotation.timeBounds = {0.0f, 0.0f};
    // A turn without duration is over as soon as it starts. If its end started the next one in the
    // same update, the frame would never finish. Five frames may therefore add at most 5 × 10 = 50
    // degrees.
    Step(5, kDt);
    EXPECT_GT(rotation.transform().localRotation(), 0.0f);
    EXPECT_LE(rotation.transform().localRotation(), 50.0f + kTolerance);
}

TEST_F(WobbleTest, RotationKeysCycleThroughTheKeysForever) {
    auto& keys = Make("Keys").AddComponent<RotationKeys>();
    engine::GameObject& turned = Make("Turned");
    keys.target = &turned.transform();
    // The angles are relative turns, so a round adds 90 - 30 = 60 degrees and lasts 0.25 + 0.5 +
    // 0.25 + 0.25 = 1.25 s.
    keys.keys.resize(2);
    keys.keys[0].delay = 0.25f;
    keys.keys[0].angle = 90.0f;
    keys.keys[0].time = 0.5f;
    keys.keys[1].delay = 0.25f;
    keys.keys[1].angle = -30.0f;
    keys.keys[1].time = 0.25f;
    int completed = 0;
    keys.keys[1].OnComplete.AddListener([&completed] { ++completed; });
    Step(1, kDt);
    Run(0.95f);  // key 0 is done at 0.75 s; key 1 waits out its delay
    EXPECT_NEAR(turned.transform().localRotation(), 90.0f, kTolerance);
    EXPECT_EQ(keys.currentKeyID, 1);
    Run(0.4f);  // key 1 is done at 1.25 s; key 0 waits again
    EXPECT_NEAR(turned.transform().localRotation(), 60.0f, kTolerance);
    EXPECT_EQ(keys.currentKeyID, 0) << "after the last key, the first";
    // The time is now 3.85 s. Three rounds ended at 3.75 s, giving 3 × 60 = 180 degrees, and key 0
    // is still waiting until 4.0 s, so the angle rests while it is read.
    Run(2.5f);  // two more rounds
    EXPECT_EQ(completed, 3);
    EXPECT_NEAR(turned.transform().localRotation(), 180.0f, kTolerance);
}

TEST_F(WobbleTest, ARotationKeyTurnsAnyTransformAndTellsWhenDone) {
    RotationKey key;
    key.angle = 45.0f;
    key.time = 0.5f;
    int completed = 0;
    key.OnComplete.AddListener([&completed] { ++completed; });
    engine::GameObject& turned = Make("Turned");
    // A start angle other than zero shows that the key adds its turn: 10 + 45 = 55.
    turned.transform().SetLocalRotation(10.0f);
    key.Do(turned.transform());
    Run(0.6f);
    EXPECT_NEAR(turned.transform().localRotation(), 55.0f, kTolerance);
    EXPECT_EQ(completed, 1);
}

TEST_F(WobbleTest, RotationKeysThatAreGoneBeforeTheTurnEndsAreNotCalled) {
    engine::GameObject& turned = Make("Turned");
    {
        auto& keys = Make("Keys").AddComponent<RotationKeys>();
        keys.target = &turned.transform();
        keys.keys.resize(1);
        keys.keys[0].angle = 90.0f;
        keys.keys[0].time = 0.5f;
        Step(1, kDt);
        // The turn has started and belongs to the target's transform, so it runs on to 90 degrees
        // without its keys. Its completion must not reach back into the destroyed component.
        engine::Destroy(&keys.gameObject());
    }
    Run(1.0f);  // the turn completes after its keys were freed (a sanitised build would catch a use)
    EXPECT_NEAR(turned.transform().localRotation(), 90.0f, kTolerance);
}

TEST_F(WobbleTest, SizeControllerCollapsesToNothingAndGrowsBackToTheFirstFramesSize) {
    auto& size = Make("Body").AddComponent<SizeController>();
    size.transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    // The size to return to is taken on this frame, so the scale is set before it.
    Step(1, kDt);
    size.Collapse(0.5f);
    Run(0.25f);
    EXPECT_GT(size.transform().localScale().x, 0.0f);
    EXPECT_LT(size.transform().localScale().x, 2.0f);
    Run(0.3f);
    EXPECT_NEAR(size.transform().localScale().x, 0.0f, kTolerance);
    size.UnCollapse(0.5f);
    Run(0.6f);
    EXPECT_NEAR(size.transform().localScale().x, 2.0f, kTolerance);
    EXPECT_NEAR(size.transform().localScale().z, 1.0f, kTolerance);
}

TEST_F(WobbleTest, SizeControllerCalledBeforeItsFirstFrameStillKnowsTheSize) {
    auto& size = Make("Body").AddComponent<SizeController>();
    size.transform().SetLocalScale({3.0f, 3.0f, 1.0f});
    // No frame has run yet, so the call itself must note the size first. If that waited for the
    // first frame, the collapsed scale would be taken as the full size and growing back would lead
    // to nothing.
    size.Collapse(0.0f);
    Step(2, kDt);
    size.UnCollapse(0.0f);
    Step(1, kDt);
    EXPECT_NEAR(size.transform().localScale().x, 3.0f, kTolerance);
}

}  // namespace
