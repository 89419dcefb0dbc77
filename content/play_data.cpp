#include "content/play_data.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "engine/core/format.h"
#include "engine/json/json.h"
#include "engine/render/sprite.h"

namespace content {

namespace {

using engine::Json;

std::filesystem::path AssetFile(const char* name) {
    return std::filesystem::path(MICROBES_ASSETS_DIR) / name;
}

// Reads JSON values into specs, noting each problem under the path it was found at.
class Reader {
public:
    explicit Reader(std::vector<std::string>& errors) : errors(errors) {}

    void Error(const std::string& where, const std::string& what) { errors.push_back(where + ": " + what); }

    template <class T>
    T Get(const Json& object, const char* key, const std::string& where, T fallback) {
        if (!object.is_object() || !object.contains(key)) {
            Error(where, engine::Format("'{0}' is missing", key));
            return fallback;
        }
        T value = engine::JsonValue<T>(object, key, fallback);
        return value;
    }
    template <class T>
    T Optional(const Json& object, const char* key, T fallback) {
        return engine::JsonValue<T>(object, key, fallback);
    }
    std::vector<float> Numbers(const Json& object, const char* key, const std::string& where, size_t count) {
        std::vector<float> numbers = Get<std::vector<float>>(object, key, where, {});
        if (numbers.size() != count) {
            Error(where, engine::Format("'{0}' needs {1} numbers", key, count));
            numbers.assign(count, 0.0f);
        }
        return numbers;
    }
    engine::Color ColorOf(const Json& object, const char* key, const std::string& where) {
        auto n = Numbers(object, key, where, 4);
        return {n[0], n[1], n[2], n[3]};
    }
    engine::Vector2 VectorOf(const Json& object, const char* key, const std::string& where) {
        auto n = Numbers(object, key, where, 2);
        return {n[0], n[1]};
    }

private:
    std::vector<std::string>& errors;
};

bool ParameterNamed(const std::string& name, MicrobeParameter& out) {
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

std::optional<Json> ReadFile(const char* name, std::vector<std::string>& errors) {
    std::string error;
    auto json = engine::ReadJsonFile(AssetFile(name), &error);
    if (!json) errors.push_back(error);
    return json;
}

SkinSpec ReadSkin(Reader& read, const Json& json, const std::string& where) {
    SkinSpec skin;
    skin.color = read.ColorOf(json, "color", where);
    const Json items = read.Get<Json>(json, "items", where, Json::array());
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string at = engine::Format("{0}.items[{1}]", where, i);
        AttachmentSpec attachment;
        attachment.item = read.Get<std::string>(items[i], "item", at, "");
        attachment.place = read.Get<int>(items[i], "place", at, 0);
        attachment.color = read.ColorOf(items[i], "color", at);
        skin.items.push_back(attachment);
    }
    return skin;
}

BodySpec ReadBody(Reader& read, const Json& json, const std::string& where) {
    BodySpec body;
    body.name = read.Optional<std::string>(json, "name", "");
    body.hp = read.Get<float>(json, "hp", where, body.hp);
    body.radius = read.Get<float>(json, "radius", where, body.radius);
    body.sideBones = read.Get<int>(json, "sideBones", where, body.sideBones);
    body.mass = read.Get<float>(json, "mass", where, body.mass);
    body.teamColor = read.ColorOf(json, "teamColor", where);
    if (json.contains("position")) body.position = read.VectorOf(json, "position", where);
    return body;
}

}  // namespace

std::vector<ItemSpec> LoadItems(std::vector<std::string>& errors) {
    std::vector<ItemSpec> specs;
    auto json = ReadFile("items.json", errors);
    if (!json) return specs;
    Reader read(errors);
    const Json items = read.Get<Json>(*json, "items", "items.json", Json::array());
    for (size_t i = 0; i < items.size(); ++i) {
        const Json& entry = items[i];
        const std::string where = engine::Format("items.json: items[{0}]", i);
        ItemSpec spec;
        spec.name = read.Get<std::string>(entry, "name", where, "");
        spec.sprite = read.Get<std::string>(entry, "sprite", where, "");
        spec.sides = read.Optional<int>(entry, "sides", 0);
        spec.turn = read.Optional<float>(entry, "turn", 0.0f);
        spec.size = read.VectorOf(entry, "size", where);
        spec.offset = read.Get<float>(entry, "offset", where, 0.0f);
        spec.dna = read.Get<int>(entry, "dna", where, 0);
        if (entry.contains("bite")) {
            spec.biteRadius = read.Get<float>(entry["bite"], "radius", where + ".bite", 0.0f);
            spec.damage = read.Get<float>(entry["bite"], "damage", where + ".bite", 0.0f);
            const std::string mode = read.Get<std::string>(entry["bite"], "mode", where + ".bite", "Enter");
            if (mode != "Enter" && mode != "Stay")
                read.Error(where + ".bite", "mode is Enter or Stay, not '" + mode + "'");
            spec.damageWhileTouching = mode == "Stay";
        }
        for (const Json& changer : read.Optional<Json>(entry, "changers", Json::array())) {
            MicrobeParameter parameter{};
            const std::string name = read.Optional<std::string>(changer, "parameter", "");
            if (!ParameterNamed(name, parameter)) {
                read.Error(where, "unknown parameter '" + name + "'");
                continue;
            }
            spec.changers.emplace_back(parameter, read.Get<float>(changer, "value", where, 0.0f));
        }
        specs.push_back(spec);
    }
    return specs;
}

PlaySpec LoadPlay(std::vector<std::string>& errors) {
    PlaySpec play;
    auto json = ReadFile("play.json", errors);
    if (!json) return play;
    Reader read(errors);
    const std::string where = "play.json";
    play.arenaRadius = read.Get<float>(*json, "arenaRadius", where, play.arenaRadius);
    play.reviveDelay = read.Get<float>(*json, "reviveDelay", where, play.reviveDelay);
    play.collapseTime = read.Get<float>(*json, "collapseTime", where, play.collapseTime);
    play.background = read.ColorOf(*json, "background", where);
    play.decorations = read.Get<int>(*json, "decorations", where, 0);
    play.joystickRadius = read.Get<float>(*json, "joystickRadius", where, play.joystickRadius);
    const Json player = read.Get<Json>(*json, "player", where, Json::object());
    play.player = ReadBody(read, player, where + ": player");
    play.playerSkin = ReadSkin(read, read.Get<Json>(player, "skin", where + ": player", Json::object()),
                               where + ": player.skin");
    const Json enemies = read.Get<Json>(*json, "enemies", where, Json::object());
    play.enemy = ReadBody(read, enemies, where + ": enemies");
    for (const Json& position : read.Get<Json>(enemies, "positions", where + ": enemies", Json::array())) {
        std::vector<float> xy =
            position.is_array() ? position.get<std::vector<float>>() : std::vector<float>{};
        if (xy.size() != 2) {
            read.Error(where + ": enemies.positions", "a position needs 2 numbers");
            continue;
        }
        play.enemyPositions.push_back({xy[0], xy[1]});
    }
    const Json skins = read.Get<Json>(enemies, "skins", where + ": enemies", Json::array());
    for (size_t i = 0; i < skins.size(); ++i)
        play.enemySkins.push_back(
            ReadSkin(read, skins[i], engine::Format("{0}: enemies.skins[{1}]", where, i)));
    return play;
}

std::vector<std::string> CheckReferences(const PlaySpec& play, const std::vector<ItemSpec>& items) {
    std::vector<std::string> problems;
    for (const ItemSpec& item : items) {
        if (!engine::Sprites::IsProcedural(item.sprite) && !engine::Sprites::Get(item.sprite))
            problems.push_back("item " + item.name + ": no sprite '" + item.sprite + "'");
        if (std::count_if(items.begin(), items.end(),
                          [&](const ItemSpec& other) { return other.name == item.name; }) > 1)
            problems.push_back("item " + item.name + " is listed twice");
    }
    auto checkSkin = [&](const SkinSpec& skin, const BodySpec& body, const std::string& who) {
        for (const AttachmentSpec& attachment : skin.items) {
            const bool known = std::any_of(items.begin(), items.end(), [&](const ItemSpec& item) {
                return item.name == attachment.item;
            });
            if (!known) problems.push_back(who + ": no item '" + attachment.item + "'");
            if (attachment.place < 0 || attachment.place >= body.sideBones)
                problems.push_back(engine::Format("{0}: place {1} is not on a body of {2} places", who,
                                                  attachment.place, body.sideBones));
        }
        // A skin holds at most one entry per place; a second would replace the first on the body.
        for (size_t i = 0; i < skin.items.size(); ++i) {
            for (size_t j = 0; j < i; ++j) {
                if (skin.items[j].place != skin.items[i].place) continue;
                problems.push_back(
                    engine::Format("{0}: place {1} holds two items", who, skin.items[i].place));
                break;
            }
        }
    };
    checkSkin(play.playerSkin, play.player, "player");
    for (size_t i = 0; i < play.enemySkins.size(); ++i)
        checkSkin(play.enemySkins[i], play.enemy, engine::Format("enemy skin {0}", i));
    if (play.enemySkins.empty()) problems.push_back("the enemies have no skin");
    return problems;
}

}  // namespace content
