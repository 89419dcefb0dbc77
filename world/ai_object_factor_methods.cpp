/*
 * Supplies the arithmetic for scoring game objects, on records that pair an object with a weight.
 * The readers take a weight from the object itself, such as its health or distance; the operators
 * combine the weights of two records; the list functions filter, scale or pick. Results that
 * change a weight are new records, so inputs shared with other calculations stay untouched. A null
 * record counts as weight 0 with no object, and a reader whose object has the wrong type gives 0.
 */
#include "world/ai_object_factor_methods.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/transform.h"
#include "microbe/injurable.h"
#include "microbe/microbe.h"
#include "world/ai_controller.h"
#include "world/virus_host.h"

namespace Zorv::Microbes::Control::AI {

namespace {

using Record = AiObjectFactorMethods::Record;
using Records = AiObjectFactorMethods::Records;
using Zorv::Mechanics::VirusCarrier::VirusHost;

float Weight(const Record& record) {
    return record ? record->factor : 0.0f;
}

engine::Ref<engine::Object> ObjectOf(const Record& record) {
    return record ? record->obj : nullptr;
}

// Carries over the object of kept, which decides whom the result is about; the weight may come
// from anywhere.
Record Keeping(const Record& kept, float weight) {
    return std::make_shared<ObjectFactor>(ObjectOf(kept), weight);
}

template <class T>
T* As(const Record& record) {
    return record ? dynamic_cast<T*>(record->obj.Get()) : nullptr;
}

// Turns a ratio into a score balanced around 0: 4 against 2 gives 1, 2 against 4 gives -1, equal
// values give 0. For a positive a and a zero b the score is infinite, and for a zero a and a
// positive b it is minus infinity.
float SignedRatio(float a, float b) {
    const float x = a / b;
    return x < 1.0f ? 1.0f - 1.0f / x : x - 1.0f;
}

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

float Infected(const Record& host, float infected, float clean) {
    const VirusHost* virusHost = As<VirusHost>(host);
    // An object that is no virus host gets 0, not the clean value.
    if (!virusHost) return 0.0f;
    return virusHost->IsInfected() ? infected : clean;
}

template <class Keep>
Records Filtered(const Records& list, Keep keep) {
    Records kept;
    for (const Record& entry : list) {
        // Entries that pass are the same shared records, in their original order; null ones are
        // dropped.
        if (entry && keep(entry->factor)) kept.push_back(entry);
    }
    return kept;
}

}  // namespace

Record AiObjectFactorMethods::NoActionsToActivate(const Record& a) {
    // Hands back the very same record, not a copy.
    return a;
}

Record AiObjectFactorMethods::GetMicrobeDistance(const Record& a, const Record& b) {
    const Microbe* first = As<Microbe>(a);
    const Microbe* second = As<Microbe>(b);
    // Both objects must be microbes; otherwise the distance is 0, the same as for two at one spot.
    if (!first || !second) return Keeping(a, 0.0f);
    return Keeping(a,
                   engine::Vector3::Distance(first->transform().position(), second->transform().position()));
}

Record AiObjectFactorMethods::GetCombatPower(const Record& a) {
    Microbe* microbe = As<Microbe>(a);
    return Keeping(a, microbe ? microbe->CombatPower() : 0.0f);
}

Record AiObjectFactorMethods::GetHealth(const Record& a) {
    const Microbe* microbe = As<Microbe>(a);
    const Zorv::Mechanics::Injurable* health = microbe ? microbe->mainInjuring.Get() : nullptr;
    return Keeping(a, health ? health->Health() : 0.0f);
}

Record AiObjectFactorMethods::GetRevenge(const Record& a) {
    // Needs a record of the controller, not of its microbe: revenge is stored on the controller.
    const AIController* controller = As<AIController>(a);
    return Keeping(a, controller ? controller->accumulatedRevenge : 0.0f);
}

Record AiObjectFactorMethods::GetVisibility(const Record& a) {
    const Microbe* microbe = As<Microbe>(a);
    return Keeping(a, microbe ? microbe->VisibilityMultiplier() : 0.0f);
}

Record AiObjectFactorMethods::IncreaseIfInfected(const Record& a) {
    return Keeping(a, Infected(a, 5.0f, 0.0f));
}

Record AiObjectFactorMethods::IfInfected3IfNot1(const Record& a) {
    // As a multiplier, 3 triples a score and 1 leaves it alone, but an object that is no host gets
    // 0 and wipes it out.
    return Keeping(a, Infected(a, 3.0f, 1.0f));
}

Record AiObjectFactorMethods::IfInfected5IfNot1(const Record& a) {
    return Keeping(a, Infected(a, 5.0f, 1.0f));
}

Record AiObjectFactorMethods::SignedDivide(const Record& a, const Record& b) {
    return Keeping(a, SignedRatio(Weight(a), Weight(b)));
}

Record AiObjectFactorMethods::SignedDivideForSecond(const Record& a, const Record& b) {
    // The ratio is still a to b; only the object kept is b's.
    return Keeping(b, SignedRatio(Weight(a), Weight(b)));
}

Record AiObjectFactorMethods::DivideAndSaveFirst(const Record& a, const Record& b) {
    // Plain division: a zero weight in b gives an infinite or undefined result.
    return Keeping(a, Weight(a) / Weight(b));
}

Record AiObjectFactorMethods::DivideAndSaveSecond(const Record& a, const Record& b) {
    return Keeping(b, Weight(a) / Weight(b));
}

Record AiObjectFactorMethods::Multiply(const Record& a, const Record& b) {
    return Keeping(a, Weight(a) * Weight(b));
}

Record AiObjectFactorMethods::Add(const Record& a, const Record& b) {
    return Keeping(a, Weight(a) + Weight(b));
}

Record AiObjectFactorMethods::Subtract(const Record& a, const Record& b) {
    return Keeping(a, Weight(a) - Weight(b));
}

Record AiObjectFactorMethods::FillPercentOf(const Record& a, const Record& b) {
    // 30 of 120 gives 0.25, and anything over the full amount gives 1; UnFillPercentOf gives 0.75
    // for the same pair.
    return Keeping(a, Clamp01(Weight(a) / Weight(b)));
}

Record AiObjectFactorMethods::UnFillPercentOf(const Record& a, const Record& b) {
    return Keeping(a, 1.0f - Clamp01(Weight(a) / Weight(b)));
}

Record AiObjectFactorMethods::MultiplyAndClampNegative(const Record& a, const Record& b) {
    // A product of -6 becomes 0, and an infinite one becomes the largest float.
    return Keeping(a, std::clamp(Weight(a) * Weight(b), 0.0f, std::numeric_limits<float>::max()));
}

Record AiObjectFactorMethods::Effect(const Record& a, const Record& b) {
    // The weight of b sets how far a moves the result away from 1: with a at 0.4, a b of 0 gives
    // 1, 0.5 gives 0.7 and 1 gives 0.4.
    return Keeping(a, Clamp01(1.0f + (Weight(a) - 1.0f) * Weight(b)));
}

Record AiObjectFactorMethods::ZeroIfSmaller(const Record& a, const Record& c) {
    // A weight equal to the threshold is kept, here and in ZeroIfLarger.
    return Keeping(a, Weight(a) < Weight(c) ? 0.0f : Weight(a));
}

Record AiObjectFactorMethods::ZeroIfLarger(const Record& a, const Record& c) {
    return Keeping(a, Weight(a) > Weight(c) ? 0.0f : Weight(a));
}

Record AiObjectFactorMethods::Revenge(const Record& a, const Record& r) {
    const float size = std::abs(Weight(a));
    // Revenge counts only when it exceeds the size of the score, and then the sign is lost: -0.5
    // with revenge 0.8 becomes 1.3, while -2 stays -2.
    return Keeping(a, size < Weight(r) ? size + Weight(r) : Weight(a));
}

Records AiObjectFactorMethods::RemoveAllLarger(const Records& list, const Record& max) {
    const float limit = Weight(max);
    // The limit itself passes. A NaN weight fails this comparison and the one in RemoveAllSmaller,
    // so both drop it.
    return Filtered(list, [limit](float weight) { return weight <= limit; });
}

Records AiObjectFactorMethods::RemoveAllSmaller(const Records& list, const Record& min) {
    const float limit = Weight(min);
    return Filtered(list, [limit](float weight) { return weight >= limit; });
}

Records AiObjectFactorMethods::MultiplyAll(const Records& list, const Record& m) {
    Records multiplied;
    multiplied.reserve(list.size());
    for (const Record& entry : list) {
        // Each product keeps the object of its entry, not that of m.
        if (entry) multiplied.push_back(Multiply(entry, m));
    }
    return multiplied;
}

Record AiObjectFactorMethods::FindMax(const Records& list, const Record& /*emptyRule*/) {
    // An empty list gives this record, not null: it has no object and the lowest float as its
    // weight, so callers need to check the object as well.
    Record best = std::make_shared<ObjectFactor>(nullptr, std::numeric_limits<float>::lowest());
    for (const Record& entry : list) {
        // Strictly greater, so the first of equal weights wins and a NaN weight is never chosen.
        if (entry && entry->factor > best->factor) best = entry;
    }
    return best;
}

}  // namespace Zorv::Microbes::Control::AI
