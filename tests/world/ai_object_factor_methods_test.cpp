/*
 * Tests the static methods that weigh targets for the AI by taking and giving back records of an
 * object and a weight. A table runs the two-input arithmetic and checks for each row the weight,
 * whose object is kept, and whether the record is new or an input itself. Further tests read
 * weights from microbes, controllers and virus hosts, filter and scale lists, and turn a record
 * into a direction. Missing records and objects of the wrong kind are covered too: they count as
 * weight 0 or give a zero vector.
 */
#include "world/ai_object_factor_methods.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "microbe/injurable.h"
#include "tests/world/ai_fixture.h"
#include "world/virus.h"
#include "world/virus_host.h"

namespace {

using Zorv::Microbes::Control::AI::AiObjectFactorMethods;
using Record = AiObjectFactorMethods::Record;
using Records = AiObjectFactorMethods::Records;
using Methods = AiObjectFactorMethods;

// Tells which input's object the result carries and, for a record handed on, also which input it
// is.
enum class Keeps { First, Second };
// Separates a freshly allocated result from an input pointer passed through, which equal weights
// alone would not show.
enum class Gives { NewRecord, SameRecord };

// One row of the table: a and b are the input weights, weight the expected one. Rows that hand on
// an input have to say so, since gives defaults to NewRecord.
struct BinaryCase {
    const char* name;
    Record (*method)(const Record&, const Record&);
    float a;
    float b;
    float weight;
    Keeps keeps;
    Gives gives = Gives::NewRecord;
};

// The methods that hand on a record, in the two-input form of the table.
Record FirstHandedOn(const Record& a, const Record& /*b*/) {
    return Methods::NoActionsToActivate(a);
}
// FindMax takes a list, so the pair is packed into one; its second argument is null here, and the
// result comes from the list alone.
Record MaxOfBoth(const Record& a, const Record& b) {
    return Methods::FindMax({a, b}, nullptr);
}

class FactorMethods : public aitest::AiTest {
protected:
    // Makes a fresh record on each call, so comparing pointers tells one record from another even
    // when object and weight are equal.
    Record RecordOf(engine::Object* obj, float weight) { return std::make_shared<ObjectFactor>(obj, weight); }

