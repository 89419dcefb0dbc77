#pragma once

namespace engine {
class GameObject;
}

namespace content {

// The physics layers of the game's objects; the bodies' outlines and everything else stay on 0.
// A layer meets only the layers some component on it or on them acts on: a pair that nothing
// hears still costs the physics an overlap test every step.
inline constexpr int kTriggerLayer = 8;   // triggers that act on bodies: bites, stings, hooks, viruses
inline constexpr int kDetectorLayer = 9;  // a detector zone (an AI's, the HP bars'): it sees bodies only
inline constexpr int kFoodLayer = 10;     // food, which only a mouth takes
inline constexpr int kMouthLayer = 11;    // mouths, which look for food only
inline constexpr int kArenaLayer = 12;    // an arena's wall, which holds the bodies in

// Puts the object on one of the layers above, with the run's matrix of which meet which set
// first (once per run; again it changes nothing).
void PutOnLayer(engine::GameObject& object, int layer);

}  // namespace content
