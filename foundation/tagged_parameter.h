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
    TaggedAdvancedParameter& operator=(const TaggedAdvancedParameter& other);

    std::vector<std::string> tags;

    // True when every one of the given tags is among this parameter's tags.
    bool CompareTags(const std::vector<std::string>& list) const;

    // A weak handle for registries: it expires when this parameter is destroyed.
    std::weak_ptr<TaggedAdvancedParameter> Weak() {
        return {std::shared_ptr<TaggedAdvancedParameter>(life_, this)};
    }

private:
    std::shared_ptr<char> life_ = std::make_shared<char>();
};
