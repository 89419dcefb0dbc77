#include "microbe/microbe_parameter_changer.h"

#include <typeinfo>

#include "engine/core/game_object.h"
#include "foundation/tap_owner.h"
#include "microbe/microbe.h"

bool BasicMicrobeMultiplierChanger::EqualsType(const IMicrobeParameterChanger& other) const {
    return typeid(*this) == typeid(other);
}

// The microbe does not carry its parameter multipliers yet; until it does, there is
// nothing for these two to change.
void MicrobeParameterChanger::Do(Zorv::Microbes::Microbe& /*microbe*/) {}
void MicrobeParameterChanger::UnDo(Zorv::Microbes::Microbe& /*microbe*/) {}

bool MicrobeParameterChanger::IsEquivalentOf(const IMicrobeParameterChanger& other) const {
    if (!EqualsType(other)) return false;
    return static_cast<const MicrobeParameterChanger&>(other).parameter == parameter;
}

void MicrobeTaggedParameterChanger::Do(Zorv::Microbes::Microbe& microbe) {
    TAPOwner::AddMultiplierIfOwner(&microbe.gameObject(), valueMultiplier, tags);
}

void MicrobeTaggedParameterChanger::UnDo(Zorv::Microbes::Microbe& microbe) {
    TAPOwner::AddMultiplierIfOwner(&microbe.gameObject(), -valueMultiplier, tags);
}

bool MicrobeTaggedParameterChanger::IsEquivalentOf(const IMicrobeParameterChanger& other) const {
    if (!EqualsType(other)) return false;
    return static_cast<const MicrobeTaggedParameterChanger&>(other).HasSameTags(tags);
}

bool MicrobeTaggedParameterChanger::HasSameTags(const std::vector<std::string>& other) const {
    return TagSetsEqual(tags, other);
}
