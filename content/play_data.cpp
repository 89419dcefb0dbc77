/*
 * Turns items.json and play.json into the specs that the scenes are built from. The file loaders
 * and the text readers differ only in where the JSON comes from: both pass it to ItemsFrom or
 * PlayFrom, which walk it section by section with an AssetReader that shares the caller's error
 * list. A bad field adds a line there and reading goes on, so one pass can report many problems,
 * while a document that cannot be used gives an empty list or a default spec. CheckReferences is a
 * separate step on finished items, for rules that no single field can show.
 */
#include "content/play_data.h"

#include <algorithm>
#include <array>

#include "content/asset_reader.h"
#include "engine/core/format.h"
#include "engine/json/json.h"
#include "engine/render/sprite.h"

namespace content {

namespace {

using engine::Json;
using Zorv::Mechanics::Influences::InfluenceMode;
using Zorv::Mechanics::Influences::MicrobeInfluenceParameter;

// These names serve twice: as the file to open and as the head of the place given in each error
// line.
constexpr const char* kItemsFile = "items.json";
constexpr const char* kPlayFile = "play.json";

constexpr Range kSidesRange{3, 64};
constexpr Range kSideBonesRange{3, 15};
constexpr Range kDecorationsRange{0, 1000};
// An item's cost in a skin's DNA budget, which is 35 at the top level; a skin sums 16 at most.
constexpr Range kDnaRange{0, 1000};

// Finds the name by a plain scan with an exact, case-sensitive comparison, so "speed" is not
// "Speed". On false, out is left untouched and the caller must not use it.
bool ParameterNamed(const std::string& name, MicrobeParameter& out) {
    // The size in the type has to match the rows: a spare slot would hold a null pointer, which
    // the comparison below cannot take.
    static const std::array<std::pair<const char*, MicrobeParameter>, 10> kNames{{
        {"Speed", MicrobeParameter::Speed},
        {"Understeer", MicrobeParameter::Understeer},
        {"Stabilization", MicrobeParameter::Stabilization},
        {"Defence", MicrobeParameter::Defence},
        {"Vision", MicrobeParameter::Vision},
        {"Damage", MicrobeParameter::Damage},
        {"Health", MicrobeParameter::Health},
        {"Visibility", MicrobeParameter::Visibility},
        {"Regeneration", MicrobeParameter::Regeneration},
        {"HPVision", MicrobeParameter::HPVision},
    }};
    for (const auto& [text, parameter] : kNames) {
        if (name == text) {
            out = parameter;
            return true;
        }
    }
    return false;
}

}  // namespace

// The fallbacks passed for the numbers are the values BodySpec starts with, so its defaults live
// in one place and a number that cannot be read leaves its field as it was.
BodySpec ReadBody(AssetReader& read, const Json& json, const std::string& where) {
    BodySpec body;
    body.name = read.Optional<std::string>(json, "name", where, "");
    body.hp = read.Get<float>(json, "hp", where, body.hp);
    body.radius = read.Get<float>(json, "radius", where, body.radius);
    body.sideBones = read.Count(json, "sideBones", where, kSideBonesRange, body.sideBones);
    body.mass = read.Get<float>(json, "mass", where, body.mass);
    body.outlineInset = read.Optional<float>(json, "outlineInset", where, body.outlineInset);
    body.teamColor = read.ColorOf(json, "teamColor", where);
    // VectorOf takes no fallback, so the position is read only when the data has one; otherwise
    // the assignment would overwrite the default.
    if (AssetReader::Find(json, "position")) body.position = read.VectorOf(json, "position", where);
    return body;
}

namespace {

// The type may be left out and then means Point. An unknown type is reported and the rest is still
// read, with the type ItemPointSpec starts with; the angle is looked at for Directional alone.
ItemPointSpec ReadItemPoint(AssetReader& read, const Json& point, const std::string& where) {
    using Zorv::Microbes::Items::ItemPointType;
    ItemPointSpec spec;
    const std::string type = read.Optional<std::string>(point, "type", where, "Point");
    if (type == "Directional") {
        spec.type = ItemPointType::Directional;
        spec.angle = read.Positive(point, "angle", where, 30.0f);
    } else if (type != "Point") {
        read.Error(where, "type is Point or Directional, not '" + type + "'");
    }
    spec.radius = read.Positive(point, "radius", where, spec.radius);
    spec.power = read.Get<float>(point, "power", where, spec.power);
    // Must come after power, which is its fallback: a point with a power of 4 and no lockedPower
    // gets 4 for both.
    spec.lockedPower = read.Optional<float>(point, "lockedPower", where, spec.power);
    spec.countDown = read.Get<float>(point, "countDown", where, spec.countDown);
    spec.timeToRelease = read.Get<float>(point, "timeToRelease", where, spec.timeToRelease);
    return spec;
}

// Writes straight into the item, because a bite's radius, damage and mode are fields of ItemSpec
// and not a spec of their own.
void ReadBite(AssetReader& read, const Json& bite, const std::string& where, ItemSpec& spec) {
    spec.biteRadius = read.Get<float>(bite, "radius", where, 0.0f);
    spec.damage = read.Get<float>(bite, "damage", where, 0.0f);
    const std::string mode = read.Get<std::string>(bite, "mode", where, "Enter");
    if (mode != "Enter" && mode != "Stay") read.Error(where, "mode is Enter or Stay, not '" + mode + "'");
    // Only "Stay" sets the flag, so a mode that was just reported as wrong acts like "Enter".
    spec.damageWhileTouching = mode == "Stay";
    // A bite without a point is accepted here and reported later by CheckReferences.
    if (const Json* point = read.Object(bite, "point", where, false))
        spec.point = ReadItemPoint(read, *point, where + ".point");
}

// An unknown name is reported and still gives Permanent, so the caller gets a usable mode and goes
// on to the other fields.
InfluenceMode ModeNamed(AssetReader& read, const std::string& name, const std::string& where) {
    if (name == "Once") return InfluenceMode::Once;
    if (name != "Permanent") read.Error(where, "mode is Once or Permanent, not '" + name + "'");
    return InfluenceMode::Permanent;
}

// Works like ModeNamed, with Health as the value that stands in for an unknown name.
MicrobeInfluenceParameter EffectNamed(AssetReader& read, const std::string& name, const std::string& where) {
    if (name == "Speed") return MicrobeInfluenceParameter::Speed;
    if (name == "Abstract") return MicrobeInfluenceParameter::Abstract;
    if (name != "Health") read.Error(where, "parameter is Health, Speed or Abstract, not '" + name + "'");
    return MicrobeInfluenceParameter::Health;
}

// Fields read with Optional may be left out without harm: such a sting is not good, has no delay
// and has a chance of 1. The others are expected in the data, and their fallbacks only keep the
// spec usable.
InfluenceSpec ReadSting(AssetReader& read, const Json& json, const std::string& where) {
    InfluenceSpec sting;
    sting.isGood = read.Optional<bool>(json, "isGood", where, false);
    sting.icon = read.Get<std::string>(json, "icon", where, "");
    sting.delay = read.Optional<float>(json, "delay", where, 0.0f);
    sting.time = read.Get<float>(json, "time", where, sting.time);
    sting.mode = ModeNamed(read, read.Get<std::string>(json, "mode", where, "Permanent"), where);
    sting.parameter = EffectNamed(read, read.Get<std::string>(json, "parameter", where, "Health"), where);
    sting.value = read.Get<float>(json, "value", where, 0.0f);
    sting.chance = read.Optional<float>(json, "chance", where, 1.0f);
    // Read only when present, so that a sting without the field keeps the tags InfluenceSpec
    // starts with.
    if (AssetReader::Find(json, "damageTags")) sting.damageTags = read.Strings(json, "damageTags", where);
    // The sting's own changers, apart from the item's. Since where already ends in ".sting", an
    // error here reads like "items.json: items[2].sting.changers[0]".
    if (const Json* changers = read.Array(json, "changers", where, false))
        ReadChangers(read, *changers, where, sting.changers);
    return sting;
}

// Gives an empty list when the JSON is not a usable document or has no items array. An entry with
// bad fields is still added, so the specs keep the order and the indexes of the file.
std::vector<ItemSpec> ItemsFrom(const Json& json, std::vector<std::string>& errors) {
    std::vector<ItemSpec> specs;
    if (!IsDocument(json, kItemsFile, errors)) return specs;
    AssetReader read(errors);
    const Json* items = read.Array(json, "items", kItemsFile);
    if (!items) return specs;
    for (size_t i = 0; i < items->size(); ++i) {
        const Json& entry = (*items)[i];
        // Counts from 0: the third entry is reported as "items.json: items[2]".
        const std::string where = engine::Format("{0}: items[{1}]", kItemsFile, i);
        ItemSpec spec;
        spec.name = read.Get<std::string>(entry, "name", where, "");
        spec.sprite = read.Get<std::string>(entry, "sprite", where, "");
        // The fallback 0 lies outside kSidesRange, so it cannot be mistaken for a side count given
        // in the data.
        spec.sides = read.Count(entry, "sides", where, kSidesRange, 0, false);
        spec.turn = read.Optional<float>(entry, "turn", where, 0.0f);
        spec.size = read.VectorOf(entry, "size", where);
        spec.offset = read.Get<float>(entry, "offset", where, 0.0f);
        spec.dna = read.Count(entry, "dna", where, kDnaRange, 0);
        // Without a bite the radius is not touched; CheckReferences later takes a radius above 0
        // as the sign that the item bites.
        if (const Json* bite = read.Object(entry, "bite", where, false))
            ReadBite(read, *bite, where + ".bite", spec);
        if (const Json* changers = read.Array(entry, "changers", where, false))
            ReadChangers(read, *changers, where, spec.changers);
        if (const Json* sting = read.Object(entry, "sting", where, false))
            spec.sting = ReadSting(read, *sting, where + ".sting");
        // Gets the whole entry and not a nested object, so the mechanics' fields sit beside the
        // item's own.
        spec.mechanics = ReadItemMechanics(read, entry, where);
        specs.push_back(spec);
    }
    return specs;
}

// Distances, times and the level limit go through Positive, while the factors and points that
// weigh a decision go through Get, with no such demand on their sign.
EnemyAISpec ReadEnemyAI(AssetReader& read, const Json& ai, const std::string& where) {
    EnemyAISpec spec;
    spec.maxProvocativeDistance =
        read.Positive(ai, "maxProvocativeDistance", where, spec.maxProvocativeDistance);
    spec.frightPoint = read.Get<float>(ai, "frightPoint", where, spec.frightPoint);
    spec.fearFactor = read.Get<float>(ai, "fearFactor", where, spec.fearFactor);
    spec.greed = read.Get<float>(ai, "greed", where, spec.greed);
    spec.aggresionPoint = read.Get<float>(ai, "aggresionPoint", where, spec.aggresionPoint);
    spec.idleSearchTime = read.Positive(ai, "idleSearchTime", where, spec.idleSearchTime);
    spec.decidePeriod = read.Positive(ai, "decidePeriod", where, spec.decidePeriod);
    spec.detectorRadius = read.Positive(ai, "detectorRadius", where, spec.detectorRadius);
    // Both groups are optional, and a missing one leaves its fields at the defaults. Once
    // beginners is there, slowdown is expected too, as it is read with no fallback.
    if (const Json* beginners = read.Object(ai, "beginners", where, false)) {
        const std::string at = where + ".beginners";
        spec.beginnerMaxLevel = read.Positive(*beginners, "maxLevel", at, spec.beginnerMaxLevel);
        spec.beginnerSlowdown = read.VectorOf(*beginners, "slowdown", at);
    }
    if (const Json* reluctant = read.Object(ai, "reluctant", where, false)) {
        const std::string at = where + ".reluctant";
        spec.reluctantChance = read.Get<float>(*reluctant, "chance", at, spec.reluctantChance);
        spec.reluctantAggresionPoint =
            read.Get<float>(*reluctant, "aggresionPoint", at, spec.reluctantAggresionPoint);
    }
    return spec;
}

// The enemies' object holds the body's fields directly and the AI's in a nested "ai", so one
// object fills two members of play. That is why play is passed in and nothing is returned.
void ReadEnemies(AssetReader& read, const Json& enemies, const std::string& where, PlaySpec& play) {
    play.enemy = ReadBody(read, enemies, where);
    if (const Json* ai = read.Object(enemies, "ai", where))
        play.enemyAI = ReadEnemyAI(read, *ai, where + ".ai");
}

CameraSpec ReadCamera(AssetReader& read, const Json& json, const std::string& where) {
    CameraSpec camera;
    camera.viewSize = read.Positive(json, "viewSize", where, camera.viewSize);
    camera.followSpeed = read.Get<float>(json, "followSpeed", where, camera.followSpeed);
    return camera;
}

// The plain numbers fall back on ArenaLookSpec's values; the tint, the colours and cellSizes have
// no fallback to pass, so what the reader gives replaces their defaults.
ArenaLookSpec ReadArenaLook(AssetReader& read, const Json& json, const std::string& where) {
    ArenaLookSpec look;
    look.floorTint = read.Vector3Of(json, "floorTint", where);
    look.rimColor = read.ColorOf(json, "rimColor", where);
    look.rimWidth = read.Get<float>(json, "rimWidth", where, look.rimWidth);
    look.cellSpread = read.Get<float>(json, "cellSpread", where, look.cellSpread);
    look.cellSizes = read.VectorOf(json, "cellSizes", where);
    look.cellColor = read.ColorOf(json, "cellColor", where);
    look.cellGreenStep = read.Get<float>(json, "cellGreenStep", where, look.cellGreenStep);
    look.cellAlphaStep = read.Get<float>(json, "cellAlphaStep", where, look.cellAlphaStep);
    return look;
}

// Starts from a default PlaySpec and overwrites it piece by piece. A section that is missing keeps
// its defaults and does not stop the ones after it, so the result can be used even when errors is
// not empty.
PlaySpec PlayFrom(const Json& json, std::vector<std::string>& errors) {
    PlaySpec play;
    if (!IsDocument(json, kPlayFile, errors)) return play;
    AssetReader read(errors);
    const std::string where = kPlayFile;
    play.arenaRadius = read.Get<float>(json, "arenaRadius", where, play.arenaRadius);
    play.replayDelay = read.Get<float>(json, "replayDelay", where, play.replayDelay);
    play.collapseTime = read.Get<float>(json, "collapseTime", where, play.collapseTime);
    play.background = read.ColorOf(json, "background", where);
    play.decorations = read.Count(json, "decorations", where, kDecorationsRange, 0);
    if (const Json* drift = read.Object(json, "cellDrift", where)) {
        play.cellDriftRadius = read.VectorOf(*drift, "radius", where + ".cellDrift");
        play.cellDriftTime = read.VectorOf(*drift, "time", where + ".cellDrift");
    }
    play.joystickRadius = read.Get<float>(json, "joystickRadius", where, play.joystickRadius);
    if (const Json* camera = read.Object(json, "camera", where))
        play.camera = ReadCamera(read, *camera, where + ": camera");
    if (const Json* arena = read.Object(json, "arena", where))
        play.arena = ReadArenaLook(read, *arena, where + ": arena");
    if (const Json* player = read.Object(json, "player", where))
        play.player = ReadBody(read, *player, where + ": player");
    if (const Json* enemies = read.Object(json, "enemies", where))
        ReadEnemies(read, *enemies, where + ": enemies", play);
    return play;
}

}  // namespace

// Appends to changers without clearing it, in the order of the list, and keeps a parameter named
// twice as two pairs. Given "Speed" and a misspelt "Sped", it adds one pair and one error.
void ReadChangers(AssetReader& read, const Json& list, const std::string& where,
                  std::vector<std::pair<MicrobeParameter, float>>& changers) {
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& changer = list[i];
        const std::string at = engine::Format("{0}.changers[{1}]", where, i);
        MicrobeParameter parameter{};
        const std::string name = read.Get<std::string>(changer, "parameter", at, "");
        // A missing name arrives here as an empty string, matches no row of the table and is
        // skipped in the same way. The value of a skipped entry is not read.
        if (!ParameterNamed(name, parameter)) {
            read.Error(at, "unknown parameter '" + name + "'");
            continue;
        }
        changers.emplace_back(parameter, read.Get<float>(changer, "value", at, 0.0f));
    }
}

