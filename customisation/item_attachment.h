#pragma once

#include "engine/core/math.h"

namespace engine {
class Template;
}

namespace Zorv::Microbes::Skins {

// What sits on one item place of a skin: an item template, or none for an empty place.
struct ItemAttachment {
    // Owned by the resources registry, which outlives every skin of a run.
    const engine::Template* item = nullptr;
    int itemID = -1;
    int boneID = 0;  // index into the microbe's places
    engine::Color color = engine::Color::white();
};

}  // namespace Zorv::Microbes::Skins
