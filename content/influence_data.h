#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "microbe/influence.h"
#include "microbe/microbe_parameter.h"

namespace content {

// The status effect an item's sting puts on the foes it touches ("sting" of an item in
// assets/items.json).
struct InfluenceSpec {
    bool isGood = false;
    std::string icon;  // a sprite name
    float delay = 0.0f;
    float time = 1.0f;  // seconds
    Zorv::Mechanics::Influences::InfluenceMode mode = Zorv::Mechanics::Influences::InfluenceMode::Permanent;
    Zorv::Mechanics::Influences::MicrobeInfluenceParameter parameter =
        Zorv::Mechanics::Influences::MicrobeInfluenceParameter::Health;
    float value = 0.0f;  // damage, per second while Permanent
    std::vector<std::string> damageTags;
    std::vector<std::pair<MicrobeParameter, float>> changers;  // while the effect lasts
    float chance = 1.0f;                                       // of a touch to sting
};

// The effect's data as a zone hands it to its victims.
std::shared_ptr<Zorv::Mechanics::Influences::MicrobeInfluenceData> MakeInfluenceData(
    const InfluenceSpec& spec);

}  // namespace content
