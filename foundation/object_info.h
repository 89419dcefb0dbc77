#pragma once

#include <memory>
#include <string>

#include "engine/core/data_asset.h"

namespace engine {
struct Sprite;
}

// The base of every describable asset: phrase names of its localised display name and
// description, which screens hand to localised text fields.
class ObjectInfo : public engine::DataAsset {
public:
    // The phrase name. It hides the asset's own object name, still there as Object::name.
    std::string name;
    std::string info;
};

// A describable asset with an icon.
class ObjectInfoImage : public ObjectInfo {
public:
    std::shared_ptr<const engine::Sprite> image;
};
