/*
 * Turns a mesh into screen-space triangles in the frame's draw list. SetMesh checks the mesh and
 * keeps the verdict; Draw then takes each vertex from local to world to screen, fills in its
 * colour and texture position, and hands the result over with the mesh's own indices.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace engine {

void MeshRenderer::SetMesh(Mesh mesh) {
    mesh_ = std::move(mesh);
    std::string why;
    // Draw indexes colors and uv by vertex on the strength of this one check.
    valid_ = mesh_.Validate(&why);
    if (!valid_) Log::WarningFormat("Mesh of '{0}' is not drawn: {1}", gameObject().name, why);
}

void MeshRenderer::SetSprite(std::string_view name) {
    SetSprite(Sprites::Get(name));
}

void MeshRenderer::WorldVertices(std::vector<Vector2>& out) const {
    const Affine2& toWorld = transform().localToWorldMatrix();
    out.resize(mesh_.vertices.size());
    for (size_t i = 0; i < out.size(); ++i) out[i] = toWorld.MultiplyPoint(mesh_.vertices[i]);
}

void MeshRenderer::Draw(DrawContext& context) {
    if (!valid_ || mesh_.vertices.empty()) return;
    Color tint = color_ * materialColor();
    int record = BeginRecord(context, kind(), tint);
    WorldVertices(world_);
    vertices_.resize(world_.size());
    Vector2 uvMin = sprite_ ? sprite_->uvMin() : Vector2{0.0f, 0.0f};
    Vector2 uvMax = sprite_ ? sprite_->uvMax() : Vector2{1.0f, 1.0f};
    std::vector<Vector2> screen(world_.size());
    for (size_t i = 0; i < world_.size(); ++i) {
        screen[i] = context.worldToScreen.MultiplyPoint(world_[i]);
        Vector2 uv = mesh_.uv.empty() ? Vector2{} : mesh_.uv[i];
        // The vertical ends are swapped because mesh uv runs upward: over the range 0 to 1, uv.y
        // 0.25 becomes 0.75. A uv outside 0 to 1 reaches past the sprite's rectangle.
        Vector2 texture{Mathf::LerpUnclamped(uvMin.x, uvMax.x, uv.x),
                        Mathf::LerpUnclamped(uvMax.y, uvMin.y, uv.y)};
        Color c = mesh_.colors.empty() ? tint : mesh_.colors[i] * tint;
        vertices_[i] = {screen[i], c, texture};
    }
    DrawRecord& r = context.list.records[record];
    r.screenRect = BoundsOf(screen.data(), screen.size());
    if (sprite_) r.sprite = sprite_->name;
    context.list.AddTriangles(sprite_ ? sprite_->texture : nullptr, vertices_.data(), vertices_.size(),
                              mesh_.triangles.data(), mesh_.triangles.size(), record);
}

}  // namespace engine
