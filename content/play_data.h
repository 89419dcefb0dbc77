#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/asset_reader.h"
#include "content/influence_data.h"
#include "content/item_mechanics_data.h"
#include "engine/core/math.h"
#include "microbe/item_point.h"
#include "microbe/microbe_parameter.h"

namespace content {

// Where the AI bites with an item: a point at the bite, with its reach (a radius round it, or
// an angle off its item's outward direction) and its weight among the owner's points, locked
// for countDown seconds after use.
struct ItemPointSpec {
    Zorv::Microbes::Items::ItemPointType type = Zorv::Microbes::Items::ItemPointType::Point;
    float radius = 0.5f;
    float angle = 0.0f;  // degrees, of a Directional point
    float power = 1.0f;
    float lockedPower = 1.0f;  // while locked; as power unless the data says otherwise
    float countDown = 0.0f;
    float timeToRelease = -1.0f;  // negative: using the point leaves the next decision alone
};

// One item kind of assets/items.json.
struct ItemSpec {
    std::string name;
    std::string sprite;
    int sides = 0;      // for the "polygon" sprite: 3 to 64 (0 or missing: six)
    float turn = 0.0f;  // degrees the picture is turned on its place
    engine::Vector2 size{0.5f, 0.5f};
    float offset = 0.0f;      // outward from the place
    float biteRadius = 0.0f;  // 0: the item does not bite
    float damage = 0.0f;      // per hit, or per second while touching
    bool damageWhileTouching = false;
    std::optional<ItemPointSpec> point;  // of a biting item
    int dna = 0;                         // 0 to 1000
    std::vector<std::pair<MicrobeParameter, float>> changers;
    std::optional<InfluenceSpec> sting;  // what its bite also puts on the foes it touches
    ItemMechanicsSpec mechanics;
};

struct BodySpec {
    std::string name;
    engine::Vector2 position;
    float hp = 100.0f;
    float radius = 1.0f;
    int sideBones = 12;  // 3 to 15: the skin's shape holds 16 bones, the root among them
    float mass = 1.0f;
    float outlineInset = 0.0f;  // how far inside the side bones the collider's outline lies
    engine::Color teamColor = engine::Color::white();
};

// The personality of the computer's microbes and how far they see.
struct EnemyAISpec {
    float maxProvocativeDistance = 10.0f;
    float frightPoint = -1.0f;
    float fearFactor = 1.0f;
    float greed = 1.0f;
    float aggresionPoint = 1.0f;
    float idleSearchTime = 3.0f;  // seconds, above 0
    float decidePeriod = 1.0f;    // seconds, above 0
    float detectorRadius = 8.0f;  // above 0
    // Beginners meet slower deciders: up to a random value in this range added to the period.
    float beginnerMaxLevel = 10.0f;  // above 0
    engine::Vector2 beginnerSlowdown{1.0f, 1.0f};
    // Some enemies attack reluctantly: with this chance they need this weighted win factor.
    float reluctantChance = 0.3f;
    float reluctantAggresionPoint = 2.0f;
};

// How the camera frames the match.
struct CameraSpec {
    float viewSize = 8.0f;  // half the view's height in world units; above 0
    float followSpeed = 3.0f;
};

// How the arena looks around its wall.
struct ArenaLookSpec {
    engine::Vector3 floorTint{1.6f, 1.5f, 1.4f};  // the floor is the background lightened channel by channel
    engine::Color rimColor{0.3f, 0.6f, 0.75f, 0.8f};
    float rimWidth = 1.0f;                             // how much wider the rim's ring is than the wall
    float cellSpread = 0.95f;                          // the share of the radius the floating cells fill
    engine::Vector2 cellSizes{0.6f, 2.0f};             // the smallest and the largest cell
    engine::Color cellColor{0.4f, 0.7f, 0.9f, 0.12f};  // the first cell's; the others step away from it
    float cellGreenStep = 0.03f;                       // cells differ by up to four steps of green
    float cellAlphaStep = 0.02f;                       // and up to three of alpha
};

// The numbers of the Play scene, assets/play.json.
struct PlaySpec {
    float arenaRadius = 25.0f;
    float replayDelay = 3.0f;  // from the player's death to the match starting again
    float collapseTime = 0.5f;
    engine::Color background = engine::Color::black();
    int decorations = 0;              // 0 to 1000
    engine::Vector2 cellDriftRadius;  // how far and how slowly (seconds) the cells drift, as ranges
    engine::Vector2 cellDriftTime{1.0f, 1.0f};
    float joystickRadius = 90.0f;
    CameraSpec camera;
    ArenaLookSpec arena;
    BodySpec player;
    BodySpec enemy;  // every enemy's body
    EnemyAISpec enemyAI;
};

// A body as play.json writes one: name, position, hp, radius, side bones, mass, outline inset,
// team colour.
BodySpec ReadBody(AssetReader& read, const engine::Json& json, const std::string& where);

// Each reads its file under the assets folder; what is missing, of the wrong type or out of
// its range is listed in errors, one line each naming its path in the file, and left at its
// default. No document makes them throw.
std::vector<ItemSpec> LoadItems(std::vector<std::string>& errors);
PlaySpec LoadPlay(std::vector<std::string>& errors);
// The parameter changes of a list of {"parameter", "value"}; an unknown parameter is noted.
void ReadChangers(AssetReader& read, const engine::Json& list, const std::string& where,
                  std::vector<std::pair<MicrobeParameter, float>>& changers);
// The same from a file's text.
std::vector<ItemSpec> ReadItems(std::string_view text, std::vector<std::string>& errors);
PlaySpec ReadPlay(std::string_view text, std::vector<std::string>& errors);
// What the items refer to and cannot find (their sprites), what their bites and mechanics
// lack, and items listed twice.
std::vector<std::string> CheckReferences(const std::vector<ItemSpec>& items);

}  // namespace content
