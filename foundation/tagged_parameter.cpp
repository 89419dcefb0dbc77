/*
 * Compares tag lists as sets and keeps a parameter's own multiplier apart from what owners added
 * to it. The base class holds only the total, while contributed records the owners' share, so an
 * assignment can replace the own part and put the share back on top.
 */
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
    // Needed for more than speed: assigning to itself with a total of 1.5 and contributions of 0.5
    // would otherwise add the share again and give 2.0.
    if (this == &other) return *this;
    tags = other.tags;
    Assign(other.baseValue, other.multiplier, other.enableMultiplier);
    return *this;
}

TaggedAdvancedParameter& TaggedAdvancedParameter::operator=(float base) {
    Assign(base, 1.0f, true);
    return *this;
}

void TaggedAdvancedParameter::Assign(float base, float ownMultiplier, bool enable) {
    baseValue = base;
    enableMultiplier = enable;
    // With 0.5 contributed, assigning a plain float gives 1 + 0.5 = 1.5. The multiplier is set
    // last, when the new base value and switch are already in place.
    SetMultiplier(ownMultiplier + contributed);
}

void TaggedAdvancedParameter::Contribute(float delta) {
    // Both the share and the total move by the same delta, so a later opposite delta takes back
    // just this contribution.
    contributed += delta;
    SetMultiplier(Multiplier() + delta);
}

bool TaggedAdvancedParameter::CompareTags(const std::vector<std::string>& list) const {
    return TagsContainAll(tags, list);
}
