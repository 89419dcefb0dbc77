#pragma once

#include <memory>
#include <vector>

#include "foundation/object_factor.h"

namespace Zorv::Microbes::Control::AI {

// The functions the AI's graphs are wired with: they read game values into scoring records
// and combine records. Each returns a new record carrying the object of the input it names,
// unless it hands on an input itself. A missing record, or an object of the wrong kind,
// reads as weight 0; division follows floating-point rules.
class AiObjectFactorMethods {
public:
    using Record = std::shared_ptr<ObjectFactor>;
    using Records = std::vector<Record>;

    // The input itself.
    static Record NoActionsToActivate(const Record& a);

    // Game values; a and b hold microbes, an AI controller or a virus host as named.
    static Record GetMicrobeDistance(const Record& a, const Record& b);
    static Record GetCombatPower(const Record& a);
    static Record GetHealth(const Record& a);
    static Record GetRevenge(const Record& a);
    static Record GetVisibility(const Record& a);
    static Record IncreaseIfInfected(const Record& a);
    static Record IfInfected3IfNot1(const Record& a);
    static Record IfInfected5IfNot1(const Record& a);

    // Advantage on a scale symmetric round 0: x = a / b gives x - 1 from 1 up, 1 - 1 / x below.
    static Record SignedDivide(const Record& a, const Record& b);
    static Record SignedDivideForSecond(const Record& a, const Record& b);
    static Record DivideAndSaveFirst(const Record& a, const Record& b);
    static Record DivideAndSaveSecond(const Record& a, const Record& b);
    static Record Multiply(const Record& a, const Record& b);
    static Record Add(const Record& a, const Record& b);
    static Record Subtract(const Record& a, const Record& b);
    static Record FillPercentOf(const Record& a, const Record& b);
    static Record UnFillPercentOf(const Record& a, const Record& b);
    static Record MultiplyAndClampNegative(const Record& a, const Record& b);
    static Record Effect(const Record& a, const Record& b);
    static Record ZeroIfSmaller(const Record& a, const Record& c);
    static Record ZeroIfLarger(const Record& a, const Record& c);
    // Lifts a weak weight: below r in size it becomes its size plus r.
    static Record Revenge(const Record& a, const Record& r);

    // Lists: the input list is left as it is; missing records are skipped.
    static Records RemoveAllLarger(const Records& list, const Record& max);
    static Records RemoveAllSmaller(const Records& list, const Record& min);
    static Records MultiplyAll(const Records& list, const Record& m);
    // The first record of the strictly largest weight, or a new record with no object and the
    // lowest float when there is none. The rule is not read.
    static Record FindMax(const Records& list, const Record& emptyRule);
};

}  // namespace Zorv::Microbes::Control::AI
