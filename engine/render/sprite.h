#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

// A picture cut from a texture: its pixel rectangle (from the top-left), the pivot as a
// fraction of that rectangle from the bottom-left, and how many pixels make one unit.
struct Sprite {
    std::string name;
    std::shared_ptr<const Texture> texture;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;

    // Size in world units at scale 1.
    Vector2 size() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
    // Texture coordinates of the rectangle's corners, v from the top.
    Vector2 uvMin() const;
    Vector2 uvMax() const;
};

// Sprites by name: the procedural ones ("circle", "blob", "cell", "ring", "roundedbox",
// "polygon", "arrow", "gradient", "square") and image files under the assets folder
// (Paths::assetsDirectory).
class Sprites {
public:
    // Null (and a warning once per name) when neither a procedural sprite nor a readable
    // file of that name exists, when the name holds a NUL, or when the path, resolved with
    // its links, would leave the assets folder.
    static std::shared_ptr<const Sprite> Get(std::string_view name);
    // A regular polygon with the given number of sides (3 or more), corner up.
    static std::shared_ptr<const Sprite> Polygon(int sides);
    // A sprite over a whole texture.
    static std::shared_ptr<const Sprite> FromTexture(std::shared_ptr<const Texture> texture,
                                                     float pixelsPerUnit = 100.0f);

    static bool IsProcedural(std::string_view name);
    // Drops every cached sprite (the next Get makes or loads it again).
    static void ClearCache();
};

}  // namespace engine
