/*
 * Checks how a mouth on a soft body eats food: who gets it, what is refused, and how the nearest
 * side bones reach out and return while the food is drawn to the centre. The fixture builds a body
 * with a mouth trigger and food that records its eater, and the tests compare snapshots of the
 * bone positions taken before, during and after the catch. Some tests let physics find the
 * contact, while others call the trigger handler directly so that the order of contacts is fixed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/soft_body.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/circle_collider2d.h"
#include "microbe/catch.h"
#include "microbe/food.h"
#include "microbe/microbe.h"
#include "microbe/motion.h"
#include "tests/support/headless.h"

namespace {

using engine::Vector3;
using Zorv::Microbes::Microbe;

// Soft bodies of 12 side bones of radius 1, each with a mouth, and food tagged "Food".
class Mouth : public testsupport::HeadlessTest {
protected:
    // The motion and the microbe sit on the root and the mouth on a child object, so the mouth
    // must be given both by hand. The 1.2 trigger reaches a little past the bones at radius 1.
    Catch& Eater(const std::string& name, Vector3 at = {}, int sideBones = 12) {
        engine::GameObject& root = Make(name);
        root.transform().SetPosition(at);
        MicrobeMotion& motion = content::BuildSoftBody(root, {.sideBones = sideBones, .radius = 1.0f});
        motion.muteBones = true;  // no breathing: the bones move only when they reach
        motion.Init({});          // the rest pose, as a skin's shape would set it
        auto& microbe = root.AddComponent<Microbe>();
        engine::GameObject& mouthObject = Make(name + " Mouth", &root.transform());
        auto& trigger = mouthObject.AddComponent<engine::CircleCollider2D>();
        trigger.SetRadius(1.2f);
        trigger.SetIsTrigger(true);
        auto& mouth = mouthObject.AddComponent<Catch>();
        mouth.motion = &motion;
        mouth.microbe = &microbe;
        return mouth;
    }
    // The object's own tag and the food tags are separate: the first marks the object as food at
    // all, the second says what kind it is. Each activation adds the eater to eaters, so a food
    // eaten twice would show up as two entries.
    Food& FoodAt(Vector3 at, std::vector<std::string> tags = {}) {
        engine::GameObject& object = Make("Food");
        object.tag = "Food";
        object.transform().SetPosition(at);
        auto& collider = object.AddComponent<engine::CircleCollider2D>();
        collider.SetRadius(0.3f);
        collider.SetIsTrigger(true);
        auto& food = object.AddComponent<Food>();
        food.foodTags = std::move(tags);
        food.OnActivate.AddListener([this](Microbe* eater) { eaters.push_back(eater); });
        return food;
    }
    static engine::Collider2D& ColliderOf(Food& food) { return *food.GetComponent<engine::Collider2D>(); }
    static Microbe* MicrobeOf(Catch& mouth) { return mouth.microbe.Get(); }
    // Returns copies, so an earlier snapshot keeps its values while the bones move. Index 0 is not
    // a side bone; side bone n is at index n + 1.
    static std::vector<Vector3> BonePlaces(Catch& mouth) {
        std::vector<Vector3> places;
        for (const auto& bone : mouth.motion->bones) places.push_back(bone->transform()->localPosition());
        return places;
    }

    std::vector<Microbe*> eaters;
};

TEST_F(Mouth, ATouchingFoodIsEatenAndCaught) {
    Catch& mouth = Eater("Cell");
    int caught = 0;
    mouth.OnCatch.AddListener([&caught] { ++caught; });
    Food& food = FoodAt({1.0f, 0.0f, 0.0f});
    // The centres are 1.0 apart and the radii add up to 1.5 (1.2 + 0.3), so the physics steps
    // report the contact without a direct call.
    Step(3);
    EXPECT_EQ(eaters, std::vector<Microbe*>{MicrobeOf(mouth)});
    EXPECT_EQ(caught, 1);
    EXPECT_EQ(food.transform().parent(), &mouth.motion->transform()) << "swallowed into the body";
}

TEST_F(Mouth, AFoodTouchedByTwoMouthsIsEatenByTheFirstOnly) {
    Catch& first = Eater("First", {-1.0f, 0.0f, 0.0f});
    Catch& second = Eater("Second", {1.0f, 0.0f, 0.0f});
    int secondCaught = 0;
    second.OnCatch.AddListener([&secondCaught] { ++secondCaught; });
    Food& food = FoodAt({0.0f, 0.0f, 0.0f});
    // With no physics step in between, the first mouth is sure to come first and the second meets
    // a food that is already activated.
    first.OnTriggerEnter2D(ColliderOf(food));
    second.OnTriggerEnter2D(ColliderOf(food));
    EXPECT_EQ(eaters, std::vector<Microbe*>{MicrobeOf(first)});
    EXPECT_EQ(secondCaught, 0);
    EXPECT_EQ(food.transform().parent(), &first.motion->transform()) << "the second mouth leaves it alone";
}

TEST_F(Mouth, WhatTheMouthIgnoresOrIsNoFoodStaysWhereItIs) {
    Catch& mouth = Eater("Cell");
    mouth.ignoreTags = {"Poison"};
    // One ignored tag among several is enough to refuse the food.
    Food& poison = FoodAt({0.5f, 0.0f, 0.0f}, {"Plain", "Poison"});
    Food& untagged = FoodAt({0.0f, 0.5f, 0.0f});
    untagged.gameObject().tag = "Untagged";
    mouth.OnTriggerEnter2D(ColliderOf(poison));
    mouth.OnTriggerEnter2D(ColliderOf(untagged));
    EXPECT_TRUE(eaters.empty());
    EXPECT_FALSE(poison.Activated());
    EXPECT_EQ(poison.transform().parent(), nullptr);
    EXPECT_EQ(poison.transform().position(), (Vector3{0.5f, 0.0f, 0.0f}));

    mouth.disable = true;
    Food& plain = FoodAt({0.0f, -0.5f, 0.0f}, {"Plain"});
    mouth.OnTriggerEnter2D(ColliderOf(plain));
    EXPECT_TRUE(eaters.empty()) << "a disabled mouth eats nothing";
}

TEST_F(Mouth, TheThreeNearestSideBonesReachForTheFoodAndComeBack) {
    Catch& mouth = Eater("Cell");
    Step();
    const std::vector<Vector3> rest = BonePlaces(mouth);
    // Nearest: side bone 0 at (1, 0), then bone 1 at 30 degrees, then bone 11 at -30 degrees.
    Food& food = FoodAt({1.5f, 0.1f, 0.0f});
    mouth.OnTriggerEnter2D(ColliderOf(food));
    // The distance from the food to side bone 0, about 0.51, is the limit for all three reaching
    // bones, although bones 1 and 11 are about 0.75 and 0.87 away.
    const float reach = Vector3::Distance({1.5f, 0.1f, 0.0f}, rest[1]);
    StepSeconds(mouth.catchTime);
    const std::vector<Vector3> reached = BonePlaces(mouth);
    for (size_t i = 0; i < reached.size(); ++i) {
        // Side bones 0, 1 and 11 are at indices 1, 2 and 12.
        const bool kept = i == 1 || i == 2 || i == 12;
        const float moved = Vector3::Distance(reached[i], rest[i]);
        if (kept) {
            EXPECT_GT(moved, 0.05f) << "bone " << i << " reaches out";
            EXPECT_LE(moved, reach + 1e-4f)
                << "bone " << i << " reaches no further than the nearest one's distance";
            EXPECT_LT(Vector3::Distance(reached[i], {1.5f, 0.1f, 0.0f}),
                      Vector3::Distance(rest[i], {1.5f, 0.1f, 0.0f}));
        } else {
            EXPECT_LT(moved, 1e-5f) << "bone " << i << " stays";
        }
    }
    // The extra 0.05 s carries the clock past the end of the return, so the bones are compared at
    // rest and not on their last step.
    StepSeconds(mouth.catchBack + 0.05f);
    const std::vector<Vector3> back = BonePlaces(mouth);
    for (size_t i = 0; i < back.size(); ++i)
        EXPECT_LT(Vector3::Distance(back[i], rest[i]), 1e-3f) << "bone " << i << " is back at rest";
    EXPECT_LT(food.transform().localPosition().magnitude(), 1e-3f) << "the food is pulled to the centre";
}

TEST_F(Mouth, WithoutKeptBonesOrAMeanOffsetNoBoneMovesAndTheFoodIsStillPulledIn) {
    // Keeping 0 bones leaves nothing to average, and keeping all 12 gives offsets that sum to
    // zero. Either could turn into a division by zero, which is why the positions are also checked
    // for NaN.
    for (int kept : {0, 12}) {
        Catch& mouth = Eater("Cell" + std::to_string(kept));
        mouth.numberOfNearestBones = kept;
        Step();
        const std::vector<Vector3> rest = BonePlaces(mouth);
        // At the centre every bone is as near as the next, and all twelve offsets cancel out.
        Food& food = FoodAt(mouth.transform().position());
        // The direct call comes before any step, so in the second pass the first cell's mouth,
        // still at the same place, cannot take the new food first.
        mouth.OnTriggerEnter2D(ColliderOf(food));
        StepSeconds(mouth.catchTime + mouth.catchBack + 0.05f);
        const std::vector<Vector3> after = BonePlaces(mouth);
        for (size_t i = 0; i < after.size(); ++i) {
            EXPECT_FALSE(std::isnan(after[i].x) || std::isnan(after[i].y)) << kept << " kept, bone " << i;
            EXPECT_LT(Vector3::Distance(after[i], rest[i]), 1e-4f) << kept << " kept, bone " << i;
        }
        EXPECT_EQ(food.transform().parent(), mouth.transform().parent());
        EXPECT_LT(food.transform().localPosition().magnitude(), 1e-3f);
    }
}

TEST_F(Mouth, BonesAsNearAsEachOtherAreKeptInRingOrder) {
    Catch& mouth = Eater("Cell", {}, 4);
    mouth.numberOfNearestBones = 2;
    // Four side bones exactly 5 from the centre.
    const Vector3 places[] = {{3, 4, 0}, {4, 3, 0}, {5, 0, 0}, {0, 5, 0}};
    for (int i = 0; i < 4; ++i)
        mouth.motion->bones[static_cast<size_t>(i) + 1]->transform()->SetLocalPosition(places[i]);
    // Init is run again after the bones are moved, so that the new places become the rest pose.
    mouth.motion->Init({});
    Food& food = FoodAt({});
    mouth.OnTriggerEnter2D(ColliderOf(food));
    StepSeconds(mouth.catchTime);
    const std::vector<Vector3> reached = BonePlaces(mouth);
    for (size_t i = 1; i < reached.size(); ++i) {
        const bool kept = i <= 2;  // the first two of the ring
        EXPECT_EQ(Vector3::Distance(reached[i], places[i - 1]) > 0.05f, kept) << "bone " << i;
    }
}

TEST_F(Mouth, BoneDistancesCompareThreeWays) {
    // The bones are null, so the answer can come only from the distances: 1 when the first is
    // farther, -1 when it is nearer.
    const BoneDistance near{nullptr, 1.0f}, far{nullptr, 2.0f}, same{nullptr, 1.0f};
    EXPECT_EQ(Catch::BoneDistanceComparison(far, near), 1);
    EXPECT_EQ(Catch::BoneDistanceComparison(near, far), -1);
    EXPECT_EQ(Catch::BoneDistanceComparison(near, same), 0) << "equal distances are no order";
}

}  // namespace
