#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace UI::CheckMarkers {

// A badge that marks new, unseen content, in a tree of badges: a badge is lit while it or
// any badge below it holds unseen content. Unseen content is remembered in the stored
// preferences as 1 under markerKey + "_Unchecked"; the key goes once the content is seen.
class CheckMarker : public engine::Component {
public:
    // Editor data.
    engine::Ref<CheckMarker> parent;
    std::string markerKey;

    // Drive the badge's look.
    engine::Event<> OnChecked;
    engine::Event<> OnUnchecked;

    std::string MarkerNotCheckedKey() const { return markerKey + "_Unchecked"; }
    // Seen, and every badge below it seen.
    bool IsChecked() const;
    // The player has seen it (true) or not; the tree above follows.
    void SetIsChecked(bool value);
    // Every child is checked, all the way down.
    bool ChildrenChecked() const;

    // Joins its parent and reads whether it was seen.
    void Init();
    // Walks up to the root, lighting or putting out each badge on the way.
    void ReCheck();
    void AddChildren(CheckMarker* child);
    // New content appeared under this badge.
    void UnCheck();

private:
    bool ChildrenChecked(std::vector<const CheckMarker*>& path) const;

    std::vector<engine::Ref<CheckMarker>> children;
    bool isChecked = false;
};

}  // namespace UI::CheckMarkers
