/*
 * Keeps parameters and tagged multipliers in step, whichever arrives first. Register applies the
 * existing sums to a new parameter; AddMultiplier sends each new delta to the parameters already
 * matched. Each TaggedMultiplier lists the parameters it was applied to, and UnRegister relies on
 * that list to take back the right sums. Changing a parameter can run listeners that call back
 * into the owner, so the loops that contribute walk copies.
 */
#include "foundation/tap_owner.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace {

using Handles = std::vector<std::weak_ptr<TaggedAdvancedParameter>>;

Handles::iterator FindHandle(Handles& handles, const TaggedAdvancedParameter& parameter) {
    // Parameters are matched by address, not by value. An expired handle locks to null and so
    // matches none.
    return std::find_if(handles.begin(), handles.end(),
                        [&parameter](const auto& handle) { return handle.lock().get() == &parameter; });
}

void DropExpired(Handles& handles) {
    std::erase_if(handles, [](const auto& handle) { return handle.expired(); });
}

}  // namespace

void TaggedMultiplier::ChangeMulitplier(float value) {
    // The sum grows before the deltas go out. If a listener unregisters a parameter not yet
    // reached, with the sum going from 0.2 to 0.5, it gives back 0.5 and then still receives 0.3
    // from the snapshot: 0.2 - 0.5 + 0.3 = 0.
    multiplier += value;
    DropExpired(parameters);
    // A snapshot: a listener of a parameter may register or unregister parameters meanwhile.
    const Handles snapshot = parameters;
    for (const auto& handle : snapshot) {
        // Locked only now, so a parameter destroyed by an earlier listener in this loop is
        // skipped.
        if (auto parameter = handle.lock()) parameter->Contribute(value);
    }
}

bool TaggedMultiplier::EqualsTags(const std::vector<std::string>& list) const {
    return TagSetsEqual(targetTags, list);
}

void TAPOwner::Register(TaggedAdvancedParameter& parameter) {
    DropExpired(TAPs);
    TAPs.push_back(parameter.Weak());
    const auto snapshot = TMs;
    for (const auto& tm : snapshot) {
        // A multiplier with no tags matches every parameter. Tags are compared at registration, so
        // changing them later does not update the match.
        if (!parameter.CompareTags(tm->targetTags)) continue;
        parameter.Contribute(tm->multiplier);
        tm->parameters.push_back(parameter.Weak());
    }
}

void TAPOwner::UnRegister(TaggedAdvancedParameter& parameter) {
    // Removes one registration: a parameter registered twice holds each sum twice and needs two
    // calls.
    auto registered = FindHandle(TAPs, parameter);
    if (registered == TAPs.end()) return;
    TAPs.erase(registered);
    // Only the multipliers that were applied to it give their sums back.
    const auto snapshot = TMs;
    for (const auto& tm : snapshot) {
        auto applied = FindHandle(tm->parameters, parameter);
        if (applied == tm->parameters.end()) continue;
        tm->parameters.erase(applied);
        // The current sum is the right amount even if it grew since registering: joined at 0.2,
        // then 0.3 added, gives back 0.5. The handle is erased first, so later changes no longer
        // reach the parameter.
        parameter.Contribute(-tm->multiplier);
    }
}

void TAPOwner::AddMultiplier(float multiplier, const std::vector<std::string>& tags) {
    std::shared_ptr<TaggedMultiplier> found;
    for (const auto& tm : TMs) {
        // Tag order and repeats are ignored, so {a, b} and {b, a} share one multiplier. Holding it
        // in found keeps it alive if a listener drops it from TMs.
        if (tm->EqualsTags(tags)) found = tm;
    }
    if (!found) {
        auto created = std::make_shared<TaggedMultiplier>();
        created->targetTags = tags;
        for (const auto& handle : TAPs) {
            auto parameter = handle.lock();
            // The parameters are gathered before the sum changes, so ChangeMulitplier delivers the
            // first delta to them like any later one.
            if (parameter && parameter->CompareTags(tags)) created->parameters.push_back(handle);
        }
        created->ChangeMulitplier(multiplier);
        TMs.push_back(std::move(created));
        return;
    }
    found->ChangeMulitplier(multiplier);
    // At 0 there is nothing left to give back, so the entry can go; 0.5 followed by -0.5 ends
    // here.
    if (found->multiplier == 0.0f) std::erase(TMs, found);
}

size_t TAPOwner::registeredCount() const {
    // Expired handles stay in TAPs until the next Register, so they are left out of the count.
    return static_cast<size_t>(
        std::count_if(TAPs.begin(), TAPs.end(), [](const auto& handle) { return !handle.expired(); }));
}

// The TAPOwner is looked up on each call; register and unregister through the same object, or the
// second call will not find the parameter.
void TAPOwner::RegisterIfOwner(engine::GameObject* owner, TaggedAdvancedParameter& parameter) {
    if (auto* tapOwner = owner ? owner->GetComponent<TAPOwner>() : nullptr) tapOwner->Register(parameter);
}

void TAPOwner::RegisterIfOwner(engine::Component* owner, TaggedAdvancedParameter& parameter) {
    // A null component becomes a null object, which the other overload ignores.
    RegisterIfOwner(owner ? &owner->gameObject() : nullptr, parameter);
}

void TAPOwner::UnRegisterIfOwner(engine::GameObject* owner, TaggedAdvancedParameter& parameter) {
    if (auto* tapOwner = owner ? owner->GetComponent<TAPOwner>() : nullptr) tapOwner->UnRegister(parameter);
}

void TAPOwner::UnRegisterIfOwner(engine::Component* owner, TaggedAdvancedParameter& parameter) {
    UnRegisterIfOwner(owner ? &owner->gameObject() : nullptr, parameter);
}

void TAPOwner::AddMultiplierIfOwner(engine::GameObject* owner, float multiplier,
                                    const std::vector<std::string>& tags) {
    if (auto* tapOwner = owner ? owner->GetComponent<TAPOwner>() : nullptr)
        tapOwner->AddMultiplier(multiplier, tags);
}
