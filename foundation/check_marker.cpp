/*
 * Keeps each badge's own seen flag apart from the state it shows, which also depends on the badges
 * below. Init links a badge to its parent and loads the flag; each change of a flag then runs
 * ReCheck, which raises the events from that badge up to the root.
 */
#include "foundation/check_marker.h"

#include <algorithm>

#include "engine/store/preference_store.h"

namespace UI::CheckMarkers {

bool CheckMarker::IsChecked() const {
    return isChecked && ChildrenChecked();
}

void CheckMarker::SetIsChecked(bool value) {
    isChecked = value;
    ReCheck();
}

bool CheckMarker::ChildrenChecked() const {
    std::vector<const CheckMarker*> path{this};
    return ChildrenChecked(path);
}

// The path guards against a tree whose editor data loops back on itself.
bool CheckMarker::ChildrenChecked(std::vector<const CheckMarker*>& path) const {
    for (const auto& ref : children) {
        const CheckMarker* child = ref.Get();
        if (!child || std::find(path.begin(), path.end(), child) != path.end()) continue;
        if (!child->isChecked) return false;
        path.push_back(child);
        const bool below = child->ChildrenChecked(path);
        // Only the current path is kept, so a badge reached again by another branch is still
        // examined.
        path.pop_back();
        if (!below) return false;
    }
    return true;
}

void CheckMarker::Init() {
    if (CheckMarker* above = parent.Get()) above->AddChildren(this);
    // A stored key means unseen. Until this line the flag is false by default, so an earlier
    // ReCheck from a child does not delete the key before it is read.
    isChecked = !engine::PlayerPrefs::HasKey(MarkerNotCheckedKey());
    ReCheck();
}

void CheckMarker::AddChildren(CheckMarker* child) {
    if (!child) return;
    if (std::find(children.begin(), children.end(), child) == children.end()) children.emplace_back(child);
}

void CheckMarker::UnCheck() {
    engine::PlayerPrefs::SetInt(MarkerNotCheckedKey(), 1);
    isChecked = false;
    ReCheck();
}

void CheckMarker::ReCheck() {
    std::vector<CheckMarker*> walked;
    for (CheckMarker* marker = this; marker; marker = marker->parent.Get()) {
        if (std::find(walked.begin(), walked.end(), marker) != walked.end()) return;
        walked.push_back(marker);
        if (!marker->isChecked) {
            marker->OnUnchecked.Invoke();
            continue;
        }
        // The key follows the badge's own flag alone, so it goes even while a child is unseen.
        const std::string key = marker->MarkerNotCheckedKey();
        if (engine::PlayerPrefs::HasKey(key)) engine::PlayerPrefs::DeleteKey(key);
        (marker->ChildrenChecked() ? marker->OnChecked : marker->OnUnchecked).Invoke();
    }
}

}  // namespace UI::CheckMarkers
