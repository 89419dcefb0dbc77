/*
 * Applies and undoes multipliers on a running value, orders factor records and rescales lists of
 * them. Both normalizers first gather the factors of the non-null records to find the smallest or
 * largest. They then build new records through Normalize, which leaves the input untouched and can
 * sort the result in ascending order.
 */
#include "foundation/extension_functions.h"

#include <algorithm>
#include <cmath>

namespace {

using Factors = ExtensionFunctions::Factors;

std::vector<float> LiveFactors(const Factors& records) {
    std::vector<float> factors;
    for (const auto& record : records) {
        if (record) factors.push_back(record->factor);
    }
    return factors;
}

template <class Weigh>
Factors Normalize(bool sort, const Factors& records, Weigh weigh) {
    Factors normalized;
    for (const auto& record : records) {
        // Null records are dropped, so the result can be shorter than the input.
        if (record) normalized.push_back(std::make_shared<ObjectFactor>(record->obj, weigh(record->factor)));
    }
    if (sort) {
        // A stable sort keeps records with equal factors in their input order.
        std::stable_sort(normalized.begin(), normalized.end(), [](const auto& a, const auto& b) {
            return ExtensionFunctions::CompareByAscending(*a, *b) < 0;
        });
    }
    return normalized;
}

}  // namespace

void ExtensionFunctions::AddBaseMultiplier(float& realParameter, float baseParameter, float multiplier) {
    // A base of 100 with a multiplier of 1.2 adds 20. The amount comes from the base, not the
    // running value, so several multipliers add up instead of compounding.
    realParameter += baseParameter * multiplier - baseParameter;
}

void ExtensionFunctions::RemoveBaseMultiplier(float& realParameter, float baseParameter, float multiplier) {
    realParameter -= baseParameter * multiplier - baseParameter;
}

int ExtensionFunctions::CompareByAscending(const ObjectFactor& objectFactor1,
                                           const ObjectFactor& objectFactor2) {
    float a = objectFactor1.factor, b = objectFactor2.factor;
    bool aNaN = std::isnan(a), bNaN = std::isnan(b);
    // Comparisons with NaN are false, so without this NaN would seem equal to every number and
    // break the order the sort relies on.
    if (aNaN || bNaN) return aNaN == bNaN ? 0 : (aNaN ? -1 : 1);
    if (a > b) return 1;
    return a < b ? -1 : 0;
}

int ExtensionFunctions::CompareByDescending(const ObjectFactor& objectFactor1,
                                            const ObjectFactor& objectFactor2) {
    // Swapping the arguments reverses the NaN rule too, so NaN comes last here.
    return CompareByAscending(objectFactor2, objectFactor1);
}

Factors ExtensionFunctions::NormalizeFactorsByMin(bool sort, const Factors& objectFactors) {
    auto factors = LiveFactors(objectFactors);
    // min_element on an empty range returns its end, which must not be dereferenced.
    if (factors.empty()) return {};
    float smallest = *std::min_element(factors.begin(), factors.end());
    // Factors 2, 4 and 8 become 1, 0.5 and 0.25.
    return Normalize(sort, objectFactors, [smallest](float own) { return smallest / own; });
}

Factors ExtensionFunctions::NormalizeFactorsByMax(bool sort, const Factors& objectFactors) {
    auto factors = LiveFactors(objectFactors);
    if (factors.empty()) return {};
    float largest = *std::max_element(factors.begin(), factors.end());
    // Factors 2, 4 and 8 become 0.25, 0.5 and 1.
    return Normalize(sort, objectFactors, [largest](float own) { return own / largest; });
}
