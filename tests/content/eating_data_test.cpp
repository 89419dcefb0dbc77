/*
 * Loads the shipped eating data and checks what it says, then damages a loaded copy by hand to see
 * that the reference check reports the damage. Both tests go through Load, whose own checks are
 * non-fatal, so a test carries on with whatever was read even when loading reported errors.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/eating_data.h"
#include "tests/support/headless.h"

namespace {

// Loading checks the sprites, which logs what it cannot find.
class EatingData : public testsupport::HeadlessTest {
protected:
    content::EatingSpec Load() {
        std::vector<std::string> errors;
        content::EatingSpec eating = content::LoadEating(errors);
        EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
        return eating;
    }
};

TEST_F(EatingData, LoadsWithoutErrorsAndEveryReferenceResolves) {
    const content::EatingSpec eating = Load();
    EXPECT_TRUE(content::CheckReferences(eating).empty())
        << ::testing::PrintToString(content::CheckReferences(eating));
    EXPECT_FALSE(eating.plasma.key.empty());
    EXPECT_NE(eating.plasma.key, eating.genes.key) << "the two currencies are stored apart";
    EXPECT_FALSE(eating.foods.empty());
    EXPECT_FALSE(eating.enemyDrops.empty());
    EXPECT_GT(eating.swallowTime, 0.0f);
    EXPECT_GT(eating.mouth.reach, 1.0f) << "the mouth reaches past the body's edge";
    // A drop passes only if it is certain, with a chance of 1 or more, and the first coin of its
    // food is plasma. The looked-up food is tested for null before its coins are read.
    const auto paysPlasma = [&eating](const content::DropSpec& drop) {
        const content::FoodSpec* food = eating.Food(drop.food);
        return food && !food->coins.empty() && food->coins[0].currency == "plasma" && drop.chance >= 1.0f;
    };
    EXPECT_TRUE(std::any_of(eating.enemyDrops.begin(), eating.enemyDrops.end(), paysPlasma))
        << "a killed enemy always leaves plasma";
}

TEST_F(EatingData, ReferencesToMissingThingsAreFound) {
    content::EatingSpec eating = Load();
    ASSERT_FALSE(eating.foods.empty());
    // Five problems in total: the unknown food, the missing picture and the unknown currency give
    // one each, and the copied food gives two.
    eating.enemyDrops.push_back({"NoSuchFood", 1.0f, 1.0f, true});
    eating.foods[0].sprite = "no/such/picture";
    eating.foods[0].coins.push_back({"gold", 3});
    eating.foods.push_back(eating.foods[1]);
    const auto problems = content::CheckReferences(eating);
    EXPECT_EQ(problems.size(), 5u) << ::testing::PrintToString(problems);  // the twin is listed twice over
}

}  // namespace
