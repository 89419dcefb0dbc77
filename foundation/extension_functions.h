#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "foundation/object_factor.h"

// Small shared arithmetic and ordering helpers.
class ExtensionFunctions {
public:
    // realParameter += baseParameter × multiplier − baseParameter; Remove takes the same amount back.
    static void AddBaseMultiplier(float& realParameter, float baseParameter, float multiplier);
    static void RemoveBaseMultiplier(float& realParameter, float baseParameter, float multiplier);

    // Three-way comparisons by factor: 1, 0 for equal factors, −1. Not-a-number orders
    // below every number, so sorting by "compare < 0" is a strict weak order.
    static int CompareByAscending(const ObjectFactor& objectFactor1, const ObjectFactor& objectFactor2);
    static int CompareByDescending(const ObjectFactor& objectFactor1, const ObjectFactor& objectFactor2);

    using Factors = std::vector<std::shared_ptr<ObjectFactor>>;
    // New records for the same objects: the smallest input factor divided by each own factor.
    static Factors NormalizeFactorsByMin(bool sort, const Factors& objectFactors);
    // New records for the same objects: each own factor divided by the largest input factor.
    static Factors NormalizeFactorsByMax(bool sort, const Factors& objectFactors);

    static engine::Vector2 RemoveVectorZ(engine::Vector3 vector) { return {vector.x, vector.y}; }
};
