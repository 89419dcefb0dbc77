#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "foundation/check_marker.h"

namespace UI::CheckMarkers {

// Builds a scene's badge tree at creation from the stored preferences: every marker of its
// list, in order, joins its parent and reads whether it was seen.
class CheckMarkerInitializer : public engine::Component {
public:
    // Editor data.
    std::vector<engine::Ref<CheckMarker>> checkMarkers;

    void Awake() override;
};

}  // namespace UI::CheckMarkers
