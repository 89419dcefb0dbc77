/*
 * Runs a punching controller, a ring of joints and a catching hook through fixed 0.02 s frames in
 * a headless engine, checking signals, positions and joints at chosen moments. The punch and hook
 * fixtures build their objects and add listeners first; the tests then step time and compare what
 * the listeners recorded with the live components. Hook tests take their bodies from MicrobeTest,
 * which also attaches the hook item to the biter. Elapsed frames add up within a test, so an extra
 * or missing step shifts every later check in it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/distance_joint2d.h"
#include "engine/physics/relative_joint2d.h"
#include "engine/physics/target_joint2d.h"
#include "engine/time/time.h"
#include "microbe/attraction.h"
#include "microbe/hook_up.h"
#include "microbe/joint_cycle.h"
#include "microbe/relative_joint_controller.h"
#include "tests/microbe/microbe_fixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using microbetest::MicrobeTest;
using Zorv::Mechanics::Physics::Interactions::Attraction;
using Zorv::Microbes::Microbe;

constexpr float kStep = 0.02f;  // one frame is one fixed step

class Punch : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        engine::Time::SetFixedDeltaTime(kStep);
        engine::BuildScope scope;
        object.AddComponent<engine::Rigidbody2D>();
        object.AddComponent<engine::RelativeJoint2D>().SetAutoConfigureOffset(false);
        control = &object.AddComponent<RelativeJointController>();
        // Each listener stores the time of its signal, so a vector's size counts the signals and
        // its entries give the intervals between them.
        control->OnPunchStart.AddListener([this] { starts.push_back(engine::Time::time()); });
        control->OnPunchPreFinish.AddListener([this] { preFinishes.push_back(engine::Time::time()); });
        control->OnPunchFinish.AddListener([this] { finishes.push_back(engine::Time::time()); });
    }
    // Whole frames, so that no rounding adds one.
    void Seconds(float seconds) { Step(static_cast<int>(std::lround(seconds / kStep)), kStep); }

    engine::GameObject& object = Make("Puncher");
    RelativeJointController* control = nullptr;
    std::vector<float> starts, preFinishes, finishes;
};

TEST_F(Punch, StrikesOutToItsOffsetAndComesBackWithASignalAtEachTurn) {
    // The controller needs a frame before the punch; the assertion pins the rest height that later
    // heights are measured from.
    Step(1, kStep);
    ASSERT_FLOAT_EQ(control->startY, 0.0f);
    control->Punch(2.0f);
    EXPECT_EQ(starts.size(), 1u) << "the start signal comes at once";
    Seconds(0.2f);
    EXPECT_GT(control->Y(), 1.0f) << "on its way out";
    EXPECT_LT(control->Y(), 2.0f);
    Seconds(0.3f);
    EXPECT_NEAR(control->Y(), 2.0f, 0.01f) << "out at 0.5 s";
    Step(1, kStep);  // the timer's frame
    ASSERT_EQ(preFinishes.size(), 1u);
    EXPECT_NEAR(preFinishes[0] - starts[0], 0.5f, kStep);
    EXPECT_TRUE(finishes.empty());
    // 75 frames on top of the 26 already run make 2.02 s, well inside the return, which lasts from
    // 0.5 s to 3.5 s.
    Seconds(1.5f);
    EXPECT_GT(control->Y(), 0.0f) << "on its way back";
    EXPECT_LT(control->Y(), 2.0f);
    // 74 more frames bring the total to 175, exactly 3.5 s; the finish signal is checked one frame
    // later.
    Seconds(1.48f);
    EXPECT_NEAR(control->Y(), 0.0f, 0.01f) << "home at 3.5 s";
    Step(1, kStep);
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_NEAR(finishes[0] - starts[0], 3.5f, kStep);
    EXPECT_FLOAT_EQ(control->X(), 0.0f) << "x is left alone";
}

TEST_F(Punch, ANewStrikeTakesOverFromOneUnderWay) {
    Step(1, kStep);
    control->Punch(2.0f);
    // One second is past the first strike's turn at 0.5 s, so its pre-finish signal has already
    // come and only its return is interrupted.
    Seconds(1.0f);
    control->Punch(-1.0f);
    Seconds(0.5f);
    EXPECT_NEAR(control->Y(), -1.0f, 0.01f);
    // With the 0.5 s before, this is 3.6 s after the second punch, just beyond its 3.5 s course.
    Seconds(3.1f);
    EXPECT_NEAR(control->Y(), 0.0f, 0.01f);
    // One from each strike, while only the second reaches its finish; hence the interval below
    // starts at starts[1].
    EXPECT_EQ(preFinishes.size(), 2u);
    ASSERT_EQ(finishes.size(), 1u) << "the first strike was cut short and never came home";
    EXPECT_NEAR(finishes[0] - starts[1], 3.5f, kStep);
}

class Ring : public testsupport::HeadlessTest {};

TEST_F(Ring, FourBodiesAreLinkedEachToTheNextAndTheLastToTheFirst) {
    std::vector<engine::Rigidbody2D*> bodies;
    auto& cycle = Make("Ring").AddComponent<JointCycle>();
    for (int i = 0; i < 4; ++i) {
        engine::GameObject& link = Make("Link" + std::to_string(i));
        link.transform().SetPosition({static_cast<float>(i), 0.0f, 0.0f});
        bodies.push_back(&link.AddComponent<engine::Rigidbody2D>());
        // The list is filled before the first step, and the joints are looked for only after it.
        cycle.rigidbody2Ds.emplace_back(bodies.back());
    }
    Step();
    for (int i = 0; i < 4; ++i) {
        const auto joints = bodies[static_cast<size_t>(i)]->GetComponents<engine::DistanceJoint2D>();
        ASSERT_EQ(joints.size(), 1u) << "body " << i + 1;
        // The joint sits on the body it leads from, so each body owns just one. The modulo closes
        // the ring: for i = 3, (3 + 1) % 4 gives body 0.
        EXPECT_EQ(joints[0]->connectedBody(), bodies[static_cast<size_t>((i + 1) % 4)]) << "body " << i + 1;
    }
}

// Linking to the next body with wrap-around would join a lone body to itself, so no joint may
// appear.
TEST_F(Ring, OneBodyIsNoRing) {
    auto& cycle = Make("Ring").AddComponent<JointCycle>();
    auto& only = Make("Only").AddComponent<engine::Rigidbody2D>();
    cycle.rigidbody2Ds.emplace_back(&only);
    Step();
    EXPECT_TRUE(only.GetComponents<engine::DistanceJoint2D>().empty());
}

// A biter at the origin wearing a hook item on its front place: the hook's trigger sits at
// (1.5, 0) with radius 0.3. Victims of radius 1 stand at x = 2.6, touching the hook only.
class Hooks : public MicrobeTest {
protected:
    void SetUp() override {
        engine::Time::SetFixedDeltaTime(kStep);
        const engine::Template hookItem("Hook", [](engine::GameObject& root) {
            auto& item = root.AddComponent<Zorv::Microbes::Items::Item>();
            engine::GameObject& part = engine::GameObject::Create("HookPart", &root.transform());
            // Half a unit out from the place at x = 1 puts the trigger at 1.5, reaching to 1.8. A
            // victim at 2.6 begins at 1.6, so it overlaps the hook by 0.2 yet stays 0.6 clear of
            // the biter.
            part.transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
            auto& trigger = part.AddComponent<engine::CircleCollider2D>();
            trigger.SetRadius(0.3f);
            trigger.SetIsTrigger(true);
            item.registeredColliders.emplace_back(&trigger);
            auto& hook = part.AddComponent<HookUp>();
            hook.item = &item;
            hook.targetTags = {"Injurable"};
        });
        hook = Attach(biter, hookItem, 0).GetComponentInChildren<HookUp>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // pointer unchecked.
        ASSERT_NE(hook, nullptr);
        hook->OnHook.AddListener([this] { ++hooks; });
        hook->OnUnHook.AddListener([this] { ++unhooks; });
    }
    Microbe& Victim(const std::string& name, Vector2 at = {2.6f, 0.0f}) {
        return MakeMicrobe(name, {.physics = true, .position = at, .places = 0});
    }
    void Seconds(float seconds) { StepSeconds(seconds, kStep); }
    engine::Rigidbody2D* BodyOf(Microbe& m) { return m.GetComponent<engine::Rigidbody2D>(); }
    Vector2 HookAt() const { return hook->transform().position(); }

    // Built as a member initializer, so the biter and its single place exist before SetUp attaches
    // the item.
    Microbe& biter = MakeMicrobe("Biter", {.physics = true, .places = 1});
    HookUp* hook = nullptr;
    int hooks = 0;
    int unhooks = 0;
};

TEST_F(Hooks, ATouchedBodyIsCaughtHeldOnTheHookAndLetGoAfterTheHookTime) {
    Microbe& victim = Victim("Victim");
    Step(2, kStep);
    ASSERT_EQ(hooks, 1) << "the hook caught what it touched";
    Attraction* bond = hook->Attraction();
    ASSERT_NE(bond, nullptr);
    EXPECT_EQ(bond->gameObject().name, "Biter<=(A)=>Victim");
    EXPECT_EQ(bond->Point1()->Rigidbody(), BodyOf(biter));
    EXPECT_EQ(bond->Point2()->Rigidbody(), BodyOf(victim));
    EXPECT_NEAR(bond->Point1()->Anchor().x, 1.0f, 1e-4f) << "the item's place on the biter";
    EXPECT_FLOAT_EQ(bond->MaxForce1(), 15.0f);
    EXPECT_FLOAT_EQ(bond->MaxForce2(), 15.0f);

    // However the victim turns and moves, the hook stays on the same point of it.
    const Vector2 onVictim = victim.transform().InverseTransformPoint(HookAt());
    // Position and direction are kept in the victim's own space, so the later comparison holds
    // whatever its move and turn.
    const Vector2 upOnVictim = victim.transform().InverseTransformDirection(hook->transform().up());
    victim.transform().SetPosition({3.0f, 1.0f, 0.0f});
    victim.transform().SetRotation(40.0f);
    Step(1, kStep);
    const Vector2 now = victim.transform().InverseTransformPoint(HookAt());
    EXPECT_NEAR(now.x, onVictim.x, 0.02f);
    EXPECT_NEAR(now.y, onVictim.y, 0.02f);
    const Vector2 up = victim.transform().InverseTransformDirection(hook->transform().up());
    EXPECT_NEAR(Vector2::Angle(up, upOnVictim), 0.0f, 1.0f);

    // The catch came within the first two frames, so by now it has lasted at most 0.96 s; the next
    // 0.1 s takes it past one second.
    Seconds(0.9f);
    EXPECT_NE(hook->Attraction(), nullptr) << "still held before the hook time is out";
    Seconds(0.1f);
    EXPECT_EQ(hook->Attraction(), nullptr) << "let go after one second";
    EXPECT_EQ(unhooks, 1);
    Seconds(1.0f);
    EXPECT_EQ(hooks, 1);
    EXPECT_EQ(unhooks, 1);
    EXPECT_TRUE(BodyOf(victim)->GetComponents<engine::TargetJoint2D>().empty()) << "the victim is free";
}

TEST_F(Hooks, WhileHoldingABodyAnotherTouchIsIgnored) {
    Microbe& first = Victim("First");
    Step(2, kStep);
    ASSERT_EQ(hooks, 1);
    Microbe& second = Victim("Second", {1.5f, 1.0f});
    Step(2, kStep);
    // Delivers the touch directly, so the refusal is tested even if the physics step reported no
    // new contact.
    hook->OnTriggerEnter2D(*second.collider);
    EXPECT_EQ(hooks, 1);
    ASSERT_NE(hook->Attraction(), nullptr);
    EXPECT_EQ(hook->Attraction()->Point2()->Rigidbody(), BodyOf(first));
    EXPECT_TRUE(BodyOf(second)->GetComponents<engine::TargetJoint2D>().empty());
}

TEST_F(Hooks, OnlyListedTagsAreCaught) {
    Microbe& victim = Victim("Untagged");
    victim.gameObject().tag = "Food";
    Step(3, kStep);
    EXPECT_EQ(hooks, 0);
    EXPECT_EQ(hook->Attraction(), nullptr);
}

TEST_F(Hooks, ACatchAfterOneCutShortRunsItsFullTimeWithTheHookOnItsVictim) {
    Microbe& first = Victim("First");
    Step(2, kStep);
    ASSERT_EQ(hooks, 1);
    Seconds(0.4f);
    // Ends the bond through the victim, about 0.4 s into the hook time, while the hook itself
    // stays enabled.
    first.gameObject().SetActive(false);
    Step(1, kStep);
    ASSERT_EQ(hook->Attraction(), nullptr) << "the bond went with the switched-off victim";
    Seconds(0.2f);
    Microbe& second = Victim("Second", {1.5f, 1.0f});
    Step(2, kStep);
    ASSERT_EQ(hooks, 2);
    const Vector2 upOnVictim = second.transform().InverseTransformDirection(hook->transform().up());

    Seconds(0.6f);  // past the first catch's hook time and into its rotate-back
    ASSERT_NE(hook->Attraction(), nullptr) << "the first catch's timer did not end the second";
    // A bond lost with its victim raises no unhook signal, so the count stays zero until the
    // second catch ends.
    EXPECT_EQ(unhooks, 0);
    const Vector2 up = second.transform().InverseTransformDirection(hook->transform().up());
    EXPECT_NEAR(Vector2::Angle(up, upOnVictim), 0.0f, 1.0f) << "no old rotate-back turns the hook";
    Seconds(0.5f);
    EXPECT_EQ(hook->Attraction(), nullptr);
    EXPECT_EQ(unhooks, 1);
}

TEST_F(Hooks, SwitchingTheHookOffLetsGo) {
    Victim("Victim");
    Step(2, kStep);
    ASSERT_NE(hook->Attraction(), nullptr);
    // Release and signal come within this call, with no frame stepped.
    hook->SetEnabled(false);
    EXPECT_EQ(hook->Attraction(), nullptr);
    EXPECT_EQ(unhooks, 1);
    Seconds(1.2f);
    EXPECT_EQ(unhooks, 1) << "the timer finds nothing left to release";
}

}  // namespace
