#pragma once

// The ten named qualities of a microbe; the numbers are stored in data.
enum class MicrobeParameter {
    Speed = 0,
    Understeer = 1,
    Stabilization = 2,
    Defence = 3,
    Vision = 4,
    Damage = 5,
    Health = 6,
    Visibility = 7,
    Regeneration = 8,
    HPVision = 9,
};
