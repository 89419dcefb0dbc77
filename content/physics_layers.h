#pragma once

namespace content {

// The physics layers of the game's objects; everything else, the bodies first, stays on 0.
inline constexpr int kTriggerLayer = 8;   // triggers on and round the bodies: bites, mouths, food
inline constexpr int kDetectorLayer = 9;  // a detector zone (an AI's, the HP bars'): it sees bodies only

// Detector zones overlap neither each other nor the triggers, so a crowd of them costs the
// physics one pair per body they see. Once per run is enough; again does nothing.
void SeparateDetectorLayer();

}  // namespace content