    engine::GameObject& first = Make("First");
    engine::GameObject& second = Make("Second");
};

TEST_F(FactorMethods, EachGivesAWeightKeepingOneObjectInANewRecordOrHandsOnAnInput) {
    const float inf = std::numeric_limits<float>::infinity();
    // SignedDivide puts the larger weight over the smaller, takes off 1 and is negative when the
    // second is larger: 15 and 5 give 15/5 - 1 = 2, 5 and 15 give -2, equal weights give 0. The
    // percent methods clamp to 0..1, so 8 of 4 counts as full and leaves 0 unfilled. Revenge turns
    // -0.2 with 0.5 into 0.2 + 0.5 = 0.7 but leaves 2 and -2, whose size exceeds 0.5.
    // ZeroIfSmaller keeps a weight equal to the limit.
    const BinaryCase cases[] = {
        {"SignedDivide 10/5", &Methods::SignedDivide, 10, 5, 1, Keeps::First},
        {"SignedDivide 5/10", &Methods::SignedDivide, 5, 10, -1, Keeps::First},
        {"SignedDivide 5/5", &Methods::SignedDivide, 5, 5, 0, Keeps::First},
        {"SignedDivide 15/5", &Methods::SignedDivide, 15, 5, 2, Keeps::First},
        {"SignedDivide 5/15", &Methods::SignedDivide, 5, 15, -2, Keeps::First},
        {"SignedDivideForSecond 10/5", &Methods::SignedDivideForSecond, 10, 5, 1, Keeps::Second},
        {"SignedDivideForSecond 5/10", &Methods::SignedDivideForSecond, 5, 10, -1, Keeps::Second},
        {"DivideAndSaveFirst", &Methods::DivideAndSaveFirst, 6, 3, 2, Keeps::First},
        {"DivideAndSaveFirst by 0", &Methods::DivideAndSaveFirst, 1, 0, inf, Keeps::First},
        {"DivideAndSaveSecond", &Methods::DivideAndSaveSecond, 6, 3, 2, Keeps::Second},
        {"Multiply", &Methods::Multiply, 2, 3, 6, Keeps::First},
        {"Add", &Methods::Add, 2, 3, 5, Keeps::First},
        {"Subtract", &Methods::Subtract, 2, 3, -1, Keeps::First},
        {"FillPercentOf", &Methods::FillPercentOf, 3, 4, 0.75f, Keeps::First},
        {"FillPercentOf over", &Methods::FillPercentOf, 5, 4, 1, Keeps::First},
        {"FillPercentOf under", &Methods::FillPercentOf, -1, 4, 0, Keeps::First},
        {"UnFillPercentOf", &Methods::UnFillPercentOf, 3, 4, 0.25f, Keeps::First},
        {"UnFillPercentOf over", &Methods::UnFillPercentOf, 8, 4, 0, Keeps::First},
        {"MultiplyAndClampNegative", &Methods::MultiplyAndClampNegative, 2, 3, 6, Keeps::First},
        {"MultiplyAndClampNegative negative", &Methods::MultiplyAndClampNegative, -2, 3, 0, Keeps::First},
        {"Effect", &Methods::Effect, 0.5f, 0.5f, 0.75f, Keeps::First},
        {"Effect over", &Methods::Effect, 3, 1, 1, Keeps::First},
        {"Effect under", &Methods::Effect, -1, 1, 0, Keeps::First},
        {"ZeroIfSmaller smaller", &Methods::ZeroIfSmaller, 0.5f, 1, 0, Keeps::First},
        {"ZeroIfSmaller equal", &Methods::ZeroIfSmaller, 1, 1, 1, Keeps::First},
        {"ZeroIfSmaller larger", &Methods::ZeroIfSmaller, 2, 1, 2, Keeps::First},
        {"ZeroIfLarger larger", &Methods::ZeroIfLarger, 2, 1, 0, Keeps::First},
        {"ZeroIfLarger smaller", &Methods::ZeroIfLarger, 0.5f, 1, 0.5f, Keeps::First},
        {"Revenge lifts a weak weight", &Methods::Revenge, -0.2f, 0.5f, 0.7f, Keeps::First},
        {"Revenge keeps a strong weight", &Methods::Revenge, 2, 0.5f, 2, Keeps::First},
        {"Revenge keeps a strong fear", &Methods::Revenge, -2, 0.5f, -2, Keeps::First},
        {"Revenge without revenge", &Methods::Revenge, 0, 0, 0, Keeps::First},
        {"NoActionsToActivate", &FirstHandedOn, 3, 9, 3, Keeps::First, Gives::SameRecord},
        {"FindMax of 1 and 3", &MaxOfBoth, 1, 3, 3, Keeps::Second, Gives::SameRecord},
        {"FindMax of 3 and 3", &MaxOfBoth, 3, 3, 3, Keeps::First, Gives::SameRecord},
    };
    for (const BinaryCase& c : cases) {
        const Record a = RecordOf(&first, c.a);
        const Record b = RecordOf(&second, c.b);
        const Record result = c.method(a, b);
        ASSERT_NE(result, nullptr) << c.name;
        EXPECT_FLOAT_EQ(result->factor, c.weight) << c.name;
        EXPECT_EQ(result->obj.Get(), c.keeps == Keeps::First ? &first : &second) << c.name;
        if (c.gives == Gives::NewRecord) {
            EXPECT_NE(result, a) << c.name << ": a new record";
            EXPECT_NE(result, b) << c.name << ": a new record";
        } else {
            EXPECT_EQ(result, c.keeps == Keeps::First ? a : b) << c.name << ": the input record itself";
        }
        EXPECT_FLOAT_EQ(a->factor, c.a) << c.name << ": the inputs are left as they are";
        EXPECT_FLOAT_EQ(b->factor, c.b) << c.name << ": the inputs are left as they are";
    }
}

TEST_F(FactorMethods, ZeroByZeroIsNotANumberAsFloatingPointHasIt) {
    // The divisions follow the floating-point rules with no special case for zero: 0/0 gives NaN
    // and 1/0 infinity. In the last check the second weight is larger, so the result is -(1/0 -
    // 1), minus infinity.
    EXPECT_TRUE(std::isnan(Methods::DivideAndSaveFirst(RecordOf(&first, 0), RecordOf(&second, 0))->factor));
    EXPECT_TRUE(std::isinf(Methods::SignedDivide(RecordOf(&first, 1), RecordOf(&second, 0))->factor));
    EXPECT_EQ(Methods::SignedDivide(RecordOf(&first, 0), RecordOf(&second, 1))->factor,
              -std::numeric_limits<float>::infinity());
}

TEST_F(FactorMethods, AMissingRecordReadsAsWeightZeroWithNoObject) {
    // Add keeps the object of its first input, which is missing here, so the sum 0 + 2 has no
    // object even though the second input has one.
    const Record sum = Methods::Add(nullptr, RecordOf(&second, 2));
    EXPECT_FLOAT_EQ(sum->factor, 2.0f);
    EXPECT_EQ(sum->obj.Get(), nullptr);
    EXPECT_FLOAT_EQ(Methods::GetHealth(nullptr)->factor, 0.0f);
}

TEST_F(FactorMethods, GameValuesAreReadFromTheMicrobe) {
    auto& self = MakeMicrobe("Self", {.position = {0, 0}, .hp = 80, .power = 3});
    auto& other = MakeMicrobe("Other", {.position = {3, 4}});
    Step();
    self.SetVisibilityMultiplier(0.5f);
    // Both weights are 0, so the values read below can come only from the microbes; the offset (3,
    // 4) makes the distance 5.
    const Record a = RecordOf(&self, 0);
    const Record b = RecordOf(&other, 0);

    const Record health = Methods::GetHealth(a);
    EXPECT_FLOAT_EQ(health->factor, 80.0f);
    EXPECT_EQ(health->obj.Get(), &self);
    EXPECT_FLOAT_EQ(Methods::GetCombatPower(a)->factor, 4.0f) << "1 + the items' attack power";
    EXPECT_FLOAT_EQ(Methods::GetVisibility(a)->factor, 0.5f);
    self.SetVisibilityMultiplier(0.0f);
    EXPECT_FLOAT_EQ(Methods::GetVisibility(a)->factor, 0.1f) << "visibility reads at least 0.1";
    const Record distance = Methods::GetMicrobeDistance(a, b);
    EXPECT_FLOAT_EQ(distance->factor, 5.0f);
    EXPECT_EQ(distance->obj.Get(), &self);
}

TEST_F(FactorMethods, RevengeIsReadFromTheController) {
    auto& self = MakeMicrobe("Self");
    auto& controller = AddAI(self);
    controller.accumulatedRevenge = 0.3f;
    const Record revenge = Methods::GetRevenge(RecordOf(&controller, 0));
    EXPECT_FLOAT_EQ(revenge->factor, 0.3f);
    EXPECT_EQ(revenge->obj.Get(), &controller);
}

TEST_F(FactorMethods, AMissingOrWrongKindOfObjectGivesWeightZero) {
    auto& self = MakeMicrobe("Self", {.hp = 50});
    // The weight of 7 makes sure that a result of 0 is worked out and is not just the input weight
    // passed on.
    const Record nothing = RecordOf(nullptr, 7);
    const Record notAMicrobe = RecordOf(&first, 7);
    // Right for the methods that read a microbe, so it serves as the valid second input to the
    // distance, yet the wrong kind for GetRevenge.
    const Record microbeForAController = RecordOf(&self, 7);
    for (const Record& wrong : {nothing, notAMicrobe}) {
        EXPECT_FLOAT_EQ(Methods::GetHealth(wrong)->factor, 0.0f);
        EXPECT_FLOAT_EQ(Methods::GetCombatPower(wrong)->factor, 0.0f);
        EXPECT_FLOAT_EQ(Methods::GetVisibility(wrong)->factor, 0.0f);
        EXPECT_FLOAT_EQ(Methods::GetMicrobeDistance(wrong, microbeForAController)->factor, 0.0f);
        EXPECT_FLOAT_EQ(Methods::IncreaseIfInfected(wrong)->factor, 0.0f);
    }
    EXPECT_FLOAT_EQ(Methods::GetRevenge(microbeForAController)->factor, 0.0f);

    // The record is made while the object lives and read after the step that completes its
    // destruction, so its reference has gone empty in between.
    engine::Ref<engine::GameObject> gone = &Make("Gone");
    const Record dead = RecordOf(gone.Get(), 1);
    engine::Destroy(gone.Get());
    Step();
    ASSERT_FALSE(gone);
    EXPECT_FLOAT_EQ(Methods::GetHealth(dead)->factor, 0.0f) << "a destroyed object is a missing one";
}

TEST_F(FactorMethods, InfectionWeightsFollowTheHost) {
    using Zorv::Mechanics::VirusCarrier::Virus;
    using Zorv::Mechanics::VirusCarrier::VirusHost;
    auto& host = Make("Host").AddComponent<VirusHost>();
    auto& virus = Make("Virus").AddComponent<Virus>();
    // The same record is read before and after the infection, which shows that the host's state is
    // looked up at each call and not stored in the record.
    const Record record = RecordOf(&host, 0);
    EXPECT_FLOAT_EQ(Methods::IncreaseIfInfected(record)->factor, 0.0f);
    EXPECT_FLOAT_EQ(Methods::IfInfected3IfNot1(record)->factor, 1.0f);
    EXPECT_FLOAT_EQ(Methods::IfInfected5IfNot1(record)->factor, 1.0f);
    host.Infect(&virus);
    EXPECT_FLOAT_EQ(Methods::IncreaseIfInfected(record)->factor, 5.0f);
    EXPECT_FLOAT_EQ(Methods::IfInfected3IfNot1(record)->factor, 3.0f);
    EXPECT_FLOAT_EQ(Methods::IfInfected5IfNot1(record)->factor, 5.0f);
    EXPECT_EQ(Methods::IfInfected5IfNot1(record)->obj.Get(), &host);
}

class FactorLists : public FactorMethods {
protected:
    // Holds a tie at weight 3 and builds new records on each call, so a test keeps one list and
    // compares pointers with it.
    Records ThreeRecords() { return {RecordOf(&first, 1), RecordOf(&second, 3), RecordOf(&first, 3)}; }
};

TEST_F(FactorLists, FindMaxReturnsTheFirstRecordOfTheLargestWeight) {
    const Records list = ThreeRecords();
    EXPECT_EQ(Methods::FindMax(list, nullptr), list[1]);
}

TEST_F(FactorLists, FindMaxOfNothingIsARecordWithNoObjectAndTheLowestFloat) {
    // The record of weight 9 in the second argument is not used as a fallback for the empty list.
    const Record none = Methods::FindMax({}, RecordOf(&first, 9));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->obj.Get(), nullptr);
    EXPECT_EQ(none->factor, -3.4028235e38f);
    // NaN compares false with each number, so it does not displace the lowest float.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(Methods::FindMax({RecordOf(&first, nan)}, nullptr)->obj.Get(), nullptr)
        << "an undefined weight is never the largest";
}

