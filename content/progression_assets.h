#pragma once

#include "content/eating_data.h"

namespace content {

// Where the progression assets are registered.
inline constexpr const char* kPlasmaPath = "Coins/Plasma";
inline constexpr const char* kGenesPath = "Coins/Genes";
inline constexpr const char* kTalentTreePath = "TalentTree";

// The two currencies, and at levelsPath the level manager that counts the currencies and
// grants the talent tree at kTalentTreePath its points, when one is registered there.
void RegisterProgressionAssets(const EatingSpec& eating, const char* levelsPath);

}  // namespace content
