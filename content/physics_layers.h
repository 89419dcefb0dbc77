#pragma once

namespace content {

// The physics layers of the game's objects; everything else stays on layer 0.
inline constexpr int kItemLayer = 8;      // items on a microbe's outline, with their bite triggers
inline constexpr int kDetectorLayer = 9;  // an AI's detector zone: it sees bodies only

// Detector zones overlap neither each other nor items, so a crowd of them costs the physics
// one pair per body they see. Once per run is enough; again does nothing.
void SeparateDetectorLayer();

}  // namespace content
