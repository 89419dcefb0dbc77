#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/json.h"

namespace Zorv::Microbes::Skins {

class Skin;

// What a saved skin may point at: the item places of the bodies that wear it, and the
// action slots its skills are bound to.
struct SavedSkinBounds {
    int placeCount = 0;
    int actionControlCount = 0;
};

// The saved form of a skin: one JSON object of colorSetup, materialSetup, itemAttachments,
// shape and skillSetups, each object's fields in that fixed order. The registry IDs are the
// only durable links; asset references are written as null and ignored when read.
//
// Reading gives a whole skin or none, with the fault (where, and what) in error: text that
// is no JSON, a member of the wrong type, a number that is not a finite float or an int, a
// boneID outside the places, a place given twice, an actionControlID outside the slots.
// A missing member takes its default: white, no material (-1), no item (-1), no items or
// skills, no bone setups (the body keeps its own outline). The references are left empty
// for the registries to resolve.
std::shared_ptr<Skin> ReadSavedSkin(std::string_view text, const SavedSkinBounds& bounds, std::string& error);
std::shared_ptr<Skin> ReadSavedSkinJson(const engine::Json& json, const SavedSkinBounds& bounds,
                                        std::string& error);

// The saved text of a skin as its IDs stand; nullopt, with the fault in error, when one of
// its numbers is not finite (JSON cannot hold it, and the skin would not read back).
std::optional<std::string> WriteSavedSkin(const Skin& skin, std::string& error);

}  // namespace Zorv::Microbes::Skins
