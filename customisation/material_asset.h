#pragma once

#include <memory>

#include "engine/core/data_asset.h"

namespace engine {
class Material;
}

namespace Zorv::Microbes::Skins {

// A body material as an asset, so that the material registry can give it an ID.
class MaterialAsset : public engine::DataAsset {
public:
    std::shared_ptr<engine::Material> material;
};

}  // namespace Zorv::Microbes::Skins