TEST_F(FactorLists, FilteringKeepsTheSameRecordsInOrderAndLeavesTheInput) {
    const Records list = ThreeRecords();
    // The limit record serves only for its weight, so it needs no object. A limit of 2 drops both
    // records of weight 3.
    const Records atMostTwo = Methods::RemoveAllLarger(list, RecordOf(nullptr, 2));
    EXPECT_EQ(atMostTwo, (Records{list[0]}));
    const Records atLeastThree = Methods::RemoveAllSmaller(list, RecordOf(nullptr, 3));
    EXPECT_EQ(atLeastThree, (Records{list[1], list[2]}));
    EXPECT_EQ(Methods::RemoveAllLarger(list, RecordOf(nullptr, 3)), list) << "at the limit is kept";
    EXPECT_EQ(list.size(), 3u);
}

TEST_F(FactorLists, MultiplyAllMakesNewRecordsInOrder) {
    const Records list = ThreeRecords();
    // Weights 1, 3 and 3 become -2, -6 and -6, in new records that keep the objects.
    const Records doubled = Methods::MultiplyAll(list, RecordOf(nullptr, -2));
    ASSERT_EQ(doubled.size(), 3u);
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_NE(doubled[i], list[i]);
        EXPECT_EQ(doubled[i]->obj, list[i]->obj);
        EXPECT_FLOAT_EQ(doubled[i]->factor, -2.0f * list[i]->factor);
    }
    EXPECT_FLOAT_EQ(list[0]->factor, 1.0f);
}

