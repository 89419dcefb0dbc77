/*
 * Converts a Skin to JSON text and back, with registry IDs standing in for items, materials and
 * skills. Reading builds a new Skin section by section and returns none if any part is faulty;
 * writing collects the sections into one ordered document and likewise gives up as a whole. IDs
 * are only carried through: the caller has to bring them up to date before writing, and turn them
 * back into assets after reading. Each direction keeps its first fault in a member, so a reader or
 * writer serves one skin.
 */
#include "customisation/saved_skin.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

#include "customisation/item_attachment.h"
#include "customisation/skin.h"
#include "customisation/skin_setups.h"
#include "engine/core/format.h"
#include "engine/core/math.h"

namespace Zorv::Microbes::Skins {

namespace {

using engine::Json;
using engine::OrderedJson;

// Stands for no material, item or skill; it is also what ItemAttachment::DefineItemID gives for an
// empty place.
constexpr int kNoID = -1;

// Walks a document, stopping at its first fault: a skin is taken whole or not at all.
class SkinReader {
public:
    explicit SkinReader(const SavedSkinBounds& bounds) : bounds(bounds) {}

    std::shared_ptr<Skin> Read(const Json& json);
    const std::string& Error() const { return error; }

private:
    // The error text doubles as the failure flag, so a message must never be empty.
    bool Failed() const { return !error.empty(); }
    void Fail(const std::string& where, const std::string& what) {
        // The first fault is kept, because later ones may only follow from it. An empty place
        // means the document itself.
        if (error.empty()) error = where.empty() ? what : where + " " + what;
    }
    // The two overloads chain into paths such as "itemAttachments[2].boneID", which lead the fault
    // messages.
    static std::string Path(const std::string& where, const char* key) {
        return where.empty() ? key : where + "." + key;
    }
    static std::string Path(const std::string& where, size_t index) {
        return engine::Format("{0}[{1}]", where, index);
    }

    // A member of the given kind; none when it is missing (or null), and a fault when it is
    // of another kind.
    const Json* Member(const Json& object, const char* key, const std::string& where,
                       bool (Json::*is)() const, const char* kind);
    float Float(const Json& object, const char* key, const std::string& where, float fallback);
    int Int(const Json& object, const char* key, const std::string& where, int fallback);
    engine::Color ColorOf(const Json& object, const char* key, const std::string& where);

    void ReadColor(const Json& json, Skin& skin);
    void ReadMaterial(const Json& json, Skin& skin);
    void ReadAttachments(const Json& json, Skin& skin);
    void ReadShape(const Json& json, Skin& skin);
    void ReadSkills(const Json& json, Skin& skin);

    // Held by reference, so the bounds must outlive the reader.
    const SavedSkinBounds& bounds;
    std::string error;
};

// The kind is tested through a pointer to one of Json's own is_... methods. None comes back both
// for a missing member and for one of the wrong kind; only Failed() tells them apart, so callers
// can use their fallback either way.
const Json* SkinReader::Member(const Json& object, const char* key, const std::string& where,
                               bool (Json::*is)() const, const char* kind) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    if (!((*it).*is)()) {
        Fail(Path(where, key), engine::Format("must be {0}", kind));
        return nullptr;
    }
    return &*it;
}

float SkinReader::Float(const Json& object, const char* key, const std::string& where, float fallback) {
    const Json* value = Member(object, key, where, &Json::is_number, "a number");
    if (!value) return fallback;
    // Read as a double first, so that a number too large for a float, such as 1e39, is refused
    // instead of turning into infinity.
    const double d = value->get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
        Fail(Path(where, key), engine::Format("is {0}, not a finite number", value->dump()));
        return fallback;
    }
    return static_cast<float>(d);
}

int SkinReader::Int(const Json& object, const char* key, const std::string& where, int fallback) {
    const Json* value = Member(object, key, where, &Json::is_number, "a number");
    if (!value) return fallback;
    // Goes by how the number is written: 3 is accepted, 3.0 is refused.
    if (!value->is_number_integer()) {
        Fail(Path(where, key), engine::Format("is {0}, not a whole number", value->dump()));
        return fallback;
    }
    // Has to come before get<int>, which converts without a range check: 4294967296 would quietly
    // become 0.
    if (!engine::detail::NumberFits<int>(*value)) {
        Fail(Path(where, key), engine::Format("is {0}, out of range", value->dump()));
        return fallback;
    }
    return value->get<int>();
}

