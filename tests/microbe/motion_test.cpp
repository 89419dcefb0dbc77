/*
 * Checks how a soft body is steered, braked and animated: Move turns it and sets its level and
 * mode, fixed steps apply push and brake, and the bones breathe at a tempo taken from the thrust.
 * Body builds the shape, stores it for the other helpers and records the four signals as text.
 * Expectations are worked out by hand from a step of 0.02 s, a speed of 5 and a stabilization of
 * 5. Tests of the breathing call Init first, since that starts the loops they measure. Later parts
 * cover the bone ring, the closest bone, memory layout, squash, collapse and punch.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/soft_body.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/tween/transform_tweens.h"
#include "microbe/bone_2d.h"
#include "microbe/motion.h"
#include "tests/foundation/scripted_draws.h"
#include "tests/support/headless.h"

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float kStep = 0.02f;  // one frame of this length is one fixed step
constexpr float kDeg = engine::Mathf::Deg2Rad;

// Body has to be called before Rigidbody or Side, which both go through the pointer it stores. The
// signals vector collects names in the order they are raised, so one comparison covers order and
// repeats.
class MotionTest : public testsupport::HeadlessTest {
protected:
    // The listeners are added after the body is built, so a test sees the signals raised from here
    // on. The shape decides the number of side bones and the radius.
    MicrobeMotion& Body(content::SoftBodyShape shape = {}) {
        motion_ = &content::BuildSoftBody(Make("Microbe"), shape);
        motion_->OnIdle.AddListener([this] { signals.push_back("Idle"); });
        motion_->OnMove.AddListener([this] { signals.push_back("Move"); });
        motion_->OnBreak.AddListener([this] { signals.push_back("Break"); });
        motion_->OnJerk.AddListener([this] { signals.push_back("Jerk"); });
        return *motion_;
    }
    engine::Rigidbody2D& Rigidbody() { return *motion_->GetComponent<engine::Rigidbody2D>(); }
    // Each counted step is one frame as long as one fixed step, so the expected velocities can be
    // worked out per step.
    void FixedSteps(int count) { Step(count, kStep); }
    // Bone i of the ring (bone 0 of the list is the root bone).
    Bone& Side(int i) { return *motion_->bones[static_cast<size_t>(i) + 1]; }

    std::vector<std::string> signals;

private:
    MicrobeMotion* motion_ = nullptr;
};

// The smallest input there is: no direction, no level and no earlier move to coast on. It guards
// against a zero vector being turned into an angle or a push.
TEST_F(MotionTest, FirstCoastOnANewBodyStaysIdleWithoutTurnOrForce) {
    MicrobeMotion& motion = Body();
    motion.Move(Vector3::zero(), 0.0f);
    FixedSteps(1);
    EXPECT_EQ(motion.MotionMode(), MotionMode::Idle);
    EXPECT_TRUE(signals.empty()) << "the mode was already Idle";
    EXPECT_FLOAT_EQ(motion.LastLevel(), 0.0f);
    EXPECT_NEAR(motion.transform().rotation(), 0.0f, 1e-5f) << "a zero direction must not turn the body";
    EXPECT_NEAR(Rigidbody().velocity().magnitude(), 0.0f, 1e-6f) << "a zero direction must not push the body";
}

TEST_F(MotionTest, SteeringTurnsAShareOfTheAngleAndPushesAlongTheNewFacing) {
    MicrobeMotion& motion = Body();
    motion.Move(Vector3::up(), 1.0f);
    // Mode, signal and turn are checked before a step is run, because Move sets them at once; the
    // push has to wait for the fixed step.
    EXPECT_EQ(motion.MotionMode(), MotionMode::Move);
    EXPECT_EQ(signals, std::vector<std::string>{"Move"});
    // dt x understeer = 0.1 of the 90 degrees to the direction.
    EXPECT_NEAR(motion.transform().rotation(), 9.0f, 1e-4f);
    FixedSteps(1);
    // Only the part of the direction along the facing pushes, times speed + stabilization.
    Vector2 facing{std::cos(9.0f * kDeg), std::sin(9.0f * kDeg)};
    // In numbers, sin 9 degrees is about 0.1564, and times 10 x 0.02 that gives 0.0313 along the
    // facing: about 0.0309 in x and 0.0049 in y.
    Vector2 expected = facing * (std::sin(9.0f * kDeg) * 10.0f * kStep);
    EXPECT_NEAR(Rigidbody().velocity().x, expected.x, 1e-5f);
    EXPECT_NEAR(Rigidbody().velocity().y, expected.y, 1e-5f);
}

TEST_F(MotionTest, SteadySteeringTurnsTheBodyToTheDirectionAndKeepsItUnderTheSpeed) {
    MicrobeMotion& motion = Body();
    // Each Move closes a tenth of the angle that is left, so after 150 of them 90 x 0.9^150
    // degrees remain, far below the tolerance. Three seconds of pushing also bring the body up to
    // its cap.
    for (int i = 0; i < 150; ++i) {
        motion.Move(Vector3::up(), 1.0f);
        FixedSteps(1);
    }
    EXPECT_NEAR(motion.transform().rotation(), 90.0f, 0.1f);
    EXPECT_GT(Rigidbody().velocity().y, 4.0f) << "the body should be swimming up";
    // The cap applies before the step's push, so the push of one step is all it can exceed by.
    EXPECT_LE(Rigidbody().velocity().magnitude(), 5.0f + 10.0f * kStep + 1e-4f);
    EXPECT_EQ(signals, std::vector<std::string>{"Move"}) << "steering again must not re-announce the mode";
}

// No fixed step is run, so the damping must be written to the velocity inside Move: 4 x (1 - 0.05)
// = 3.8. For the same reason x is still zero, as the push has not been applied yet.
TEST_F(MotionTest, SidewaysDriftIsDampedByItsAngleToTheThrust) {
    MicrobeMotion& motion = Body();
    Rigidbody().SetVelocity({0.0f, 4.0f});
    motion.Move(Vector3::right(), 1.0f);
    // k = dt x 90 / 180 x stabilization = 0.05, read before the step adds the push.
    EXPECT_NEAR(Rigidbody().velocity().y, 3.8f, 1e-5f);
    EXPECT_NEAR(Rigidbody().velocity().x, 0.0f, 1e-6f);
}

// The counterpart of the sideways case: the angle between drift and thrust is zero, so the damping
// share is zero as well. The velocity of 4 stays below the cap of 5, so the clamp does not touch
// it either.
TEST_F(MotionTest, DriftAlongTheThrustIsNotDamped) {
    MicrobeMotion& motion = Body();
    Rigidbody().SetVelocity({4.0f, 0.0f});
    motion.Move(Vector3::right(), 1.0f);
    EXPECT_NEAR(Rigidbody().velocity().x, 4.0f, 1e-5f);
}

// The cap is the base speed of 5 times the multiplier, so a multiplier of 0.5 gives 2.5.
struct CapCase {
    const char* name;
    float speedMultiplier;
    float cap;
};

class SpeedCap : public MotionTest, public ::testing::WithParamInterface<CapCase> {};

TEST_P(SpeedCap, VelocityIsClampedToTheSpeedValue) {
    MicrobeMotion& motion = Body();
    motion.speed.SetMultiplier(GetParam().speedMultiplier);
    // This lies above every cap in the table, the highest being 10, so the clamp has to act in
    // each case.
    Rigidbody().SetVelocity({20.0f, 0.0f});
    motion.Move(Vector3::right(), 1.0f);
    // Read before the step, so the clamp must happen in Move itself.
    EXPECT_NEAR(Rigidbody().velocity().magnitude(), GetParam().cap, 1e-4f);
    FixedSteps(1);
    // The push is the speed value plus the stabilization of 5, over one step. Doubled gives (10 +
    // 5) x 0.02 = 0.3 and a velocity of 10.3; Stopped still gets 0.1 from the stabilization alone.
    float push = (GetParam().cap + 5.0f) * kStep;
    EXPECT_NEAR(Rigidbody().velocity().x, GetParam().cap + push, 1e-4f)
        << "the step's push comes on top of the cap";
}

INSTANTIATE_TEST_SUITE_P(Multipliers, SpeedCap,
                         ::testing::Values(CapCase{"Base", 1.0f, 5.0f}, CapCase{"Doubled", 2.0f, 10.0f},
                                           CapCase{"Halved", 0.5f, 2.5f}, CapCase{"Stopped", 0.0f, 0.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

// The overload without a direction uses the facing as its direction, so there is no angle to turn
// and the whole level becomes push: 0.5 x 10 x 0.02 = 0.1, upwards because the body was turned to
// 90 degrees.
TEST_F(MotionTest, MoveWithLevelOnlyPushesAlongTheCurrentFacing) {
    MicrobeMotion& motion = Body();
    motion.transform().SetRotation(90.0f);
    motion.Move(0.5f);
    FixedSteps(1);
    EXPECT_NEAR(motion.transform().rotation(), 90.0f, 1e-3f);
    EXPECT_NEAR(Rigidbody().velocity().y, 0.5f * 10.0f * kStep, 1e-5f);
    EXPECT_NEAR(Rigidbody().velocity().x, 0.0f, 1e-5f);
}

TEST_F(MotionTest, JerkMovesAlongTheFacingWithItsPowerAndAnnouncesIt) {
    MicrobeMotion& motion = Body();
    motion.Jerk(0.8f);
    EXPECT_FLOAT_EQ(motion.LastLevel(), 0.8f);
    // Jerk goes through Move, so the mode signal comes first and its own signal after it.
    EXPECT_EQ(signals, (std::vector<std::string>{"Move", "Jerk"}));
    FixedSteps(1);
    EXPECT_NEAR(Rigidbody().velocity().x, 0.8f * 10.0f * kStep, 1e-5f);
}

struct CoastCase {
    int coastSteps;
    MotionMode mode;
};

class Coasting : public MotionTest, public ::testing::WithParamInterface<CoastCase> {};

// Every coasting Move takes off two steps' share of the level, 1 - 2 x 0.02 = 0.96. No frame is
// stepped in between, so the decay counts calls. Once the level falls below 0.1 the mode goes from
// Break to Idle.
TEST_P(Coasting, LevelDecaysByTwoStepsShareAndTheModeFollowsIt) {
    MicrobeMotion& motion = Body();
    motion.Move(Vector3::right(), 1.0f);
    for (int i = 0; i < GetParam().coastSteps; ++i) motion.Move(Vector3::zero(), 0.0f);
    EXPECT_NEAR(motion.LastLevel(), std::pow(0.96f, static_cast<float>(GetParam().coastSteps)), 1e-5f);
    EXPECT_EQ(motion.MotionMode(), GetParam().mode);
    EXPECT_NEAR(motion.lastDirection.x, 1.0f, 1e-6f) << "coasting keeps the last direction";
}

// 0.96^56 is just above 0.1, 0.96^57 just below.
INSTANTIATE_TEST_SUITE_P(Steps, Coasting,
                         ::testing::Values(CoastCase{1, MotionMode::Break}, CoastCase{56, MotionMode::Break},
                                           CoastCase{57, MotionMode::Idle}, CoastCase{200, MotionMode::Idle}),
                         [](const auto& p) { return "After" + std::to_string(p.param.coastSteps); });

TEST_F(MotionTest, CoastingAnnouncesBreakOnceThenIdleOnce) {
    MicrobeMotion& motion = Body();
    motion.Move(Vector3::right(), 1.0f);
    // Idle is reached at the 57th call; the calls after it must stay silent.
    for (int i = 0; i < 80; ++i) motion.Move(Vector3::zero(), 0.0f);
    EXPECT_EQ(signals, (std::vector<std::string>{"Move", "Break", "Idle"}));
}

TEST_F(MotionTest, CoastingKeepsPushingAlongTheLastDirectionWhileTheBrakeHolds) {
    MicrobeMotion& motion = Body();
    motion.Move(Vector3::right(), 1.0f);
    // The mode is Move during this step, so nothing brakes and the velocity is the plain push, 10
    // x 0.02 = 0.2.
    FixedSteps(1);
    ASSERT_NEAR(Rigidbody().velocity().x, 0.2f, 1e-5f);
    // Level 0.96 pushes 9.6 while the brake pulls 5 x 0.2.
    motion.Move(Vector3::zero(), 0.0f);
    FixedSteps(1);
    // That is 0.2 + 0.02 x 8.6 = 0.372, the starting velocity of the next step.
    EXPECT_NEAR(Rigidbody().velocity().x, 0.2f + kStep * (9.6f - 1.0f), 1e-5f);
    motion.Move(Vector3::zero(), 0.0f);
    FixedSteps(1);
    // The level is now 0.96 x 0.96 = 0.9216, so 9.216 pushes against a brake of 1.86 and the
    // velocity rises to about 0.519.
    EXPECT_NEAR(Rigidbody().velocity().x, 0.372f + kStep * (9.216f - 0.372f * 5.0f), 1e-5f);
}

// The expected velocity starts from 3: braking takes 3 x 5 x 0.02 = 0.3 and leaves 2.7, while in
// Move the 3 stays as it is.
struct BrakeCase {
    const char* name;
    MotionMode mode;
    float velocityAfterStep;
};

class Braking : public MotionTest, public ::testing::WithParamInterface<BrakeCase> {};

TEST_P(Braking, EveryFixedStepOutsideMoveBrakesByVelocityTimesStabilization) {
    MicrobeMotion& motion = Body();
    // The mode is set directly and Move is never called, so there is no push and the change in
    // velocity comes from the fixed step's brake alone.
    motion.SetMotionMode(GetParam().mode);
    Rigidbody().SetVelocity({3.0f, 0.0f});
    FixedSteps(1);
    EXPECT_NEAR(Rigidbody().velocity().x, GetParam().velocityAfterStep, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Modes, Braking,
                         ::testing::Values(BrakeCase{"Idle", MotionMode::Idle, 2.7f},
                                           BrakeCase{"Break", MotionMode::Break, 2.7f},
                                           BrakeCase{"Move", MotionMode::Move, 3.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(MotionTest, AnIdleBodyComesToRest) {
    Body();
    Rigidbody().SetVelocity({3.0f, -2.0f});
    // A brake of 5 over 0.02 s leaves nine tenths of the velocity per step, so after 150 steps
    // practically nothing of the initial 3.6 is left.
    FixedSteps(150);
    EXPECT_LT(Rigidbody().velocity().magnitude(), 0.01f);
}

TEST_F(MotionTest, DisabledMovingChangesNeitherModeNorLastStepNorTheBody) {
    MicrobeMotion& motion = Body();
    // Gives the body a mode, a direction and a turn that differ from their starting values, so
    // that a later change or a reset would both show.
    motion.Move(Vector3::up(), 1.0f);
    float rotation = motion.transform().rotation();
    Vector2 velocity = Rigidbody().velocity();
    signals.clear();
    motion.SetDisableMoving(true);
    motion.Move(Vector3::right() * -1.0f, 0.5f);
    motion.Move(Vector3::zero(), 0.0f);
    // Jerk writes the level and raises its signal itself, outside the part that is switched off;
    // that is why 0.3 and one "Jerk" are expected while mode, direction and body stay put.
    motion.Jerk(0.3f);
    EXPECT_EQ(motion.MotionMode(), MotionMode::Move);
    EXPECT_FLOAT_EQ(motion.LastLevel(), 0.3f) << "only Jerk's own write of the level may land";
    EXPECT_EQ(motion.lastDirection, Vector3::up());
    EXPECT_FLOAT_EQ(motion.transform().rotation(), rotation);
    EXPECT_EQ(Rigidbody().velocity(), velocity);
    EXPECT_EQ(signals, std::vector<std::string>{"Jerk"});
}

TEST_F(MotionTest, SettingTheModeItHasRaisesNothingAndANewModeRaisesItsSignal) {
    MicrobeMotion& motion = Body();
    // A new body is already Idle, so this is a repeat from the first call on.
    motion.SetMotionMode(MotionMode::Idle);
    EXPECT_TRUE(signals.empty());
    motion.SetMotionMode(MotionMode::Break);
    motion.SetMotionMode(MotionMode::Break);
    motion.SetMotionMode(MotionMode::Move);
    motion.SetMotionMode(MotionMode::Idle);
    EXPECT_EQ(signals, (std::vector<std::string>{"Break", "Move", "Idle"}));
}

// Move has to find the missing body before it changes anything, so mode and rotation both keep
// their starting values.
TEST_F(MotionTest, MoveWithoutARigidBodyDoesNothing) {
    auto& motion = Make("Bodiless").AddComponent<MicrobeMotion>();
    motion.Move(Vector3::up(), 1.0f);
    EXPECT_EQ(motion.MotionMode(), MotionMode::Idle);
    EXPECT_FLOAT_EQ(motion.transform().rotation(), 0.0f);
}

TEST_F(MotionTest, SideBonesFormAClosedRingInListOrderWithoutTheRoot) {
    MicrobeMotion& motion = Body({.sideBones = 5});
    for (int i = 0; i < 5; ++i) {
        // Adding 4 modulo 5 steps back by one and wraps round: the left neighbour of side bone 0
        // is side bone 4.
        EXPECT_EQ(Side(i).LeftNeighbor().get(), &Side((i + 4) % 5)) << "left of side bone " << i;
        EXPECT_EQ(Side(i).RightNeighbor().get(), &Side((i + 1) % 5)) << "right of side bone " << i;
    }
    EXPECT_EQ(motion.bones[0]->LeftNeighbor(), nullptr) << "the root bone is not in the ring";
}

// Neighbours are set from one side, and the setter has to write the other bone's link too. The
// second call makes a ring of two, in which each bone is the other's neighbour on both sides.
TEST_F(MotionTest, SettingANeighbourAlsoSetsTheReverseLink) {
    auto a = std::make_shared<Bone>();
    auto b = std::make_shared<Bone>();
    a->SetLeftNeighbor(b);
    EXPECT_EQ(b->RightNeighbor(), a);
    b->SetLeftNeighbor(a);
    EXPECT_EQ(a->RightNeighbor(), b);
}

// The tempo pass reads each bone's Bone2D reference and tween every step; a bone that
// spreads them over two cache lines costs the pass a memory load per bone.
TEST_F(MotionTest, EveryBuiltBoneKeepsItsBone2DAndTweenInOneCacheLine) {
    MicrobeMotion& motion = Body({.sideBones = 8});
    // Two addresses lie in the same 64-byte line when their quotients are equal.
    const auto line = [](const void* address) { return reinterpret_cast<std::uintptr_t>(address) / 64; };
    for (const auto& bone : motion.bones) {
        // Takes the address of the tween's last byte, one before the end of the object. Comparing
        // the first byte would miss a tween that begins in the right line and runs over into the
        // next.
        const std::byte* tweenEnd = reinterpret_cast<const std::byte*>(&bone->tween + 1) - 1;
        EXPECT_EQ(line(&bone->bone2D), line(tweenEnd)) << "bone at " << bone.get();
    }
}

TEST_F(MotionTest, WhatAStepReadsOfTheMotionLiesInItsFirstSixCacheLines) {
    MicrobeMotion& motion = Body({.sideBones = 4});
    // Measures from the start of the component, so the result depends on the member order and on
    // the sizes of what precedes a field. Moving or adding members in the motion can push a field
    // past the limit.
    const auto offset = [&motion](const void* field) {
        return reinterpret_cast<const std::byte*>(field) - reinterpret_cast<const std::byte*>(&motion);
    };
    const std::pair<const char*, const void*> fields[] = {
        {"bones", &motion.bones},
        {"lastDirection", &motion.lastDirection},
        {"disableMoving", &motion.disableMoving},
        {"speed", &motion.speed.value},
        {"understeer", &motion.understeer.value},
        {"stabilization", &motion.stabilization.value},
    };
    // Six lines of 64 bytes make 384. The check looks at where a field begins, not at where it
    // ends.
    for (const auto& [name, field] : fields) EXPECT_LT(offset(field), 6 * 64) << name;
}

TEST_F(MotionTest, ABodyWithoutSideBonesWakesWithoutARing) {
    MicrobeMotion& motion = Body({.sideBones = 0});
    // The root bone still counts, so the list has one entry and the ring has none.
    ASSERT_EQ(motion.bones.size(), 1u);
    EXPECT_EQ(motion.bones[0]->RightNeighbor(), nullptr);
}

// With four side bones they stand 90 degrees apart, so at a radius of 2 side bone 1 starts at (0,
// 2) and side bone 2 at (-2, 0).
TEST_F(MotionTest, BonesRememberTheirCreationPose) {
    MicrobeMotion& motion = Body({.sideBones = 4, .radius = 2.0f});
    EXPECT_EQ(motion.bones[0]->defaultBoneOffset, Vector3::zero());
    EXPECT_NEAR(Side(1).defaultBoneOffset.y, 2.0f, 1e-5f);
    EXPECT_NEAR(Side(2).defaultBoneOffset.x, -2.0f, 1e-5f);
}

TEST_F(MotionTest, ClosestBoneIsTheNearestInThePlane) {
    MicrobeMotion& motion = Body({.sideBones = 4});
    motion.transform().SetPosition({10.0f, 0.0f, 0.0f});
    float distance = 0.0f;
    // Bones sit near (11, 0), (10, 1), (9, 0) and (10, -1); z does not count.
    EXPECT_EQ(motion.GetClosestBone({12.0f, 0.2f, 50.0f}, distance).get(), &Side(0));
    // From (12, 0.2) to (11, 0) is 1 across and 0.2 up, so the distance is the root of 1.04. Had
    // the z of 50 counted, it would be about 50.
    EXPECT_NEAR(distance, std::sqrt(1.04f), 1e-5f);
    EXPECT_EQ(motion.GetClosestBone({9.8f, -1.5f, 0.0f}, distance).get(), &Side(3));
    EXPECT_EQ(motion.GetClosestBone({10.0f, 0.1f, 0.0f}, distance).get(), motion.bones[0].get())
        << "the root bone is a bone too";
}

TEST_F(MotionTest, ClosestBoneOnATieIsTheEarlierInTheList) {
    MicrobeMotion& motion = Body({.sideBones = 2});
    // Moves the root bone out of the way so that it cannot win; the two side bones then lie
    // equally far from (0.5, 0.5).
    motion.bones[0]->transform()->SetLocalPosition({0.0f, -5.0f, 0.0f});
    Side(0).transform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
    Side(1).transform()->SetLocalPosition({1.0f, 0.0f, 0.0f});
    float distance = 0.0f;
    EXPECT_EQ(motion.GetClosestBone({0.5f, 0.5f, 0.0f}, distance).get(), &Side(0));
    // The positions stay as they were and just the order in the list changes, so a different
    // winner proves that the order decides a tie.
    std::swap(motion.bones[1], motion.bones[2]);
    EXPECT_EQ(motion.GetClosestBone({0.5f, 0.5f, 0.0f}, distance).get(), motion.bones[1].get());
    EXPECT_FLOAT_EQ(distance, std::sqrt(0.5f));
}

// Without bones the search never improves on its starting value. A caller has to test the returned
// bone before it uses the distance.
TEST_F(MotionTest, ClosestBoneOfNoBonesIsNoneAtTheLargestDistance) {
    auto& motion = Make("Boneless").AddComponent<MicrobeMotion>();
    float distance = 0.0f;
    EXPECT_EQ(motion.GetClosestBone(Vector3::zero(), distance), nullptr);
    EXPECT_EQ(distance, std::numeric_limits<float>::max());
}

TEST_F(MotionTest, InitPosesBonesFromTheShapeAsFarAsItReaches) {
    MicrobeMotion& motion = Body({.sideBones = 4});
    // Read before Init, because Init is what might change it. There are four poses for five bones,
    // the first being for the root, so side bone 3 is the one left over.
    Vector3 untouched = Side(3).transform()->localPosition();
    float rootRotation = motion.bones[0]->transform()->localRotation();
    using engine::Quaternion;
    std::vector<BonePose> poses{
        {{0.1f, 0.2f, 0.0f}, Quaternion::Euler({0.0f, 0.0f, 45.0f})},
        {{1.5f, 0.0f, 0.0f}, Quaternion::Euler({0.0f, 0.0f, 170.0f})},
        {{0.0f, 1.2f, 0.0f}, Quaternion::Euler({0.0f, 0.0f, -80.0f})},
        {{-0.7f, 0.0f, 0.0f}, Quaternion::Euler({0.0f, 0.0f, 10.0f})},
    };
    motion.Init(poses);
    EXPECT_EQ(motion.bones[0]->transform()->localPosition(), (Vector3{0.1f, 0.2f, 0.0f}));
    EXPECT_FLOAT_EQ(motion.bones[0]->transform()->localRotation(), rootRotation)
        << "a root bone keeps its rotation";
    EXPECT_NEAR(Side(0).transform()->localRotation(), 170.0f, 1e-3f);
    EXPECT_NEAR(Side(1).transform()->localRotation(), -80.0f, 1e-3f);
    EXPECT_EQ(Side(2).transform()->localPosition(), (Vector3{-0.7f, 0.0f, 0.0f}));
    EXPECT_EQ(Side(3).transform()->localPosition(), untouched) << "a bone beyond the setups keeps its pose";
    // This holds for the last side bone too: even without a pose its rest position agrees with
    // where it stands, so breathing starts from there.
    for (const auto& bone : motion.bones) {
        EXPECT_EQ(bone->boneOffset, bone->transform()->localPosition())
            << "the pose becomes the rest position";
    }
}

TEST_F(MotionTest, SideBonesBreatheTenPercentTowardTheCentreAndBack) {
    // Replaces the random draws by queued values, so the start delays are known and the breath can
    // be read at exact times.
    foundationtest::ScriptedDraws draws;
    MicrobeMotion& motion = Body({.sideBones = 3});
    for (int i = 0; i < 3; ++i) draws.Push(0.0);  // no random start delay
    // An empty list of poses leaves the bones where they are and still starts the breathing.
    motion.Init({});
    EXPECT_FALSE(motion.bones[0]->tween.IsActive()) << "the root bone does not breathe";
    // The rest position is read before time passes, while the loop has not moved the bone yet.
    Vector3 rest = Side(0).transform()->localPosition();
    StepSeconds(1.0f, kStep);
    EXPECT_NEAR(Side(0).transform()->localPosition().x, 0.9f * rest.x, 1e-3f);
    StepSeconds(1.0f, kStep);
    EXPECT_NEAR(Side(0).transform()->localPosition().x, rest.x, 1e-3f);
    EXPECT_TRUE(Side(0).tween.IsActive()) << "the breathing loops forever";
}

// One draw is queued for each of the two Init calls, as there is a single side bone. The second
// call has to end the first loop, or both would move the same bone.
TEST_F(MotionTest, BreathingAgainReplacesTheRunningLoop) {
    foundationtest::ScriptedDraws draws;
    MicrobeMotion& motion = Body({.sideBones = 1});
    for (int i = 0; i < 2; ++i) draws.Push(0.0);
    motion.Init({});
    motion.Init({});
    Vector3 rest = Side(0).transform()->localPosition();
    StepSeconds(1.0f, kStep);
    EXPECT_NEAR(Side(0).transform()->localPosition().x, 0.9f * rest.x, 1e-3f)
        << "two loops would swing twice as far";
}

TEST_F(MotionTest, MutedBonesDoNotBreathe) {
    MicrobeMotion& motion = Body({.sideBones = 3});
    // Has to be set before Init, since that is where the loops would be started.
    motion.muteBones = true;
    motion.Init({});
    for (const auto& bone : motion.bones) EXPECT_FALSE(bone->tween.IsActive());
}

TEST_F(MotionTest, BonesAcrossTheThrustBreatheFasterThanBonesAlongIt) {
    MicrobeMotion& motion = Body({.sideBones = 4});
    // The loops must exist before Move, because the tempo is written to their time scale.
    motion.Init({});
    motion.Move(Vector3::right(), 1.0f);
    // Thrust 10 against speed 5: a bone whose right axis is across it breathes at 1 + 2.
    EXPECT_NEAR(Side(0).tween.timeScale(), 1.0f, 1e-4f);
    // The thrust of 10 over the speed of 5 gives a share of 2, which counts in full across the
    // thrust, so 1 + 2 = 3, and not at all along it.
    EXPECT_NEAR(Side(1).tween.timeScale(), 3.0f, 1e-4f);
}

TEST_F(MotionTest, TheTempoReadsTheBonesAxesAsTheBodyIsTurned) {
    MicrobeMotion& motion = Body({.sideBones = 4});
    motion.Init({});
    motion.transform().SetRotation(90.0f);
    motion.Move(Vector3::up(), 1.0f);  // already facing it: no turn
    // Turned a quarter, bone 0's right axis points down, along the thrust; bone 1's across it.
    EXPECT_NEAR(Side(0).tween.timeScale(), 1.0f, 1e-4f);
    EXPECT_NEAR(Side(1).tween.timeScale(), 3.0f, 1e-4f);
    // Bone 2 points the opposite way to bone 0 and gets the same tempo, so the sign of the axis
    // does not matter.
    EXPECT_NEAR(Side(2).tween.timeScale(), 1.0f, 1e-4f);
}

// The thrust is identical in both Moves, so a shortcut that skips unchanged thrust would leave the
// new loop at 1. The motion has to notice that it replaced the loop itself.
TEST_F(MotionTest, ALoopStartedAgainOnABoneTakesTheTempoAtTheNextMove) {
    MicrobeMotion& motion = Body({.sideBones = 4});
    motion.Init({});
    motion.Move(Vector3::right(), 1.0f);
    ASSERT_NEAR(Side(1).tween.timeScale(), 3.0f, 1e-4f);
    motion.AnimateBone(Side(1), 0.0f);
    ASSERT_FLOAT_EQ(Side(1).tween.timeScale(), 1.0f) << "a new loop starts at its own tempo";
    motion.Move(Vector3::right(), 1.0f);
    EXPECT_NEAR(Side(1).tween.timeScale(), 3.0f, 1e-4f) << "the same thrust must reach the new loop";
}

// The tempo keeps each bone's tween and Bone2D between steps: one given from outside the
// motion is taken up when the tempos are next worked out (the thrust stands still here, so
// it is the refresh after a run of unchanged steps that does it).
TEST_F(MotionTest, ALoopGivenToABoneFromOutsideTakesTheTempo) {
    MicrobeMotion& motion = Body({.sideBones = 4});
    motion.Init({});
    motion.Move(Vector3::right(), 1.0f);
    ASSERT_NEAR(Side(1).tween.timeScale(), 3.0f, 1e-4f);
    // The old loop is ended before the new one takes its place, so that no second tween goes on
    // moving the bone.
    Side(1).tween.Kill();
    Side(1).tween = engine::DOLocalMove(*Side(1).transform(), Vector3::zero(), 5.0f);
    ASSERT_FLOAT_EQ(Side(1).tween.timeScale(), 1.0f);
    // The motion is not told about the new tween, so it may take several unchanged calls before
    // the refresh comes round; 30 are enough for it.
    for (int i = 0; i < 30; ++i) motion.Move(Vector3::right(), 1.0f);
    EXPECT_NEAR(Side(1).tween.timeScale(), 3.0f, 1e-4f);
}

TEST_F(MotionTest, ABoneGivenAnotherBone2DTakesTheTempoOfItsAxis) {
    MicrobeMotion& motion = Body({.sideBones = 4});
    motion.Init({});
    motion.Move(Vector3::right(), 1.0f);
    ASSERT_NEAR(Side(0).tween.timeScale(), 1.0f, 1e-4f);
    engine::GameObject& across = engine::GameObject::Create("Across", &motion.transform());
    // A quarter turn from the bone's own angle: the first axis lies along the thrust, so this one
    // lies across it, and the expected tempo goes from 1 to 3.
    across.transform().SetLocalRotation(Side(0).transform()->localRotation() + 90.0f);
    Side(0).bone2D = &across.AddComponent<Bone2D>();
    for (int i = 0; i < 30; ++i) motion.Move(Vector3::right(), 1.0f);
    EXPECT_NEAR(Side(0).tween.timeScale(), 3.0f, 1e-4f) << "its loop follows the new bone's axis";
}

// The tempo keeps what it learnt of each bone between steps; a Bone2D destroyed on its own
// (its object stays, breathing) must drop out of the tempo for good. In a crowd something is
// freed in most frames: the tempo trusts a bone while its own Bone2D is not among the frees,
// and must still find it among many others, or past as many as are remembered.
class ABoneWhoseBone2DWasDestroyed : public MotionTest, public ::testing::WithParamInterface<int> {};

TEST_P(ABoneWhoseBone2DWasDestroyed, TakesNoFurtherTempo) {
    const int othersFreed = GetParam();
    MicrobeMotion& motion = Body({.sideBones = 4});
    motion.Init({});
    motion.Move(Vector3::right(), 1.0f);
    ASSERT_NEAR(Side(1).tween.timeScale(), 3.0f, 1e-4f);
    // Frees the given number of other objects and the bone's Bone2D in the middle of them. With 5
    // there are two before it and three after; with 0 the first pass destroys the Bone2D and
    // leaves.
    for (int i = 0; i <= othersFreed; ++i) {
        if (i == othersFreed / 2) engine::Destroy(Side(1).bone2D.Get());
        if (i == othersFreed) break;
        engine::GameObject& other = engine::GameObject::Create("Other");
        other.Watch();
        engine::Destroy(other);
    }
    FixedSteps(1);  // freed at the end of the frame
    // The two preconditions of the test: the reference has gone empty while the loop of that bone
    // still runs.
    ASSERT_FALSE(Side(1).bone2D);
    ASSERT_TRUE(Side(1).tween.IsActive());
    // The share of the thrust changes at every one of these.
    for (int i = 0; i < 3; ++i) motion.Move(Vector3::up(), 1.0f);
    // Bone 1 and bone 3 had the same tempo so far, so any difference now comes from the lost
    // Bone2D.
    EXPECT_NEAR(Side(1).tween.timeScale(), 3.0f, 1e-4f) << "its loop keeps the tempo it had";
    // Three Moves turn the body by 90 x (1 - 0.9^3), about 24.4 degrees. The share is then 2 x sin
    // 24.4, about 0.83, and the tempo about 1.83, clearly below the 3 it had.
    EXPECT_LT(Side(3).tween.timeScale(), 2.5f) << "the bone across from it follows the thrust";
}

INSTANTIATE_TEST_SUITE_P(AmongOtherFrees, ABoneWhoseBone2DWasDestroyed, ::testing::Values(0, 5, 300),
                         [](const auto& p) { return "Others" + std::to_string(p.param); });

// The opposite case to a lost Bone2D: the freed object belongs to no bone, so no bone may be
// dropped because of it. As before, three Moves upwards should bring the tempo to about 1.83.
TEST_F(MotionTest, AFreeElsewhereLeavesEveryBoneFollowingTheThrust) {
    MicrobeMotion& motion = Body({.sideBones = 4});
    motion.Init({});
    motion.Move(Vector3::right(), 1.0f);
    ASSERT_NEAR(Side(1).tween.timeScale(), 3.0f, 1e-4f);
    engine::GameObject& other = engine::GameObject::Create("Other");
    other.Watch();
    engine::Destroy(other);
    FixedSteps(1);
    for (int i = 0; i < 3; ++i) motion.Move(Vector3::up(), 1.0f);
    EXPECT_LT(Side(1).tween.timeScale(), 2.5f) << "its loop follows the thrust";
    EXPECT_NEAR(Side(1).tween.timeScale(), Side(3).tween.timeScale(), 1e-4f)
        << "as the bone across from it does";
}

// The tempo keeps each bone's parent and local turn between steps: a bone turned or moved
// to another parent from outside is read again when the tempos are next worked out.
struct OutsideTurn {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything; whatever
    // they need comes in through the bone and the body.
    void (*turn)(engine::Transform& bone, engine::Transform& body);
};

class TurnedBone : public MotionTest, public ::testing::WithParamInterface<OutsideTurn> {};

TEST_P(TurnedBone, TakesTheTempoOfItsNewAxis) {
    MicrobeMotion& motion = Body({.sideBones = 4});
    motion.Init({});
    motion.Move(Vector3::right(), 1.0f);
    ASSERT_NEAR(Side(0).tween.timeScale(), 1.0f, 1e-4f);
    ASSERT_NEAR(Side(1).tween.timeScale(), 3.0f, 1e-4f);
    // A quarter turn puts bone 0 across the thrust. The thrust stands still, so it is the
    // refresh after a run of unchanged steps that reads the bones again.
    GetParam().turn(*Side(0).transform(), motion.transform());
    for (int i = 0; i < 30; ++i) motion.Move(Vector3::right(), 1.0f);
    EXPECT_NEAR(Side(0).tween.timeScale(), 3.0f, 1e-4f);
    EXPECT_NEAR(Side(1).tween.timeScale(), 3.0f, 1e-4f) << "the bone beside it is as it was";
    EXPECT_NEAR(Side(2).tween.timeScale(), 1.0f, 1e-4f) << "the bone across from it is as it was";
}

// Four ways to turn a bone's world axis by 90 degrees. The first three change its own rotation
// through different setters, while the last leaves the local turn alone and changes what it is
// relative to.
INSTANTIATE_TEST_SUITE_P(
    Turns, TurnedBone,
    ::testing::Values(
        OutsideTurn{"LocalRotation", [](engine::Transform& bone, engine::Transform&) { bone.Rotate(90.0f); }},
        OutsideTurn{"LocalEulerAngles",
                    [](engine::Transform& bone, engine::Transform&) {
                        bone.SetLocalEulerAngles(bone.localEulerAngles() + Vector3(0.0f, 0.0f, 90.0f));
                    }},
        OutsideTurn{"WorldRotation", [](engine::Transform& bone,
                                        engine::Transform&) { bone.SetRotation(bone.rotation() + 90.0f); }},
        OutsideTurn{"NewParent",
                    [](engine::Transform& bone, engine::Transform& body) {
                        engine::GameObject& holder = engine::GameObject::Create("Holder", &body);
                        holder.transform().SetLocalRotation(90.0f);
                        // Passing false keeps the bone's local pose, so it takes on the holder's
                        // quarter turn. Were the world pose kept instead, the axis would not
                        // change and there would be nothing to detect.
                        bone.SetParent(&holder.transform(), false);
                    }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(MotionTest, ATurnOfTheThrustReachesTheBonesAtTheNextMove) {
    MicrobeMotion& motion = Body({.sideBones = 4});
    motion.Init({});
    // Repeating the same thrust first puts the motion into its unchanged state. The new direction
    // must then take effect at the first call, without waiting for a refresh.
    for (int i = 0; i < 3; ++i) motion.Move(Vector3::right(), 1.0f);
    ASSERT_NEAR(Side(1).tween.timeScale(), 3.0f, 1e-4f);
    motion.Move(Vector3::up(), 1.0f);
    // Turned 9 degrees towards it, the push is sin 9 x 10 along the facing: share 2 sin 9.
    // Bone 1 lies across the facing and bone 0 along it.
    EXPECT_NEAR(Side(1).tween.timeScale(), 1.0f + 2.0f * std::sin(9.0f * kDeg), 1e-3f);
    EXPECT_NEAR(Side(0).tween.timeScale(), 1.0f, 1e-3f);
}

// A tempo left over from an earlier push has to be set back to 1 when there is no thrust, not
// merely left alone.
TEST_F(MotionTest, WithoutThrustBonesBreatheAtTheirOwnTempo) {
    MicrobeMotion& motion = Body({.sideBones = 4});
    motion.Init({});
    for (int i = 0; i < 4; ++i) Side(i).tween.SetTimeScale(3.0f);  // as a push left them
    motion.Move(Vector3::zero(), 0.0f);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(Side(i).tween.timeScale(), 1.0f);
}

TEST_F(MotionTest, AtZeroSpeedBonesBreatheAtTheirOwnTempoInsteadOfDividingByIt) {
    MicrobeMotion& motion = Body({.sideBones = 4});
    motion.Init({});
    for (int i = 0; i < 4; ++i) Side(i).tween.SetTimeScale(3.0f);
    // At zero speed the stabilization still pushes, so the share would be 5 / 0. The tempo has to
    // fall back to 1, as an infinite time scale would break the loops.
    motion.speed.SetMultiplier(0.0f);
    motion.Move(Vector3::right(), 1.0f);
    for (int i = 0; i < 4; ++i) {
        float scale = Side(i).tween.timeScale();
        EXPECT_TRUE(std::isfinite(scale)) << "side bone " << i;
        EXPECT_FLOAT_EQ(scale, 1.0f) << "side bone " << i;
    }
    FixedSteps(60);  // the loops keep running
    EXPECT_TRUE(Side(0).tween.IsActive());
}

TEST_F(MotionTest, ResetPutsBonesBackFacingTheCentre) {
    MicrobeMotion& motion = Body({.sideBones = 4, .radius = 1.5f});
    // Turns the body as well, so that the direction to the centre is checked in world space and
    // not just for a body at zero rotation.
    motion.transform().SetRotation(30.0f);
    Side(1).transform()->SetLocalPosition({0.3f, 2.0f, 0.0f});
    Side(1).transform()->SetLocalRotation(12.0f);
    Side(1).boneOffset = {0.3f, 2.0f, 0.0f};
    // A flip about y reverses the right axis without changing the z angle, so a reset that wrote z
    // alone would leave this bone facing outwards.
    Side(2).transform()->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    motion.ResetToDefaults();
    for (int i = 0; i < 4; ++i) {
        Bone& bone = Side(i);
        EXPECT_EQ(bone.transform()->localPosition(), bone.defaultBoneOffset) << "side bone " << i;
        EXPECT_EQ(bone.boneOffset, bone.defaultBoneOffset) << "side bone " << i;
        Vector2 toCentre =
            (Vector2(motion.transform().position()) - Vector2(bone.transform()->position())).normalized();
        Vector2 right = bone.transform()->right();
        EXPECT_NEAR(right.x, toCentre.x, 1e-4f) << "side bone " << i;
        EXPECT_NEAR(right.y, toCentre.y, 1e-4f) << "side bone " << i;
    }
}

engine::Vector3 Scale(const MicrobeMotion& motion) {
    return motion.transform().localScale();
}

TEST_F(MotionTest, BudgeSquashesOneWayThenTheOtherAndBack) {
    MicrobeMotion& motion = Body();
    // A scale other than one shows that the squash is a tenth of the current size: 2.2 and 1.8.
    // The z axis is the exception, going to 1 during the squash and coming back at the end.
    motion.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    motion.Budge(0.6f);
    // The 0.6 s fall into three equal parts: squash, counter-squash and return. The last wait is
    // 0.3 s instead of 0.2 so that the return has surely finished.
    StepSeconds(0.2f, kStep);
    EXPECT_NEAR(Scale(motion).x, 2.2f, 1e-3f);
    EXPECT_NEAR(Scale(motion).y, 1.8f, 1e-3f);
    EXPECT_NEAR(Scale(motion).z, 1.0f, 1e-3f);
    StepSeconds(0.2f, kStep);
    EXPECT_NEAR(Scale(motion).x, 1.8f, 1e-3f);
    EXPECT_NEAR(Scale(motion).y, 2.2f, 1e-3f);
    StepSeconds(0.3f, kStep);
    EXPECT_EQ(Scale(motion), (Vector3{2.0f, 2.0f, 2.0f})) << "the last step returns to the scale of the call";
}

TEST_F(MotionTest, BudgeWhileASquashOrCollapseRunsDoesNothing) {
    MicrobeMotion& motion = Body();
    motion.Budge(0.6f);
    StepSeconds(0.1f, kStep);
    // Much longer than the first budge, so if it were accepted the body would still be out of
    // shape at 0.7 s, when the scale is read.
    motion.Budge(3.0f);
    StepSeconds(0.6f, kStep);
    EXPECT_EQ(Scale(motion), Vector3::one()) << "a second budge would still be squashing";

    motion.Collapse(1.0f);
    StepSeconds(0.1f, kStep);
    // The collapse ends at zero scale, whereas a budge would return the body to the scale it had
    // at the call, so the final zero tells which of them ran.
    motion.Budge(0.3f);
    StepSeconds(1.0f, kStep);
    EXPECT_EQ(Scale(motion), Vector3::zero()) << "the budge must not interrupt the collapse";
}

TEST_F(MotionTest, CollapseSwellsThenShrinksToNothingAndUnCollapseRegrows) {
    MicrobeMotion& motion = Body();
    Step(1, kStep);  // the first frame keeps the size
    motion.Collapse(1.0f);
    StepSeconds(0.15f, kStep);
    EXPECT_NEAR(Scale(motion).x, 1.1f, 1e-2f);
    StepSeconds(0.9f, kStep);
    EXPECT_EQ(Scale(motion), Vector3::zero());
    motion.UnCollapse(0.5f);
    // Stays just short of the 0.5 s delay. The next wait goes on to 1.58 s, which leaves about a
    // second for the growth itself.
    StepSeconds(0.48f, kStep);
    EXPECT_EQ(Scale(motion), Vector3::zero()) << "regrowth waits its delay";
    StepSeconds(1.1f, kStep);
    EXPECT_EQ(Scale(motion), Vector3::one());
}

TEST_F(MotionTest, UnCollapseDuringTheCollapseStopsTheShrinking) {
    MicrobeMotion& motion = Body();
    Step(1, kStep);
    motion.Collapse(2.0f);
    StepSeconds(0.5f, kStep);
    motion.UnCollapse(0.0f);
    // The collapse had 1.5 s to go, so after 2.5 s it would have reached zero had it not been
    // stopped.
    StepSeconds(2.5f, kStep);
    EXPECT_EQ(Scale(motion), Vector3::one());
}

TEST_F(MotionTest, UnCollapseWithoutACollapseDoesNothing) {
    MicrobeMotion& motion = Body();
    Step(1, kStep);
    // A scale of 3 makes an unwanted regrowth visible, since that ends at one; at the default
    // scale the test could not tell the difference.
    motion.transform().SetLocalScale({3.0f, 3.0f, 3.0f});
    motion.UnCollapse(0.0f);
    StepSeconds(1.5f, kStep);
    EXPECT_EQ(Scale(motion), (Vector3{3.0f, 3.0f, 3.0f}));
}

TEST_F(MotionTest, PunchPushesEveryBoneOutByHalfThenBackToRestThenBreathes) {
    foundationtest::ScriptedDraws draws;
    MicrobeMotion& motion = Body({.sideBones = 2});
    // Draws are used up in the order they are queued, so these two for the breathing delays of the
    // side bones have to come before those for the punch.
    for (int i = 0; i < 2; ++i) draws.Push(0.0);
    motion.Init({});
    // At the origin a push by half would move the root nowhere. From 0.2 it goes to 0.3, and with
    // its rest set to zero the way back is distinct from a return to where it started.
    motion.bones[0]->transform()->SetLocalPosition({0.2f, 0.0f, 0.0f});
    motion.bones[0]->boneOffset = Vector3::zero();
    for (int i = 0; i < 3; ++i) draws.Push(0.0);  // punch waits
    for (int i = 0; i < 3; ++i) draws.Push(0.0);  // breathing delays afterwards
    motion.PunchBones();
    // One extra frame lets the tweens start before the time is measured.
    Step(1, kStep);
    StepSeconds(1.0f, kStep);
    EXPECT_NEAR(Side(0).transform()->localPosition().x, 1.5f, 0.02f);
    EXPECT_NEAR(motion.bones[0]->transform()->localPosition().x, 0.3f, 0.01f)
        << "the root bone is punched too";
    StepSeconds(1.0f, kStep);
    EXPECT_NEAR(Side(0).transform()->localPosition().x, 1.0f, 0.02f);
    EXPECT_NEAR(motion.bones[0]->transform()->localPosition().x, 0.0f, 0.01f) << "back to its rest position";
    StepSeconds(0.1f, kStep);
    EXPECT_TRUE(Side(0).tween.IsActive()) << "breathing resumes after the punch";
}

TEST_F(MotionTest, MutedBonesAreNotPunched) {
    MicrobeMotion& motion = Body({.sideBones = 2});
    motion.muteBones = true;
    Vector3 rest = Side(0).transform()->localPosition();
    motion.PunchBones();
    // Two seconds cover a whole punch, one out and one back. The bone would also end at rest after
    // a full punch, so the comparison is exact and leaves no tolerance.
    StepSeconds(2.0f, kStep);
    EXPECT_EQ(Side(0).transform()->localPosition(), rest);
}

}  // namespace
