/*
 * Checks the weighted choice among options by scripting the random draws. A draw between 0 and the
 * sum of the chances is walked along the list: each option takes it if it is no larger than the
 * option's chance, and otherwise the chance is subtracted and the next one is tried. Range lists
 * choose a range in the same way and then draw a float inside it.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>

#include "foundation/propable_value.h"
#include "tests/foundation/scripted_draws.h"
#include "tests/support/headless.h"

namespace {

using namespace Extensions::Math::Randoms;

// An option that answers with its own label.
class Labelled : public PropableValue {
public:
    Labelled(float chance, std::string label_) : PropableValue(chance), label(std::move(label_)) {}
    // Returned as std::string, the exact type that the any_cast in PickWith needs.
    std::any GetValue() const override { return label; }
    std::string label;
};

PropableValueList Options(std::initializer_list<std::pair<float, const char*>> options) {
    std::vector<std::shared_ptr<PropableValue>> values;
    for (const auto& [chance, label] : options) values.push_back(std::make_shared<Labelled>(chance, label));
    return PropableValueList(std::move(values));
}

// Draws are scripted: each pushed unit value u gives r = u × ChanceSum.
class WeightedPick : public testsupport::HeadlessTest {
protected:
    foundationtest::ScriptedDraws draws{7};

    std::string PickWith(const PropableValueList& list, double unit) {
        draws.Push(unit);
        std::any picked = list.GetValue();
        return picked.has_value() ? std::any_cast<std::string>(picked) : "none";
    }
};

TEST_F(WeightedPick, WalksTheOptionsInOrderWithTheirShares) {
    // A draw of 0.375 gives 1.5 of 4: minus 1 leaves 0.5, which is more than the 0 of "zero", so
    // "third" takes it. At 0.25 the draw is exactly 1 and still belongs to "first".
    PropableValueList list = Options({{1.0f, "first"}, {0.0f, "zero"}, {3.0f, "third"}});
    ASSERT_FLOAT_EQ(list.ChanceSum(), 4.0f);
    struct Case {
        double unit;
        const char* expected;
    };
    for (const Case& c : {Case{0.0, "first"}, Case{0.25, "first"}, Case{0.375, "third"}, Case{0.9, "third"},
                          Case{1.0, "third"}}) {
        EXPECT_EQ(PickWith(list, c.unit), c.expected) << "draw " << c.unit * 4.0 << " of 4";
    }
}

TEST_F(WeightedPick, ZeroChanceOptionIsPickedOnlyWhenTheDrawRunsOutExactlyAtIt) {
    PropableValueList list = Options({{0.0f, "zero"}, {2.0f, "two"}});
    EXPECT_EQ(PickWith(list, 0.0), "zero");
    EXPECT_EQ(PickWith(list, 0.5), "two");
}

TEST_F(WeightedPick, RoundingAtTheTopStillPicksTheLastOptionWithAShare) {
    // In single precision 0.1 + 0.1 + 0.1 minus 0.1 twice is just above 0.1.
    PropableValueList list = Options({{0.1f, "a"}, {0.1f, "b"}, {0.1f, "c"}, {0.0f, "never"}});
    // The remainder is slightly too large for "c" and for "never", so the walk ends without a
    // match and has to fall back on the last option with a chance above 0.
    EXPECT_EQ(PickWith(list, 1.0), "c");
}

TEST_F(WeightedPick, EmptyListGivesNothing) {
    PropableValueList empty;
    EXPECT_FALSE(empty.GetValue().has_value());
    RandomInRangeList emptyRanges;
    EXPECT_FALSE(emptyRanges.GetValue().has_value());
}

TEST_F(WeightedPick, RangeListPicksARangeThenAFloatInsideIt) {
    RandomInRangeList list({{1.0f, {0.5f, 0.5f}}, {3.0f, {2.0f, 4.0f}}});
    EXPECT_FLOAT_EQ(list.ChanceSum(), 4.0f) << "the chances of the range entries make the sum";
    // The draw gives 0.8 of 4, which picks the first range. Its ends are equal, so the result is
    // 0.5 whatever is drawn inside it.
    draws.Push(0.2);
    EXPECT_FLOAT_EQ(std::any_cast<float>(list.GetValue()), 0.5f);
    draws.Push(0.5);   // picks the second range
    draws.Push(0.25);  // a quarter of the way from 2 to 4
    EXPECT_FLOAT_EQ(std::any_cast<float>(list.GetValue()), 2.5f);
    EXPECT_EQ(draws.Pending(), 0u);
}

}  // namespace
