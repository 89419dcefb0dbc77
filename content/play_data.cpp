#include "content/play_data.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <optional>
#include <type_traits>

#include "engine/core/format.h"
#include "engine/json/json.h"
#include "engine/render/sprite.h"

namespace content {

namespace {

using engine::Json;

std::filesystem::path AssetFile(const char* name) {
    return std::filesystem::path(MICROBES_ASSETS_DIR) / name;
}

constexpr const char* kItemsFile = "items.json";
constexpr const char* kPlayFile = "play.json";

// The counts the data may ask for: each is built one object, bone or corner at a time.
struct Range {
    int min;
    int max;
};
constexpr Range kSidesRange{3, 64};
constexpr Range kSideBonesRange{3, 15};
constexpr Range kDecorationsRange{0, 1000};
constexpr size_t kMaxEnemies = 64;

// Reads JSON values into specs, noting each problem under the path it was found at and
// leaving the value at its default. Members are reached by pointer, never copied, and
// every type is checked before a value is read, so no document makes it throw.
class Reader {
public:
    explicit Reader(std::vector<std::string>& errors) : errors(errors) {}

    void Error(const std::string& where, const std::string& what) { errors.push_back(where + ": " + what); }

    static const Json* Find(const Json& object, const char* key) {
        if (!object.is_object()) return nullptr;
        auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }
    const Json* Required(const Json& object, const char* key, const std::string& where) {
        const Json* member = Find(object, key);
        if (!member) Error(where, engine::Format("'{0}' is missing", key));
        return member;
    }
    // A member that must hold an array (or an object); null, and noted, when it does not.
    const Json* Array(const Json& object, const char* key, const std::string& where, bool required = true) {
        return Typed(object, key, where, required, &Json::is_array, "an array");
    }
    const Json* Object(const Json& object, const char* key, const std::string& where, bool required = true) {
        return Typed(object, key, where, required, &Json::is_object, "an object");
    }

    template <class T>
    T Get(const Json& object, const char* key, const std::string& where, T fallback) {
        const Json* member = Required(object, key, where);
        return member ? As<T>(*member, key, where, fallback) : fallback;
    }
    template <class T>
    T Optional(const Json& object, const char* key, const std::string& where, T fallback) {
        const Json* member = Find(object, key);
        return member ? As<T>(*member, key, where, fallback) : fallback;
    }
    // A whole number inside its range; fractions are cut toward zero, as for any int.
    int Count(const Json& object, const char* key, const std::string& where, Range range, int fallback,
              bool required = true) {
        const Json* member = required ? Required(object, key, where) : Find(object, key);
        if (!member) return fallback;
        if (!member->is_number()) {
            Error(where, engine::Format("'{0}' must be a number", key));
            return fallback;
        }
        const double value = std::trunc(member->get<double>());
        if (value < range.min || value > range.max) {
            Error(where, engine::Format("'{0}' is {1}; it must be from {2} to {3}", key, member->dump(),
                                        range.min, range.max));
            return fallback;
        }
        return static_cast<int>(value);
    }

