#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "foundation/tagged_parameter.h"

namespace engine {
class GameObject;
}

// The running sum of every contribution for one exact tag set, applied to the
// registered parameters that carry all of those tags.
class TaggedMultiplier {
public:
    float multiplier = 0.0f;
    std::vector<std::string> targetTags;
    // Held weakly: a parameter may be destroyed while it is registered.
    std::vector<std::weak_ptr<TaggedAdvancedParameter>> parameters;

    // Adds the delta to the sum and to the multiplier of every parameter it is applied to.
    void ChangeMulitplier(float value);
    // Set equality with the target tags.
    bool EqualsTags(const std::vector<std::string>& list) const;
};

// A creature's registry of tagged parameters and the tagged multipliers that reach them.
// A parameter's multiplier is its own plus the sum of every tagged multiplier whose tags
// it all carries, whatever the order of registering and adding.
class TAPOwner : public engine::Component {
public:
    void Register(TaggedAdvancedParameter& parameter);
    // Takes back every contribution the parameter received here; a parameter that is not
    // registered is left alone.
    void UnRegister(TaggedAdvancedParameter& parameter);
    // Adds a delta to the tagged multiplier of exactly these tags, creating it when missing;
    // one whose sum comes back to exactly 0 is dropped.
    void AddMultiplier(float multiplier, const std::vector<std::string>& tags);

    // These do nothing when the owner is missing or carries no TAPOwner.
    static void RegisterIfOwner(engine::GameObject* owner, TaggedAdvancedParameter& parameter);
    static void RegisterIfOwner(engine::Component* owner, TaggedAdvancedParameter& parameter);
    static void UnRegisterIfOwner(engine::GameObject* owner, TaggedAdvancedParameter& parameter);
    static void UnRegisterIfOwner(engine::Component* owner, TaggedAdvancedParameter& parameter);
    static void AddMultiplierIfOwner(engine::GameObject* owner, float multiplier,
                                     const std::vector<std::string>& tags);

    const std::vector<std::shared_ptr<TaggedMultiplier>>& taggedMultipliers() const { return TMs; }
    // Registrations of parameters that are still alive (a parameter registered twice counts twice).
    size_t registeredCount() const;

private:
    std::vector<std::weak_ptr<TaggedAdvancedParameter>> TAPs;
    // Shared so that a value-changed listener that edits this owner cannot pull one out from under a walk.
    std::vector<std::shared_ptr<TaggedMultiplier>> TMs;
};
