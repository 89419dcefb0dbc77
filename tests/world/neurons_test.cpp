/*
 * Exercises a graph of value nodes that compute on demand: Extract pulls a value through the
 * inputs and caches it, and Uncache drops the cache, with a flag that says whether the inputs are
 * dropped too. The first fixture builds a diamond of int nodes whose functions count their calls,
 * so a recomputation can be told from a cached read. The second supplies a counting rule and
 * constants for nodes with a list of inputs. A test changes data or inputs, invalidates, extracts,
 * and compares values and counts.
 */
#include "world/neurons.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <stdexcept>
#include <vector>

namespace {

using namespace Neurons;

// Counts the calls of each plugged function, so a test sees what was computed.
struct Calls {
    int source = 0;
    int left = 0;
    int right = 0;
    int sum = 0;
    int rule = 0;
};

// input -> source (+1) -> left (x2) and right (x3) -> sum (left + right), and a rule that
// counts its own computations.
class SharedInputGraph : public ::testing::Test {
protected:
    void SetUp() override {
        input = std::make_shared<AiModule<int>>(10);
        source = std::make_shared<SingleConnectedAiModule<int>>(input, [this](int v) {
            ++calls.source;
            return v + 1;
        });
        left = std::make_shared<SingleConnectedAiModule<int>>(source, [this](int v) {
            ++calls.left;
            return v * 2;
        });
        right = std::make_shared<SingleConnectedAiModule<int>>(source, [this](int v) {
            ++calls.right;
            return v * 3;
        });
        // Both arms read the same source, so one extraction of sum reaches it twice, and its
        // counter shows whether the second reach computed again.
        sum = std::make_shared<DoubleConnectedAiModule<int>>(left, right, [this](int a, int b) {
            ++calls.sum;
            return a + b;
        });
    }

    // Declared before the nodes whose functions write to it, so it is destroyed after them.
    Calls calls;
    std::shared_ptr<AiModule<int>> input;
    std::shared_ptr<SingleConnectedAiModule<int>> source, left, right;
    std::shared_ptr<DoubleConnectedAiModule<int>> sum;
};

TEST_F(SharedInputGraph, TwoReadersOfOneInputComputeItOncePerCycle) {
    // 10 + 1 = 11 at the source, then 11 * 2 = 22 and 11 * 3 = 33.
    EXPECT_EQ(sum->Extract(), 22 + 33);
    EXPECT_EQ(calls.source, 1);
    EXPECT_EQ(sum->Extract(), 55) << "a cached output is read without computing";
    EXPECT_EQ(calls.sum, 1);

    // The new data is read only because the invalidation went down both arms to the input. The
    // values become 21, then 42 and 63.
    sum->Uncache(true);
    input->data = 20;
    EXPECT_EQ(sum->Extract(), 42 + 63);
    EXPECT_EQ(calls.source, 2) << "one computation of the shared input per cycle";
    EXPECT_EQ(calls.left, 2);
    EXPECT_EQ(calls.right, 2);
    EXPECT_EQ(calls.sum, 2);
}

TEST_F(SharedInputGraph, UncacheWithoutTheFlagRecomputesOnlyTheOutput) {
    sum->Extract();
    input->data = 20;
    // Only the sum is dropped, so it adds the cached 22 and 33 again and the new 20 stays unread.
    sum->Uncache(false);
    EXPECT_EQ(sum->Extract(), 55) << "the inputs keep their cached values";
    EXPECT_EQ(calls.sum, 2);
    EXPECT_EQ(calls.left, 1);
    EXPECT_EQ(calls.source, 1);
}

TEST_F(SharedInputGraph, UncacheWithTheFlagRecomputesEverythingBelow) {
    // Fills the caches of the whole graph, so a false flag below can come only from Uncache.
    sum->Extract();
    left->Extract();
    sum->Uncache(true);
    EXPECT_FALSE(sum->cached);
    EXPECT_FALSE(left->cached);
    EXPECT_FALSE(right->cached);
    EXPECT_FALSE(source->cached);
    EXPECT_FALSE(input->cached);
}

TEST_F(SharedInputGraph, AnInputIsComputedBeforeTheNodeThatReadsIt) {
    std::vector<int> order;
    auto first = std::make_shared<SingleConnectedAiModule<int>>(input, [&order](int v) {
        order.push_back(1);
        return v;
    });
    auto second = std::make_shared<SingleConnectedAiModule<int>>(input, [&order](int v) {
        order.push_back(2);
        return v;
    });
    auto both =
        std::make_shared<DoubleConnectedAiModule<int>>(first, second, [](int a, int b) { return a - b; });
    // 10 - 10 is 0 whichever operand comes first, so only the order list tells which input was
    // computed first.
    EXPECT_EQ(both->Extract(), 0);
    EXPECT_EQ(order, (std::vector<int>{1, 2})) << "the first input is computed first";
}

TEST(AiModule, AConstantStartsUncachedAndKeepsItsValue) {
    AiModule<int> constant(7);
    EXPECT_FALSE(constant.cached);
    EXPECT_EQ(constant.Extract(), 7);
    EXPECT_TRUE(constant.cached);
    AiModule<int> empty;
    EXPECT_EQ(empty.Extract(), 0) << "the default value of its type";
}

TEST(MethodAiModule, AppliesItsFunctionOncePerInvalidation) {
    int calls = 0;
    // The function is applied to the node's own stored value, so the results run 1, 2, 4, 8 and a
    // surplus computation would change the value as well as the count.
    MethodAiModule<int> counter(1, [&calls](int v) {
        ++calls;
        return v * 2;
    });
    EXPECT_EQ(counter.Extract(), 2);
    EXPECT_EQ(counter.Extract(), 2);
    EXPECT_EQ(calls, 1);
    counter.Uncache(true);
    EXPECT_EQ(counter.Extract(), 4) << "from its own previous value";
    // The second call finds the node already invalid. One computation turns 4 into 8, where two
    // would give 16.
    counter.Uncache(false);
    counter.Uncache(false);
    EXPECT_EQ(counter.Extract(), 8) << "two invalidations before one extraction count once";
    EXPECT_EQ(calls, 3);
}

// A rule counts its own computations; the node that reads it must never invalidate it.
class MultiConnected : public ::testing::Test {
protected:
    std::shared_ptr<MethodAiModule<int>> CountingRule(int value) {
        // The value comes back unchanged, so only ruleCalls shows that the rule was computed
        // again.
        return std::make_shared<MethodAiModule<int>>(value, [this](int v) {
            ++ruleCalls;
            return v;
        });
    }
    static std::shared_ptr<AiModule<int>> Constant(int value) {
        return std::make_shared<AiModule<int>>(value);
    }