    std::vector<float> Numbers(const Json& object, const char* key, const std::string& where, size_t count) {
        const Json* list = Required(object, key, where);
        std::vector<float> numbers = list ? NumbersIn(*list, count) : std::vector<float>{};
        if (numbers.size() == count) return numbers;
        if (list) Error(where, engine::Format("'{0}' needs {1} numbers", key, count));
        return std::vector<float>(count, 0.0f);
    }
    // The numbers of an array of exactly count floats; empty for anything else.
    static std::vector<float> NumbersIn(const Json& list, size_t count) {
        if (!list.is_array() || list.size() != count) return {};
        std::vector<float> numbers;
        for (const Json& number : list) {
            if (!number.is_number() || !engine::detail::NumberFits<float>(number)) return {};
            numbers.push_back(number.get<float>());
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
    template <class T>
    T As(const Json& value, const char* key, const std::string& where, T fallback) {
        if constexpr (std::is_same_v<T, std::string>) {
            if (value.is_string()) return value.get<std::string>();
            Error(where, engine::Format("'{0}' must be a string", key));
        } else {
            if (value.is_number() && engine::detail::NumberFits<T>(value)) return value.get<T>();
            Error(where, engine::Format(
                             value.is_number() ? "'{0}' is out of range" : "'{0}' must be a number", key));
        }
        return fallback;
    }
    const Json* Typed(const Json& object, const char* key, const std::string& where, bool required,
                      bool (Json::*is)() const noexcept, const char* what) {
        const Json* member = required ? Required(object, key, where) : Find(object, key);
        if (!member || (member->*is)()) return member;
        Error(where, engine::Format("'{0}' must be {1}", key, what));
        return nullptr;
    }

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

std::optional<Json> ParseText(std::string_view text, const char* name, std::vector<std::string>& errors) {
    std::string error;
    auto json = engine::ParseJson(text, &error);
    if (!json) errors.push_back(std::string(name) + ": " + error);
    return json;
}

// The document itself: anything but an object gives one error, not one per missing member.
bool IsDocument(const Json& json, const char* name, std::vector<std::string>& errors) {
    if (json.is_object()) return true;
    errors.push_back(std::string(name) + ": must hold an object");
    return false;
}

SkinSpec ReadSkin(Reader& read, const Json& json, const std::string& where) {
    SkinSpec skin;
    skin.color = read.ColorOf(json, "color", where);
    const Json* items = read.Array(json, "items", where);
    if (!items) return skin;
    for (size_t i = 0; i < items->size(); ++i) {
        const Json& entry = (*items)[i];
        const std::string at = engine::Format("{0}.items[{1}]", where, i);
        AttachmentSpec attachment;
        attachment.item = read.Get<std::string>(entry, "item", at, "");
        attachment.place = read.Get<int>(entry, "place", at, 0);
        attachment.color = read.ColorOf(entry, "color", at);
        skin.items.push_back(attachment);
    }
    return skin;
}

BodySpec ReadBody(Reader& read, const Json& json, const std::string& where) {
    BodySpec body;
    body.name = read.Optional<std::string>(json, "name", where, "");
    body.hp = read.Get<float>(json, "hp", where, body.hp);
    body.radius = read.Get<float>(json, "radius", where, body.radius);
    body.sideBones = read.Count(json, "sideBones", where, kSideBonesRange, body.sideBones);
    body.mass = read.Get<float>(json, "mass", where, body.mass);
    body.teamColor = read.ColorOf(json, "teamColor", where);
    if (Reader::Find(json, "position")) body.position = read.VectorOf(json, "position", where);
    return body;
}

void ReadBite(Reader& read, const Json& bite, const std::string& where, ItemSpec& spec) {
    spec.biteRadius = read.Get<float>(bite, "radius", where, 0.0f);
    spec.damage = read.Get<float>(bite, "damage", where, 0.0f);
    const std::string mode = read.Get<std::string>(bite, "mode", where, "Enter");
    if (mode != "Enter" && mode != "Stay") read.Error(where, "mode is Enter or Stay, not '" + mode + "'");
    spec.damageWhileTouching = mode == "Stay";
}

void ReadChangers(Reader& read, const Json& list, const std::string& where, ItemSpec& spec) {
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& changer = list[i];
        const std::string at = engine::Format("{0}.changers[{1}]", where, i);
        MicrobeParameter parameter{};
        const std::string name = read.Get<std::string>(changer, "parameter", at, "");
        if (!ParameterNamed(name, parameter)) {
            read.Error(at, "unknown parameter '" + name + "'");
            continue;
        }
        spec.changers.emplace_back(parameter, read.Get<float>(changer, "value", at, 0.0f));
    }
}

std::vector<ItemSpec> ItemsFrom(const Json& json, std::vector<std::string>& errors) {
    std::vector<ItemSpec> specs;
    if (!IsDocument(json, kItemsFile, errors)) return specs;
    Reader read(errors);
    const Json* items = read.Array(json, "items", kItemsFile);
    if (!items) return specs;
    for (size_t i = 0; i < items->size(); ++i) {
        const Json& entry = (*items)[i];
        const std::string where = engine::Format("{0}: items[{1}]", kItemsFile, i);
        ItemSpec spec;
        spec.name = read.Get<std::string>(entry, "name", where, "");
        spec.sprite = read.Get<std::string>(entry, "sprite", where, "");
        spec.sides = read.Count(entry, "sides", where, kSidesRange, 0, false);
        spec.turn = read.Optional<float>(entry, "turn", where, 0.0f);
        spec.size = read.VectorOf(entry, "size", where);
        spec.offset = read.Get<float>(entry, "offset", where, 0.0f);
        spec.dna = read.Get<int>(entry, "dna", where, 0);
        if (const Json* bite = read.Object(entry, "bite", where, false))
            ReadBite(read, *bite, where + ".bite", spec);
        if (const Json* changers = read.Array(entry, "changers", where, false))
            ReadChangers(read, *changers, where, spec);
        specs.push_back(spec);
    }
    return specs;
}

void ReadEnemies(Reader& read, const Json& enemies, const std::string& where, PlaySpec& play) {
    play.enemy = ReadBody(read, enemies, where);
    if (const Json* positions = read.Array(enemies, "positions", where)) {
        if (positions->size() > kMaxEnemies)
            read.Error(where, engine::Format("'positions' holds {0}; at most {1} enemies are placed",
                                             positions->size(), kMaxEnemies));
        for (size_t i = 0; i < positions->size() && i < kMaxEnemies; ++i) {
            std::vector<float> xy = Reader::NumbersIn((*positions)[i], 2);
            if (xy.empty()) {
                read.Error(engine::Format("{0}.positions[{1}]", where, i), "a position needs 2 numbers");
                continue;
            }
            play.enemyPositions.push_back({xy[0], xy[1]});
        }
    }
    if (const Json* skins = read.Array(enemies, "skins", where)) {
        for (size_t i = 0; i < skins->size(); ++i)
            play.enemySkins.push_back(
                ReadSkin(read, (*skins)[i], engine::Format("{0}.skins[{1}]", where, i)));
    }
}

PlaySpec PlayFrom(const Json& json, std::vector<std::string>& errors) {
    PlaySpec play;
    if (!IsDocument(json, kPlayFile, errors)) return play;
    Reader read(errors);
    const std::string where = kPlayFile;
    play.arenaRadius = read.Get<float>(json, "arenaRadius", where, play.arenaRadius);
    play.reviveDelay = read.Get<float>(json, "reviveDelay", where, play.reviveDelay);
    play.collapseTime = read.Get<float>(json, "collapseTime", where, play.collapseTime);
    play.background = read.ColorOf(json, "background", where);
    play.decorations = read.Count(json, "decorations", where, kDecorationsRange, 0);
    play.joystickRadius = read.Get<float>(json, "joystickRadius", where, play.joystickRadius);
    if (const Json* player = read.Object(json, "player", where)) {
        play.player = ReadBody(read, *player, where + ": player");
        if (const Json* skin = read.Object(*player, "skin", where + ": player"))
            play.playerSkin = ReadSkin(read, *skin, where + ": player.skin");
    }
    if (const Json* enemies = read.Object(json, "enemies", where))
        ReadEnemies(read, *enemies, where + ": enemies", play);
    return play;
}

}  // namespace

std::vector<ItemSpec> LoadItems(std::vector<std::string>& errors) {
    auto json = ReadFile(kItemsFile, errors);
    return json ? ItemsFrom(*json, errors) : std::vector<ItemSpec>{};
}

PlaySpec LoadPlay(std::vector<std::string>& errors) {
    auto json = ReadFile(kPlayFile, errors);
    return json ? PlayFrom(*json, errors) : PlaySpec{};
}

std::vector<ItemSpec> ReadItems(std::string_view text, std::vector<std::string>& errors) {
    auto json = ParseText(text, kItemsFile, errors);
    return json ? ItemsFrom(*json, errors) : std::vector<ItemSpec>{};
}

PlaySpec ReadPlay(std::string_view text, std::vector<std::string>& errors) {
    auto json = ParseText(text, kPlayFile, errors);
    return json ? PlayFrom(*json, errors) : PlaySpec{};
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
