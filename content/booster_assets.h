#pragma once

#include <string>
#include <vector>

#include "content/booster_data.h"
#include "engine/core/math.h"

namespace engine {
class Transform;
}

namespace content {

// The manager of every booster list; each booster is an asset of its own under kBoostersFolder.
inline constexpr const char* kBoosterManagerPath = "Boosters/Manager";
inline constexpr const char* kBoostersFolder = "Boosters/";

// Where the shop's product of a booster is registered.
std::string BoosterProductPath(const std::string& key);

// Registers assets/boosters.json's boosters, their manager and a product of each for the shop;
// returns the problems found.
std::vector<std::string> RegisterBoosters();
void RegisterBoosters(const BoostersSpec& spec);

// One row per booster list, hung from the top centre of parent one under the other: while a
// booster of the list runs it shows the booster's icon and the time left.
void BuildBoosterListeners(engine::Transform& parent, engine::Vector2 topCentre);

}  // namespace content