class FactorDirections : public aitest::AiTest {};

TEST_F(FactorDirections, PointsFromTheTransformTowardTheObjectScaledByTheWeight) {
    engine::Transform& from = Make("From").transform();
    engine::Transform& to = Make("To").transform();
    to.SetPosition({3, 4, 7});
    // The offset (3, 4) has length 5, so its unit vector (0.6, 0.8) times 2 gives (1.2, 1.6). The
    // z of 7 takes no part.
    const engine::Vector2 direction = ObjectFactor(&to, 2).GetDirection(&from);
    EXPECT_FLOAT_EQ(direction.x, 1.2f);
    EXPECT_FLOAT_EQ(direction.y, 1.6f);
    EXPECT_EQ(ObjectFactor(nullptr, 2).GetDirection(&from), engine::Vector2::zero());
    EXPECT_EQ(ObjectFactor(&to.gameObject(), 2).GetDirection(&from), engine::Vector2::zero())
        << "only a transform gives a direction";
    EXPECT_EQ(ObjectFactor(&to, 2).GetDirection(&to), engine::Vector2::zero()) << "nowhere to go";
}

TEST_F(FactorDirections, TheTwoObjectFormMeasuresFromItsSecondObject) {
    engine::Transform& from = Make("From").transform();
    engine::Transform& to = Make("To").transform();
    engine::Transform& start = Make("Start").transform();
    // Placed well away so that measuring from it would give another direction. From the start (1,
    // 1) to (4, 1) the unit vector is (1, 0), and the weight -0.5 turns it round to (-0.5, 0).
    from.SetPosition({-50, 9});
    to.SetPosition({4, 1});
    start.SetPosition({1, 1});
    const engine::Vector2 direction = TwoObjectsFactor(&to, &start, -0.5f).GetDirection(&from);
    EXPECT_FLOAT_EQ(direction.x, -0.5f);
    EXPECT_FLOAT_EQ(direction.y, 0.0f);
    EXPECT_EQ(TwoObjectsFactor(&to, nullptr, 1).GetDirection(&from), engine::Vector2::zero());
}

}  // namespace
