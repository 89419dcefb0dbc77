#pragma once

#include <any>
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace Extensions::Math::Randoms {

// One weighted option of a random choice.
class PropableValue {
public:
    PropableValue() = default;
    explicit PropableValue(float chance_) : chance(chance_) {}
    virtual ~PropableValue() = default;

    float Chance() const { return chance; }
    void SetChance(float value) { chance = value; }
    virtual std::any GetValue() const = 0;

private:
    float chance = 0.0f;
};

// An option whose value is a float drawn uniformly between bounds.x and bounds.y.
class PropableRandomInRangeValue : public PropableValue {
public:
    PropableRandomInRangeValue() = default;
    PropableRandomInRangeValue(float chance_, engine::Vector2 bounds_)
        : PropableValue(chance_), bounds(bounds_) {}

    std::any GetValue() const override;  // a float

private:
    engine::Vector2 bounds;
};

// Weighted options: each is picked with its chance's share of the chance sum.
class PropableValueList {
public:
    PropableValueList() = default;
    explicit PropableValueList(std::vector<std::shared_ptr<PropableValue>> values)
        : propableValues(std::move(values)) {}
    virtual ~PropableValueList() = default;

    // The options the choice walks, in list order.
    virtual std::vector<const PropableValue*> GetPropableValues() const;
    std::vector<std::shared_ptr<PropableValue>>& PropableValues() { return propableValues; }
    // The sum of the chances of the options the choice walks.
    float ChanceSum() const;

    // The value of a weighted pick; none only for an empty list.
    std::any GetValue() const;

private:
    std::vector<std::shared_ptr<PropableValue>> propableValues;
};

// Weighted float ranges; the pick is a float.
class RandomInRangeList : public PropableValueList {
public:
    RandomInRangeList() = default;
    explicit RandomInRangeList(std::vector<PropableRandomInRangeValue> values)
        : propableValues(std::move(values)) {}

    std::vector<const PropableValue*> GetPropableValues() const override;

private:
    std::vector<PropableRandomInRangeValue> propableValues;
};

}  // namespace Extensions::Math::Randoms
