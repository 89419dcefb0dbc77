#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/advanced_parameter.h"

// True when every tag of list is among tags (an empty list is always contained).
bool TagsContainAll(const std::vector<std::string>& tags, const std::vector<std::string>& list);
// Set equality: order and repetitions do not matter.
bool TagSetsEqual(const std::vector<std::string>& a, const std::vector<std::string>& b);

// A parameter that tagged multipliers reach by its tags.
class TaggedAdvancedParameter : public AdvancedParameter {
public:
    TaggedAdvancedParameter() = default;
    TaggedAdvancedParameter(float base) : AdvancedParameter(base) {}  // NOLINT: a float is a parameter
    // A copy is a parameter of its own: it is registered nowhere.
    TaggedAdvancedParameter(const TaggedAdvancedParameter& other)
        : AdvancedParameter(other), tags(other.tags) {}
    // Assignment takes the other's base value, multiplier, switch and tags; what owners have
    // contributed to this parameter stays on top, so that they can take back exactly that.
    TaggedAdvancedParameter& operator=(const TaggedAdvancedParameter& other);
    // A new base value with its own multiplier 1, switched on; tags and contributions stay.
    TaggedAdvancedParameter& operator=(float base);

    std::vector<std::string> tags;

    // True when every one of the given tags is among this parameter's tags.
    bool CompareTags(const std::vector<std::string>& list) const;

    // A weak handle for registries: it expires when this parameter is destroyed.
    std::weak_ptr<TaggedAdvancedParameter> Weak() {
        return {std::shared_ptr<TaggedAdvancedParameter>(life_, this)};
    }

private:
    friend class TAPOwner;
    friend class TaggedMultiplier;
    // An owner's change of this parameter's multiplier.
    void Contribute(float delta);
    // Takes the value of a parameter whose multiplier still needs this one's contributions.
    void Assign(float base, float ownMultiplier, bool enable);

    std::shared_ptr<char> life_ = std::make_shared<char>();
    float contributed = 0.0f;  // the owners' share of the multiplier
};