// An empty result may come from an unreadable file as well as from an empty list, so callers have
// to look at errors to tell them apart.
std::vector<ItemSpec> LoadItems(std::vector<std::string>& errors) {
    auto json = ReadAssetFile(kItemsFile, errors);
    return json ? ItemsFrom(*json, errors) : std::vector<ItemSpec>{};
}

// On failure the caller gets the default PlaySpec, which looks like real data; errors is the only
// sign.
PlaySpec LoadPlay(std::vector<std::string>& errors) {
    auto json = ReadAssetFile(kPlayFile, errors);
    return json ? PlayFrom(*json, errors) : PlaySpec{};
}

// Takes the same path as LoadItems after parsing, and its errors name items.json although no file
// is opened.
std::vector<ItemSpec> ReadItems(std::string_view text, std::vector<std::string>& errors) {
    auto json = ParseAssetText(text, kItemsFile, errors);
    return json ? ItemsFrom(*json, errors) : std::vector<ItemSpec>{};
}

PlaySpec ReadPlay(std::string_view text, std::vector<std::string>& errors) {
    auto json = ParseAssetText(text, kPlayFile, errors);
    return json ? PlayFrom(*json, errors) : PlaySpec{};
}

// Applies each rule on its own, so one item can add several lines. It needs the full list, because
// the check for repeated names compares the items with one another.
std::vector<std::string> CheckReferences(const std::vector<ItemSpec>& items) {
    std::vector<std::string> problems;
    for (const ItemSpec& item : items) {
        // Procedural names are tested first, so Get is asked only for sprites that have to exist
        // as assets.
        if (!engine::Sprites::IsProcedural(item.sprite) && !engine::Sprites::Get(item.sprite))
            problems.push_back("item " + item.name + ": no sprite '" + item.sprite + "'");
        if (item.sting && item.biteRadius <= 0.0f)
            problems.push_back("item " + item.name + ": a sting needs a bite to sting with");
        // The test for a sting has to stay in front, since the icon is reached through it.
        if (item.sting && !engine::Sprites::IsProcedural(item.sting->icon) &&
            !engine::Sprites::Get(item.sting->icon))
            problems.push_back("item " + item.name + ": no sprite '" + item.sting->icon + "' for its sting");
        // The mechanics are told whether the item bites, by the same test of the radius as the
        // rules around this one.
        for (std::string& problem : CheckItemMechanics(item.name, item.mechanics, item.biteRadius > 0.0f))
            problems.push_back(std::move(problem));
        if (item.biteRadius > 0.0f && !item.point)
            problems.push_back("item " + item.name + " bites with no point for the AI to aim");
        // The count includes the item itself, hence more than 1. Each copy adds its own line, so a
        // name used three times is reported three times, and items left without a name count as
        // copies of one another. Comparing all pairs costs 10,000 comparisons for 100 items.
        if (std::count_if(items.begin(), items.end(),
                          [&](const ItemSpec& other) { return other.name == item.name; }) > 1)
            problems.push_back("item " + item.name + " is listed twice");
    }
    return problems;
}

}  // namespace content
