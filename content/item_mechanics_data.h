#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/json/json.h"

namespace content {

class AssetReader;

// Jaws that grab what they bite and feed on it: the pulls on biter and bitten, how long a
// grab lasts and the share of each bite that heals the biter.
struct JawsSpec {
    float myPower = 50.0f;
    float enemyPower = 25.0f;
    float catchTime = 0.5f;
    float feed = 0.3f;
};

// A hook on a reach in front of its item that catches what it touches for a while, then
// swings back to its place.
struct HookSpec {
    std::string sprite;
    engine::Vector2 size{0.3f, 0.3f};
    float reach = 0.5f;  // from the item's place, outward
    float radius = 0.3f;
    float time = 1.0f;
    std::vector<std::string> tags;
    float returnSpeed = 8.0f;  // share of the way back per second of physics step
};

// A needle that sucks a share of its damage as HP, filling a blood picture meanwhile.
struct NeedleSpec {
    float feed = 0.5f;
    float fillTime = 0.5f;
    std::string bloodSprite;
    engine::Vector2 bloodSize{0.2f, 0.4f};
    float bloodOffset = 0.0f;  // outward from the item's place
    engine::Color bloodColor = engine::Color::red();
};

struct ItemMechanicsSpec {
    std::optional<JawsSpec> jaws;
    std::optional<HookSpec> hook;
    std::optional<NeedleSpec> needle;
};

// The "jaws", "hook" and "needle" members of an item entry, each optional.
ItemMechanicsSpec ReadItemMechanics(AssetReader& read, const engine::Json& entry, const std::string& where);
// What an item's mechanics need and do not have: a bite for jaws and needles, known sprites.
std::vector<std::string> CheckItemMechanics(const std::string& item, const ItemMechanicsSpec& mechanics,
                                            bool bites);

}  // namespace content
