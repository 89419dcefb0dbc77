/*
 * Pins down the numeric results of small helpers: rotating a vector, drawing from a range,
 * applying and undoing a multiplier, ordering and normalising factors, and a key-value pair.
 * Expected values are worked out by hand, with scripted random draws where chance would otherwise
 * decide. The factor tests take particular care with NaN, because the sort relies on a comparison
 * that gives consistent answers for it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "foundation/extension_functions.h"
#include "foundation/shared_records.h"
#include "foundation/vector2_extensions.h"
#include "tests/foundation/scripted_draws.h"
#include "tests/support/headless.h"

namespace {

using engine::Vector2;

TEST(Vector2Extensions, RotatesCounterClockwiseByDegrees) {
    struct Case {
        Vector2 v;
        float degrees;
        Vector2 expected;
    };
    // The cases cover both directions, a vector off the x axis, a zero turn and more than a full
    // turn: 450 degrees must give the same as 90. At 45 degrees (1, 1) lands on the y axis with
    // its length √2 kept.
    for (const Case& c : {Case{{1, 0}, 90, {0, 1}}, Case{{1, 0}, -90, {0, -1}}, Case{{0, 2}, 90, {-2, 0}},
                          Case{{3, 4}, 180, {-3, -4}}, Case{{1, 1}, 45, {0, std::sqrt(2.0f)}},
                          Case{{2, -1}, 0, {2, -1}}, Case{{1, 0}, 450, {0, 1}}}) {
        Vector2 r = Vector2Extensions::Rotate(c.v, c.degrees);
        EXPECT_NEAR(r.x, c.expected.x, 1e-5f) << c.degrees << " degrees";
        EXPECT_NEAR(r.y, c.expected.y, 1e-5f) << c.degrees << " degrees";
    }
}

class RandomInRange : public testsupport::HeadlessTest {};

TEST_F(RandomInRange, DrawsBetweenXAndYWithBothEndsIncluded) {
    {
        foundationtest::ScriptedDraws draws;
        // The draws are used up in this order: 0 gives the x end, 1 the y end, and 0.5 the middle.
        // The last range is given backwards, 6 to 2, and its middle is still 4.
        for (double draw : {0.0, 1.0, 0.5}) draws.Push(draw);
        EXPECT_FLOAT_EQ(Extensions::Engine::Vector2Extensions::RandomInRange({2.0f, 6.0f}), 2.0f);
        EXPECT_FLOAT_EQ(Extensions::Engine::Vector2Extensions::RandomInRange({2.0f, 6.0f}), 6.0f);
        EXPECT_FLOAT_EQ(Extensions::Engine::Vector2Extensions::RandomInRange({6.0f, 2.0f}), 4.0f)
            << "x above y";
    }
    // The scripted draws are out of scope here, so this loop can check only the bounds and not
    // exact values.
    for (int i = 0; i < 200; ++i) {
        float v = Extensions::Engine::Vector2Extensions::RandomInRange({-1.0f, 1.0f});
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST(ExtensionFunctions, BaseMultiplierPairIsReversible) {
    float real = 5.0f;
    // A multiplier of 1.2 on a base of 10 adds the part above one: 10 × 0.2 = 2, so 5 becomes 7.
    // Removing it needs the same base and multiplier to take the same 2 away again.
    ExtensionFunctions::AddBaseMultiplier(real, 10.0f, 1.2f);
    EXPECT_FLOAT_EQ(real, 7.0f);
    ExtensionFunctions::RemoveBaseMultiplier(real, 10.0f, 1.2f);
    EXPECT_FLOAT_EQ(real, 5.0f);
}

std::shared_ptr<ObjectFactor> Factor(float f) {
    // The record has no object, which is enough for sorting because the order depends on the
    // factor.
    return std::make_shared<ObjectFactor>(nullptr, f);
}

TEST(ExtensionFunctions, ComparersAreConsistentForEqualAndUnequalFactors) {
    ObjectFactor one(nullptr, 1.0f), two(nullptr, 2.0f), otherOne(nullptr, 1.0f);
    // The result is 1 when the first argument belongs after the second and -1 when it belongs
    // before. Descending gives the opposite signs for the same pair.
    EXPECT_EQ(ExtensionFunctions::CompareByAscending(two, one), 1);
    EXPECT_EQ(ExtensionFunctions::CompareByAscending(one, two), -1);
    EXPECT_EQ(ExtensionFunctions::CompareByDescending(one, two), 1);
    EXPECT_EQ(ExtensionFunctions::CompareByDescending(two, one), -1);
    EXPECT_EQ(ExtensionFunctions::CompareByAscending(one, otherOne), 0)
        << "equal factors are neither smaller";
    EXPECT_EQ(ExtensionFunctions::CompareByAscending(otherOne, one), 0);
}

TEST(ExtensionFunctions, NotANumberSortsBelowEveryNumber) {
    // Plain < is false both ways for NaN, which would make it look equal to all numbers and leave
    // the order contradictory. Giving it a fixed place, below even -1e30 and equal to itself,
    // keeps the comparison usable for sorting.
    ObjectFactor nan(nullptr, std::numeric_limits<float>::quiet_NaN()), low(nullptr, -1e30f);
    EXPECT_EQ(ExtensionFunctions::CompareByAscending(nan, low), -1);
    EXPECT_EQ(ExtensionFunctions::CompareByAscending(low, nan), 1);
    EXPECT_EQ(ExtensionFunctions::CompareByAscending(nan, nan), 0);
}

TEST(ExtensionFunctions, NormalizeByMinAndMaxMakeNewRecordsForTheSameObjects) {
    auto a = std::make_unique<engine::Object>(), b = std::make_unique<engine::Object>();
    ExtensionFunctions::Factors input{std::make_shared<ObjectFactor>(a.get(), 4.0f),
                                      std::make_shared<ObjectFactor>(b.get(), 2.0f)};
    // By the minimum, each factor becomes minimum / factor: 2 / 4 = 0.5 and 2 / 2 = 1, so the
    // smallest scores highest. The flag is false, so the results keep the input's order.
    auto byMin = ExtensionFunctions::NormalizeFactorsByMin(false, input);
    ASSERT_EQ(byMin.size(), 2u);
    EXPECT_FLOAT_EQ(byMin[0]->factor, 0.5f);
    EXPECT_FLOAT_EQ(byMin[1]->factor, 1.0f);
    EXPECT_EQ(byMin[0]->obj.Get(), a.get());
    EXPECT_NE(byMin[0], input[0]) << "the input records are left as they are";
    EXPECT_FLOAT_EQ(input[0]->factor, 4.0f);

    // By the maximum, each becomes factor / maximum: 2 / 4 = 0.5 and 4 / 4 = 1. With the flag true
    // the results are sorted, which puts b's record first although it was second in the input.
    auto byMax = ExtensionFunctions::NormalizeFactorsByMax(true, input);
    ASSERT_EQ(byMax.size(), 2u);
    EXPECT_EQ(byMax[0]->obj.Get(), b.get()) << "sorted ascending";
    EXPECT_FLOAT_EQ(byMax[0]->factor, 0.5f);
    EXPECT_FLOAT_EQ(byMax[1]->factor, 1.0f);
    // An empty list has no minimum to divide by and must simply give an empty list.
    EXPECT_TRUE(ExtensionFunctions::NormalizeFactorsByMin(true, {}).empty());
}

TEST(ExtensionFunctions, SortingManyEqualAndNaNFactorsKeepsEveryRecordInOrder) {
    ExtensionFunctions::Factors input;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Every third record, starting with the first, is NaN; the others are 1 for even i and 2 for
    // odd i. This makes long runs of equal factors mixed with NaN, which an inconsistent
    // comparison would put in a wrong order.
    for (int i = 0; i < 64; ++i) input.push_back(Factor(i % 3 == 0 ? nan : static_cast<float>(1 + i % 2)));
    auto sorted = ExtensionFunctions::NormalizeFactorsByMax(true, input);
    ASSERT_EQ(sorted.size(), input.size());
    for (size_t i = 1; i < sorted.size(); ++i) {
        // Neighbours may be equal but must not decrease. The size check above covers records lost
        // or added during the sort.
        EXPECT_LE(ExtensionFunctions::CompareByAscending(*sorted[i - 1], *sorted[i]), 0) << "at " << i;
    }
}

TEST(ExtensionFunctions, RemoveVectorZKeepsXAndY) {
    EXPECT_EQ(ExtensionFunctions::RemoveVectorZ({1.0f, -2.0f, 9.0f}), Vector2(1.0f, -2.0f));
}

TEST(EditableKeyValuePair, KeyStaysValueChanges) {
    EditableKeyValuePair<std::string, int> pair("cell", 3);
    pair.SetValue(5);
    // Value() gives access to the stored value itself and not to a copy, so the increment turns 5
    // into 6.
    pair.Value() += 1;
    EXPECT_EQ(pair.Key(), "cell");
    EXPECT_EQ(pair.Value(), 6);
}

}  // namespace
