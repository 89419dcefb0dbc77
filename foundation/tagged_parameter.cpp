#include "foundation/tagged_parameter.h"

#include <algorithm>

bool TagsContainAll(const std::vector<std::string>& tags, const std::vector<std::string>& list) {
    return std::all_of(list.begin(), list.end(), [&tags](const std::string& tag) {
        return std::find(tags.begin(), tags.end(), tag) != tags.end();
    });
}

bool TagSetsEqual(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    return TagsContainAll(a, b) && TagsContainAll(b, a);
}

TaggedAdvancedParameter& TaggedAdvancedParameter::operator=(const TaggedAdvancedParameter& other) {
    AdvancedParameter::operator=(other);
    tags = other.tags;
    return *this;
}

bool TaggedAdvancedParameter::CompareTags(const std::vector<std::string>& list) const {
    return TagsContainAll(tags, list);
}
