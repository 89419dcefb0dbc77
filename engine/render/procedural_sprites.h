#pragma once

#include <memory>
#include <string_view>

#include "engine/render/texture.h"

namespace engine {

// White shapes with soft, anti-aliased edges, drawn into a square texture; renderers
// tint them. Null for an unknown name.
std::shared_ptr<Texture> MakeProceduralTexture(std::string_view name);
std::shared_ptr<Texture> MakePolygonTexture(int sides);

inline constexpr int kProceduralSpriteSize = 128;

}  // namespace engine