engine::Color SkinReader::ColorOf(const Json& object, const char* key, const std::string& where) {
    const engine::Color white = engine::Color::white();
    const Json* color = Member(object, key, where, &Json::is_object, "an object");
    if (!color) return white;
    const std::string at = Path(where, key);
    // A channel that is left out takes white's value, so {"r": 0.5} gives 0.5, 1, 1, 1. Braces
    // evaluate from left to right, so the first faulty channel is the one reported.
    return {Float(*color, "r", at, white.r), Float(*color, "g", at, white.g), Float(*color, "b", at, white.b),
            Float(*color, "a", at, white.a)};
}

std::shared_ptr<Skin> SkinReader::Read(const Json& json) {
    if (!json.is_object()) {
        Fail("", "not a JSON object");
        return nullptr;
    }
    auto skin = std::make_shared<Skin>();
    // Later sections still run after a fault, but their loops stop at once and the first message
    // stays, so one test at the end is enough.
    ReadColor(json, *skin);
    ReadMaterial(json, *skin);
    ReadAttachments(json, *skin);
    ReadShape(json, *skin);
    ReadSkills(json, *skin);
    if (Failed()) return nullptr;
    return skin;
}

void SkinReader::ReadColor(const Json& json, Skin& skin) {
    // Made even when the section is missing, so a skin that was read always has a colour setup;
    // the same holds for its material setup and shape.
    skin.colorSetup = std::make_shared<ColorSetup>();
    if (const Json* setup = Member(json, "colorSetup", "", &Json::is_object, "an object"))
        skin.colorSetup->color = ColorOf(*setup, "color", "colorSetup");
}

void SkinReader::ReadMaterial(const Json& json, Skin& skin) {
    skin.materialSetup = std::make_shared<MaterialSetup>();
    skin.materialSetup->materialID = kNoID;
    if (const Json* setup = Member(json, "materialSetup", "", &Json::is_object, "an object"))
        skin.materialSetup->materialID = Int(*setup, "materialID", "materialSetup", kNoID);
}

void SkinReader::ReadAttachments(const Json& json, Skin& skin) {
    const Json* list = Member(json, "itemAttachments", "", &Json::is_array, "an array");
    if (!list) return;
    // One flag per place, to catch a place given twice. A negative count is raised to zero first,
    // as it would turn into a huge size.
    std::vector<bool> taken(static_cast<size_t>(std::max(0, bounds.placeCount)), false);
    for (size_t i = 0; i < list->size() && !Failed(); ++i) {
        const std::string at = Path("itemAttachments", i);
        const Json& entry = (*list)[i];
        if (!entry.is_object()) {
            Fail(at, "must be an object");
            return;
        }
        auto attachment = std::make_shared<ItemAttachment>();
        // A missing itemID means an empty place, and a missing boneID means place 0. The ID is not
        // looked up here, so any whole number passes.
        attachment->itemID = Int(entry, "itemID", at, kNoID);
        attachment->boneID = Int(entry, "boneID", at, 0);
        attachment->color = ColorOf(entry, "color", at);
        // Leaves before a fallback boneID could be judged or mark a place as taken.
        if (Failed()) return;
        // Also guards the index into the flags below. With a placeCount of 6, places 0 to 5 pass
        // and 6 is refused.
        if (attachment->boneID < 0 || attachment->boneID >= bounds.placeCount) {
            Fail(Path(at, "boneID"), engine::Format("is {0}; the body has places 0 to {1}",
                                                    attachment->boneID, bounds.placeCount - 1));
            return;
        }
        if (taken[static_cast<size_t>(attachment->boneID)]) {
            Fail(Path(at, "boneID"), engine::Format("gives place {0} a second time", attachment->boneID));
            return;
        }
        taken[static_cast<size_t>(attachment->boneID)] = true;
        skin.itemAttachments.push_back(std::move(attachment));
    }
}

