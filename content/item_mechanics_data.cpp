/*
 * Reads the mechanics of an item from JSON and then checks them against the rest of the item.
 * Reading goes through AssetReader, which is given the place of each value so that errors can name
 * it. CheckItemMechanics comes afterwards, because whether the item bites and whether a sprite
 * exists cannot be told from the mechanics entry alone.
 */
#include "content/item_mechanics_data.h"

#include "content/asset_reader.h"
#include "engine/render/sprite.h"

namespace content {

namespace {

using engine::Json;

JawsSpec ReadJaws(AssetReader& read, const Json& json, const std::string& where) {
    JawsSpec jaws;
    // The fallback is the value the struct already holds, so the defaults live in the header
    // alone: jaws without "feed" keep 0.3.
    jaws.myPower = read.Get<float>(json, "myPower", where, jaws.myPower);
    jaws.enemyPower = read.Get<float>(json, "enemyPower", where, jaws.enemyPower);
    jaws.catchTime = read.Get<float>(json, "catchTime", where, jaws.catchTime);
    jaws.feed = read.Get<float>(json, "feed", where, jaws.feed);
    return jaws;
}

HookSpec ReadHook(AssetReader& read, const Json& json, const std::string& where) {
    HookSpec hook;
    hook.sprite = read.Get<std::string>(json, "sprite", where, "");
    // No fallback is passed for the size, so the result replaces the struct's 0.3 by 0.3 whatever
    // the entry holds.
    hook.size = read.VectorOf(json, "size", where);
    hook.reach = read.Get<float>(json, "reach", where, hook.reach);
    hook.radius = read.Get<float>(json, "radius", where, hook.radius);
    hook.time = read.Get<float>(json, "time", where, hook.time);
    hook.tags = read.Strings(json, "tags", where);
    hook.returnSpeed = read.Get<float>(json, "returnSpeed", where, hook.returnSpeed);
    // Zero is refused along with negative values, because a circle without a radius has no area to
    // catch with.
    if (hook.radius <= 0.0f) read.Error(where, "'radius' must be above 0");
    if (hook.tags.empty()) read.Error(where, "'tags' names nothing to catch");
    return hook;
}

NeedleSpec ReadNeedle(AssetReader& read, const Json& json, const std::string& where) {
    NeedleSpec needle;
    needle.feed = read.Get<float>(json, "feed", where, needle.feed);
    needle.fillTime = read.Get<float>(json, "fillTime", where, needle.fillTime);
    // Blood is asked for without the false that marks jaws, hook and needle as optional. If there
    // is no such object the struct's defaults stay, among them the size of 0.2 by 0.4 and the red
    // colour.
    if (const Json* blood = read.Object(json, "blood", where)) {
        const std::string at = where + ".blood";
        needle.bloodSprite = read.Get<std::string>(*blood, "sprite", at, "");
        needle.bloodSize = read.VectorOf(*blood, "size", at);
        needle.bloodOffset = read.Get<float>(*blood, "offset", at, 0.0f);
        needle.bloodColor = read.ColorOf(*blood, "color", at);
    }
    return needle;
}

// Procedural names are accepted first, without looking for a loaded sprite; other names have to
// resolve to one.
bool Drawable(const std::string& sprite) {
    return engine::Sprites::IsProcedural(sprite) || engine::Sprites::Get(sprite);
}

}  // namespace

ItemMechanicsSpec ReadItemMechanics(AssetReader& read, const Json& entry, const std::string& where) {
    ItemMechanicsSpec mechanics;
    // The place grows with the depth: an item at "items.fang" reports its needle as
    // "items.fang.needle" and the blood in it as "items.fang.needle.blood".
    if (const Json* jaws = read.Object(entry, "jaws", where, false))
        mechanics.jaws = ReadJaws(read, *jaws, where + ".jaws");
    if (const Json* hook = read.Object(entry, "hook", where, false))
        mechanics.hook = ReadHook(read, *hook, where + ".hook");
    if (const Json* needle = read.Object(entry, "needle", where, false))
        mechanics.needle = ReadNeedle(read, *needle, where + ".needle");
    return mechanics;
}

std::vector<std::string> CheckItemMechanics(const std::string& item, const ItemMechanicsSpec& mechanics,
                                            bool bites) {
    // Problems are collected and not cut short at the first, so an item with jaws and a needle but
    // no bite gives two lines. An empty list means that the mechanics fit the item.
    std::vector<std::string> problems;
    const std::string who = "item " + item;
    if (mechanics.jaws && !bites) problems.push_back(who + ": jaws need a bite to grab with");
    if (mechanics.needle && !bites) problems.push_back(who + ": a needle needs a bite to suck with");
    // The test of the optional comes first, since reading the sprite of an absent hook would be
    // undefined behaviour.
    if (mechanics.hook && !Drawable(mechanics.hook->sprite))
        problems.push_back(who + ": no sprite '" + mechanics.hook->sprite + "' for its hook");
    if (mechanics.needle && !Drawable(mechanics.needle->bloodSprite))
        problems.push_back(who + ": no sprite '" + mechanics.needle->bloodSprite + "' for its blood");
    return problems;
}

}  // namespace content
