/*
 * Runs Init on each marker in list order, passing over empty references.
 */
#include "foundation/check_marker_initializer.h"

namespace UI::CheckMarkers {

void CheckMarkerInitializer::Awake() {
    for (const auto& ref : checkMarkers) {
        if (CheckMarker* marker = ref.Get()) marker->Init();
    }
}

}  // namespace UI::CheckMarkers
