/*
 * Turns the menu's JSON into a MenuSpec. LoadMenu takes it from the asset file and ReadMenu from
 * text, then both pass the parsed document to MenuFrom, so a failure at either step gives the
 * defaults and a line in errors.
 */
#include "content/menu_data.h"

#include "content/asset_reader.h"

namespace content {

namespace {

using engine::Json;

constexpr const char* kMenuFile = "menu.json";

MenuSpec MenuFrom(const Json& json, std::vector<std::string>& errors) {
    MenuSpec menu;
    if (!IsDocument(json, kMenuFile, errors)) return menu;
    AssetReader read(errors);
    const Json* appearing = read.Object(json, "appearing", kMenuFile);
    if (!appearing) return menu;
    const std::string where = std::string(kMenuFile) + ": appearing";
    // The struct's default goes in as the fallback, so the defaults are stated just once, in
    // MenuSpec.
    menu.appearDelay = read.Get<float>(*appearing, "delay", where, menu.appearDelay);
    menu.appearSpace = read.Get<float>(*appearing, "timeSpace", where, menu.appearSpace);
    menu.appearDuration = read.Get<float>(*appearing, "duration", where, menu.appearDuration);
    return menu;
}

}  // namespace

MenuSpec LoadMenu(std::vector<std::string>& errors) {
    auto json = ReadAssetFile(kMenuFile, errors);
    return json ? MenuFrom(*json, errors) : MenuSpec{};
}

MenuSpec ReadMenu(std::string_view text, std::vector<std::string>& errors) {
    auto json = ParseAssetText(text, kMenuFile, errors);
    return json ? MenuFrom(*json, errors) : MenuSpec{};
}

}  // namespace content