void SkinReader::ReadShape(const Json& json, Skin& skin) {
    skin.shape = std::make_shared<Shape>();
    // Drops whatever bones a new Shape may start with, so that only the saved ones count; without
    // a list there are none.
    skin.shape->boneSetups.clear();
    const Json* shape = Member(json, "shape", "", &Json::is_object, "an object");
    const Json* list = shape ? Member(*shape, "boneSetups", "shape", &Json::is_array, "an array") : nullptr;
    if (!list) return;
    for (size_t i = 0; i < list->size() && !Failed(); ++i) {
        const std::string at = Path("shape.boneSetups", i);
        const Json& entry = (*list)[i];
        if (!entry.is_object()) {
            Fail(at, "must be an object");
            return;
        }
        // A missing offset or rotation keeps BoneSetup's own default; the fallbacks below apply
        // only inside an object that is present. Bones stay in file order, and their number is not
        // checked.
        BoneSetup bone;
        if (const Json* offset = Member(entry, "offset", at, &Json::is_object, "an object")) {
            const std::string o = Path(at, "offset");
            bone.offset = {Float(*offset, "x", o, 0.0f), Float(*offset, "y", o, 0.0f),
                           Float(*offset, "z", o, 0.0f)};
        }
        if (const Json* rotation = Member(entry, "rotation", at, &Json::is_object, "an object")) {
            const std::string r = Path(at, "rotation");
            // Supplies the parts a rotation leaves out, so an empty object means no turn.
            const engine::Quaternion identity;
            bone.rotation = {Float(*rotation, "x", r, identity.x), Float(*rotation, "y", r, identity.y),
                             Float(*rotation, "z", r, identity.z), Float(*rotation, "w", r, identity.w)};
        }
        skin.shape->boneSetups.push_back(bone);
    }
}

void SkinReader::ReadSkills(const Json& json, Skin& skin) {
    const Json* list = Member(json, "skillSetups", "", &Json::is_array, "an array");
    if (!list) return;
    for (size_t i = 0; i < list->size() && !Failed(); ++i) {
        const std::string at = Path("skillSetups", i);
        const Json& entry = (*list)[i];
        if (!entry.is_object()) {
            Fail(at, "must be an object");
            return;
        }
        auto setup = std::make_shared<SkillSetup>();
        setup->skillID = Int(entry, "skillID", at, kNoID);
        setup->actionControlID = Int(entry, "actionControlID", at, 0);
        if (Failed()) return;
        // Only the range of the slot is tested; unlike places, slots are not checked for repeats.
        if (setup->actionControlID < 0 || setup->actionControlID >= bounds.actionControlCount) {
            Fail(Path(at, "actionControlID"),
                 engine::Format("is {0}; the action slots are 0 to {1}", setup->actionControlID,
                                bounds.actionControlCount - 1));
            return;
        }
        skin.skillSetups.push_back(std::move(setup));
    }
}

// Writes numbers as the shortest decimal that reads back as the same float, so that a
// colour of 0.35 is saved as 0.35 rather than as the double nearest to the float.
class SkinWriter {
public:
    std::optional<std::string> Write(const Skin& skin, std::string& error);

private:
    double Number(float value, const std::string& where) {
        if (!std::isfinite(value)) {
            // Keeps the first fault and carries on with a zero. That zero never reaches a save,
            // because Write returns none once a fault is set.
            if (fault.empty()) fault = engine::Format("{0} is not a finite number", where);
            return 0.0;
        }
        char text[32];
        // The float overload gives the short form: 0.35f becomes "0.35", where a plain cast to
        // double would be saved as 0.3499999940395355. One byte is held back for the terminator,
        // which to_chars does not write and strtod needs.
        auto [end, ec] = std::to_chars(text, text + sizeof text - 1, value);
        if (ec != std::errc{}) return static_cast<double>(value);
        *end = '\0';
        return std::strtod(text, nullptr);
    }
    OrderedJson ColorOf(engine::Color color, const std::string& where) {
        return {{"r", Number(color.r, where + ".r")},
                {"g", Number(color.g, where + ".g")},
                {"b", Number(color.b, where + ".b")},
                {"a", Number(color.a, where + ".a")}};
    }
    OrderedJson Attachments(const Skin& skin);
    OrderedJson Bones(const Skin& skin);
    OrderedJson Skills(const Skin& skin);

    std::string fault;
};

