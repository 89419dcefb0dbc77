/*
 * Checks that a changer finds a number field of a target by name and then sets it, adds to it or
 * multiplies it. The targets are two small structs, one nested in the other, each of which lists
 * its reachable fields in a table. The tests build a changer, run it on a target and read the
 * plain members back. A chain of two changers reaches into the nested object, while a name, action
 * or path that leads nowhere has to leave the target as it was.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "foundation/number_field_changer.h"

namespace {

using Extensions::INumberFieldTarget;
using Extensions::NumberFieldChanger;
using Extensions::NumberFieldTable;
using Action = Extensions::NumberFieldValueAction;

struct Stats : INumberFieldTarget {
    int hp = 0;
    float speed = 0.0f;
    const NumberFieldTable& NumberFields() const override {
        // Built on the first call and shared by all instances, which works because the entries are
        // member pointers and not addresses inside one object.
        static const auto table = NumberFieldTable::Of<Stats>({{"hp", &Stats::hp}, {"speed", &Stats::speed}});
        return table;
    }
};

struct Eater : INumberFieldTarget {
    int coins = 0;
    float size = 1.0f;
    int hidden = 0;  // not listed: out of reach of changers
    Stats stats;
    Stats* pet = nullptr;
    const NumberFieldTable& NumberFields() const override {
        // The pet entry is a function because the member is a pointer that may be null. The unary
        // plus turns the lambda into a plain function pointer.
        static const auto table =
            NumberFieldTable::Of<Eater>({{"coins", &Eater::coins},
                                         {"size", &Eater::size},
                                         {"stats", &Eater::stats},
                                         {"pet", +[](Eater& e) -> INumberFieldTarget* { return e.pet; }}});
        return table;
    }
};

NumberFieldChanger Changer(std::string field, Action action, float value) {
    NumberFieldChanger changer;
    changer.fieldName = std::move(field);
    changer.action = action;
    changer.value = value;
    return changer;
}

struct IntCase {
    int initial;
    Action action;
    float value;
    int expected;
};

class IntFieldChange : public ::testing::TestWithParam<IntCase> {};

// The sum or product is made in float and only the result is cut: -10 + 2.7 = -7.3 gives -7, where
// rounding down would give -8. Results beyond the int range stop at its ends, so 3e9 gives
// INT_MAX.
TEST_P(IntFieldChange, ComputesInFloatAndTruncatesTowardZero) {
    Eater eater;
    eater.coins = GetParam().initial;
    Changer("coins", GetParam().action, GetParam().value).DoChange(eater);
    EXPECT_EQ(eater.coins, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, IntFieldChange,
    ::testing::Values(IntCase{10, Action::Add, 2.7f, 12}, IntCase{3, Action::Multiply, 1.5f, 4},
                      IntCase{5, Action::Set, -1.9f, -1}, IntCase{-10, Action::Add, 2.7f, -7},
                      IntCase{7, Action::Multiply, 0.0f, 0}, IntCase{10, Action::Set, 3e9f, INT_MAX},
                      IntCase{10, Action::Set, -3e9f, INT_MIN}));

TEST(NumberFieldChanger, FloatFieldsKeepTheirFraction) {
    Eater eater;
    eater.size = 2.0f;
    Changer("size", Action::Add, 0.5f).DoChange(eater);
    EXPECT_FLOAT_EQ(eater.size, 2.5f);
    Changer("size", Action::Multiply, 1.5f).DoChange(eater);
    EXPECT_FLOAT_EQ(eater.size, 3.75f);
    Changer("size", Action::Set, -1.9f).DoChange(eater);
    EXPECT_FLOAT_EQ(eater.size, -1.9f);
}

TEST(NumberFieldChanger, GetMemberGoesOnInsideTheNestedObject) {
    Eater eater;
    eater.stats.hp = 10;
    // The outer changer only selects the object; the inner one does the sum, 10 + 5 = 15.
    NumberFieldChanger changer = Changer("stats", Action::GetMember, 0.0f);
    changer.SetMember(Changer("hp", Action::Add, 5.0f));
    changer.DoChange(eater);
    EXPECT_EQ(eater.stats.hp, 15);

    Stats pet;
    eater.pet = &pet;
    NumberFieldChanger toPet = Changer("pet", Action::GetMember, 0.0f);
    toPet.SetMember(Changer("speed", Action::Set, 4.0f));
    toPet.DoChange(eater);
    EXPECT_FLOAT_EQ(pet.speed, 4.0f);
}

TEST(NumberFieldChanger, WhatCannotBeReachedChangesNothing) {
    Eater eater;
    eater.coins = 3;
    eater.stats.hp = 10;
    Changer("missing", Action::Add, 1.0f).DoChange(eater);
    Changer("hidden", Action::Set, 9.0f).DoChange(eater);
    Changer("Coins", Action::Add, 1.0f).DoChange(eater);
    Changer("coins", static_cast<Action>(7), 1.0f).DoChange(eater);
    Changer("stats", Action::GetMember, 0.0f).DoChange(eater);  // no member changer
    Changer("stats", Action::Add, 1.0f).DoChange(eater);        // a nested object is not a number
    // The path fails at coins itself, since an int has no members to go on into.
    NumberFieldChanger intoNumber = Changer("coins", Action::GetMember, 0.0f);
    intoNumber.SetMember(Changer("hp", Action::Add, 1.0f));
    intoNumber.DoChange(eater);
    // Here pet is still null, so its table function returns null and the inner changer has no
    // object to work on.
    NumberFieldChanger intoNothing = Changer("pet", Action::GetMember, 0.0f);
    intoNothing.SetMember(Changer("hp", Action::Add, 1.0f));
    intoNothing.DoChange(eater);
    EXPECT_EQ(eater.coins, 3);
    EXPECT_EQ(eater.hidden, 0);
    EXPECT_EQ(eater.stats.hp, 10);
}

TEST(NumberFieldChanger, SupportingOperationsReadWriteAndConvert) {
    Eater eater;
    eater.coins = 4;
    NumberFieldChanger coins = Changer("coins", Action::Add, 0.0f);
    // Reading and writing directly ignore the changer's action: with Add, SetValue still replaces
    // 4 by 8.9, cut to 8, instead of adding.
    EXPECT_EQ(coins.GetValue(eater), 4.0f);
    coins.SetValue(eater, 8.9f);
    EXPECT_EQ(eater.coins, 8);
    EXPECT_EQ(Changer("stats", Action::Add, 0.0f).GetValue(eater), std::nullopt);
    // The flag picks which type the returned variant holds, int when true and float when false.
    // std::get throws if the other one is held.
    EXPECT_EQ(std::get<int>(NumberFieldChanger::ConvertToNumber(-2.99f, true)), -2);
    EXPECT_FLOAT_EQ(std::get<float>(NumberFieldChanger::ConvertToNumber(-2.99f, false)), -2.99f);
    EXPECT_EQ(coins.Member(), nullptr);
}

}  // namespace