    int ruleCalls = 0;
};

TEST_F(MultiConnected, NeverInvalidatesItsRule) {
    auto rule = CountingRule(100);
    // Steps by one at each computation, so the total itself tells how often the input was
    // computed.
    auto input = std::make_shared<MethodAiModule<int>>(1, [](int v) { return v + 1; });
    // The rule's value arrives as the second argument. At 100 it lies above both totals, 2 and 3,
    // so the cap does not hide the input's steps.
    MultiConnectedAiModule<int> total(rule, [](const std::vector<int>& values, int limit) {
        return std::min(limit, std::accumulate(values.begin(), values.end(), 0));
    });
    total.Add(input);
    EXPECT_EQ(total.Extract(), 2);
    total.Uncache(true);
    EXPECT_EQ(total.Extract(), 3) << "the input was invalidated and stepped again";
    EXPECT_EQ(ruleCalls, 1) << "the rule kept its cached value";
    rule->Uncache(false);
    // The total must be invalidated too: with its own cache in place it would return 3 without
    // reading the rule.
    total.Uncache(false);
    total.Extract();
    EXPECT_EQ(ruleCalls, 2) << "its owner invalidates a rule";
}

TEST_F(MultiConnected, AnEmptyInputListPassesAnEmptyList) {
    // Neither expected number, 0 or 10, equals this start value, so the checks pass only if the
    // functions ran.
    size_t seen = 99;
    MultiConnectedAiModule<int> single(Constant(0), [&seen](const std::vector<int>& values, int) {
        seen = values.size();
        return 5;
    });
    EXPECT_EQ(single.Extract(), 5);
    EXPECT_EQ(seen, 0u);

    MultiConnectedMultiAiModule<int> multi(Constant(0), [&seen](const std::vector<int>& values, int) {
        // The added 10 tells this call from the one above, which left 0 in the same variable.
        seen = values.size() + 10;
        return values;
    });
    EXPECT_TRUE(multi.Extract().empty());
    EXPECT_EQ(seen, 10u);
}

TEST_F(MultiConnected, AddingAConnectedInputAgainChangesNothing) {
    auto a = Constant(1);
    auto b = Constant(2);
    MultiConnectedMultiAiModule<int> node(nullptr,
                                          [](const std::vector<int>& values, int) { return values; });
    node.Add(a);
    node.Add(b);
    // The repeated node is neither doubled nor moved to the end: the list stays at 1, 2.
    node.Add(a);
    EXPECT_EQ(node.connects.size(), 2u);
    EXPECT_EQ(node.GetExtracts(), (std::vector<int>{1, 2})) << "in list order";
    // GetExtracts shows the removal with no Uncache in between, unlike the cached result of
    // Extract.
    node.Remove(a);
    EXPECT_EQ(node.GetExtracts(), (std::vector<int>{2}));
    node.Remove(a);
    EXPECT_EQ(node.connects.size(), 1u) << "removing an absent input does nothing";
}

TEST_F(MultiConnected, ChangingTheInputsNeedsAnInvalidation) {
    MultiConnectedAiModule<int> count(
        nullptr, [](const std::vector<int>& values, int) { return static_cast<int>(values.size()); });
    EXPECT_EQ(count.Extract(), 0);
    count.Add(Constant(4));
    EXPECT_EQ(count.Extract(), 0) << "the cached value stands until the owner invalidates";
    // Dropping the node's own cache is enough, because the list changed and not a value below it.
    count.Uncache(false);
    EXPECT_EQ(count.Extract(), 1);
}

TEST_F(MultiConnected, AMissingRuleReadsAsTheDefaultValue) {
    // Not the default of int, so a 0 seen later must have come through the function.
    int seenRule = -1;
    MultiConnectedAiModule<int> node(nullptr, [&seenRule](const std::vector<int>&, int rule) {
        seenRule = rule;
        return 0;
    });
    node.Extract();
    EXPECT_EQ(seenRule, 0);
    // Given nullptr, the node holds a rule module of its own once it has been extracted.
    ASSERT_NE(node.rule, nullptr);
}

TEST_F(MultiConnected, AListNodeOverAListNodeReadsItsValues) {
    auto list = std::make_shared<MultiAiModule<int>>(std::vector<int>{3, 1, 2});
    auto rule = CountingRule(2);
    // With a limit of 2 the list 3, 1, 2 loses its 1, and the rest keep their order.
    SingleConnectedMultiAiModule<int> atLeast(list, rule, [](const std::vector<int>& values, int limit) {
        std::vector<int> kept;
        for (int v : values)
            if (v >= limit) kept.push_back(v);
        return kept;
    });
    EXPECT_EQ(atLeast.Extract(), (std::vector<int>{3, 2}));
    // Replacing the data alone is not enough, since atLeast still holds 3, 2 until it is
    // invalidated.
    list->data = {5};
    atLeast.Uncache(true);
    EXPECT_EQ(atLeast.Extract(), (std::vector<int>{5}));
    // The flagged invalidation passes by the rule on this kind of node as well.
    EXPECT_EQ(ruleCalls, 1);
    // The flag of this node is spelled cashed, not cached as on the single-value nodes.
    EXPECT_TRUE(atLeast.cashed);
}

TEST(UncachePoint, PassesTheInvalidationToEveryPointInOrder) {
    auto a = std::make_shared<MethodAiModule<int>>(0, [](int v) { return v + 1; });
    auto b = std::make_shared<MethodAiModule<int>>(0, [](int v) { return v + 10; });
    auto point = std::make_shared<UncachePoint>();
    point->points = {a, b};
    // Both are computed once before the invalidation, giving 1 and 10. Without this they would
    // still be uncached, and the results below would not show that the point reached them.
    a->Extract();
    b->Extract();
    point->Uncache(true);
    EXPECT_EQ(a->Extract(), 2);
    EXPECT_EQ(b->Extract(), 20);
}

TEST(AiModule, AnExceptionOfAFunctionReachesTheCaller) {
    auto input = std::make_shared<AiModule<int>>(1);
    // The return type is spelled out because a body that only throws would be deduced as void.
    SingleConnectedAiModule<int> failing(input, [](int) -> int { throw std::runtime_error("no value"); });
    EXPECT_THROW(failing.Extract(), std::runtime_error);
    // With the flag still false, a later Extract would call the function again instead of
    // returning a value that was never made.
    EXPECT_FALSE(failing.cached) << "nothing was cached";
}

}  // namespace