OrderedJson SkinWriter::Attachments(const Skin& skin) {
    // Starts as an array so that a skin without items is written as [] and not as null.
    OrderedJson list = OrderedJson::array();
    for (size_t i = 0; i < skin.itemAttachments.size(); ++i) {
        const ItemAttachment* attachment = skin.itemAttachments[i].get();
        // Empty entries are skipped, so positions in the file can be lower than in the skin; fault
        // messages use the skin's index.
        if (!attachment) continue;
        // The item is written as null and only its ID counts, so DefineItemID must have run since
        // the item last changed. The reader ignores the null.
        list.push_back(
            {{"item", nullptr},
             {"itemID", attachment->itemID},
             {"boneID", attachment->boneID},
             {"color", ColorOf(attachment->color, engine::Format("itemAttachments[{0}].color", i))}});
    }
    return list;
}

OrderedJson SkinWriter::Bones(const Skin& skin) {
    OrderedJson list = OrderedJson::array();
    // A skin without a shape is saved with an empty bone list.
    if (!skin.shape) return list;
    for (size_t i = 0; i < skin.shape->boneSetups.size(); ++i) {
        const BoneSetup& bone = skin.shape->boneSetups[i];
        const std::string at = engine::Format("shape.boneSetups[{0}]", i);
        list.push_back({{"offset",
                         {{"x", Number(bone.offset.x, at + ".offset.x")},
                          {"y", Number(bone.offset.y, at + ".offset.y")},
                          {"z", Number(bone.offset.z, at + ".offset.z")}}},
                        {"rotation",
                         {{"x", Number(bone.rotation.x, at + ".rotation.x")},
                          {"y", Number(bone.rotation.y, at + ".rotation.y")},
                          {"z", Number(bone.rotation.z, at + ".rotation.z")},
                          {"w", Number(bone.rotation.w, at + ".rotation.w")}}}});
    }
    return list;
}

OrderedJson SkinWriter::Skills(const Skin& skin) {
    OrderedJson list = OrderedJson::array();
    for (const auto& setup : skin.skillSetups) {
        if (!setup) continue;
        list.push_back({{"skillData", nullptr},
                        {"skillID", setup->skillID},
                        {"actionControlID", setup->actionControlID}});
    }
    return list;
}

// Missing setups are replaced by white and by no material, so all five sections are present in the
// text. They appear in the order they are assigned here.
std::optional<std::string> SkinWriter::Write(const Skin& skin, std::string& error) {
    const engine::Color color = skin.colorSetup ? skin.colorSetup->color : engine::Color::white();
    OrderedJson json;
    json["colorSetup"] = {{"color", ColorOf(color, "colorSetup.color")}};
    json["materialSetup"] = {{"material", nullptr},
                             {"materialID", skin.materialSetup ? skin.materialSetup->materialID : kNoID}};
    json["itemAttachments"] = Attachments(skin);
    json["shape"] = {{"boneSetups", Bones(skin)}};
    json["skillSetups"] = Skills(skin);
    // Tested only after every section is built, as each of them may record a fault.
    if (!fault.empty()) {
        error = fault;
        return std::nullopt;
    }
    return engine::DumpJson(json, -1, &error);
}

}  // namespace

std::shared_ptr<Skin> ReadSavedSkin(std::string_view text, const SavedSkinBounds& bounds,
                                    std::string& error) {
    std::string reason;
    std::optional<Json> json = engine::ParseJson(text, &reason);
    if (!json) {
        // The prefix tells text that cannot be parsed from a valid document with wrong contents,
        // whose message names the place.
        error = "not JSON: " + reason;
        return nullptr;
    }
    return ReadSavedSkinJson(*json, bounds, error);
}

std::shared_ptr<Skin> ReadSavedSkinJson(const Json& json, const SavedSkinBounds& bounds, std::string& error) {
    SkinReader reader(bounds);
    std::shared_ptr<Skin> skin = reader.Read(json);
    // The error is set only on failure; after a success it still holds whatever the caller had in
    // it.
    if (!skin) error = reader.Error();
    return skin;
}

std::optional<std::string> WriteSavedSkin(const Skin& skin, std::string& error) {
    // A new writer for each call, since a recorded fault would make every later write fail.
    return SkinWriter().Write(skin, error);
}

}  // namespace Zorv::Microbes::Skins
