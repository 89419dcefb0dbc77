#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

// Draws a mesh's triangles with per-vertex colours, tinted by its colour, and textured by
// a sprite when one is set (mesh uvs map onto the sprite's rectangle). A mesh that fails
// Mesh::Validate is not drawn and logged once.
class MeshRenderer : public Renderer {
public:
    const Mesh& mesh() const { return mesh_; }
    void SetMesh(Mesh mesh);
    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
    void SetSprite(std::string_view name);
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }

    void Draw(DrawContext& context) override;

protected:
    virtual DrawKind kind() const { return DrawKind::Mesh; }
    // World positions of the vertices.
    virtual void WorldVertices(std::vector<Vector2>& out) const;
    bool meshValid() const { return valid_; }

private:
    Mesh mesh_;
    bool valid_ = true;
    std::shared_ptr<const Sprite> sprite_;
    Color color_ = Color::white();
    std::vector<Vector2> world_;
    std::vector<Vertex> vertices_;
};

}  // namespace engine
