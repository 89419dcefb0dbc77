#pragma once

#include <string>
#include <vector>

#include "content/eating_data.h"

class Food;
namespace engine {
class GameObject;
}
namespace Zorv::Microbes {
class Microbe;
}

namespace content {

// Where the food templates are registered: this folder and the food's name.
inline constexpr const char* kFoodFolder = "Food";

std::string FoodPath(const std::string& name);

// A template per food kind, tagged "Food": eating it pays its XP, HP and coins to the eater,
// switches its trigger off so that nothing catches it again, and removes it once swallowed.
void RegisterFood(const EatingSpec& eating);

// A mouth around the body that eats what it touches; it stays shut while the microbe is dead.
void AddMouth(Zorv::Microbes::Microbe& microbe, const MouthSpec& mouth, float bodyRadius);
// The drops of the enemies: food that bursts out of them when they die.
void AddDrops(Zorv::Microbes::Microbe& microbe, const std::vector<DropSpec>& drops);
// Makes root a food of the kind, tagged "Food": its look, its trigger and what eating it pays,
// switching the trigger off so that nothing catches it again. Its removal is the caller's.
Food& BuildFood(engine::GameObject& root, const FoodSpec& spec);

}  // namespace content
