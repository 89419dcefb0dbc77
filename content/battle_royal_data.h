#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/open_world_data.h"
#include "engine/core/math.h"

namespace content {

struct EatingSpec;

// The visible ring at the death radius: a band of the width and particles on the radius.
struct RingSpec {
    engine::Color color = engine::Color::white();
    float width = 0.5f;
    int particles = 0;
    engine::Color particleColor = engine::Color::white();
};

// The numbers of the battle royale, assets/battle_royale.json.
struct BattleRoyalSpec {
    float arenaRadius = 46.0f;  // the wall, past the spawn ring
    float deathRadius = 40.0f;  // at the start; it shrinks by one a second
    engine::Vector2 spawnRing{30.0f, 38.0f};
    float deadZonePower = 8.0f;  // HP a contestant in the dead zone loses every 2 s
    float fightRadius = 4.0f;    // of contestants switched off far from the camera
    float physicalRadius = 1.2f;
    float rewardDelay = 1.0f;  // seconds after the end before the payout starts
    ActiveAreaSpec activeArea;
    EnemyTagSpec contestants;  // the enemies; the player is one more
    FoodTagSpec food;
    float foodSpawnOffset = 0.0f;  // added to the spawn ring's radii for food arriving later
    RingSpec ring;
    std::string aliveFormat = "{0}/{1}";
    int aliveFontSize = 30;
};

// Reads the file under the assets folder (or a text standing in for it); what is missing, of
// the wrong type or out of its range is listed in errors, one line each, and left at its default.
BattleRoyalSpec LoadBattleRoyal(std::vector<std::string>& errors);
BattleRoyalSpec ReadBattleRoyal(std::string_view text, std::vector<std::string>& errors);
// What the match cannot do with the rest of the data: foods it does not know, a spawn ring
// outside the wall or turned inside out, food arriving outside the death circle's start, a
// pool smaller than the food, a dead body removed before its swallowed food goes back, one
// key for both tags, a contestant key other than the player's.
std::vector<std::string> CheckReferences(const BattleRoyalSpec& match, const EatingSpec& eating);

}  // namespace content
