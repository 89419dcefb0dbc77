/*
 * Collects a frame's geometry, text lines and records in flat arrays, in drawing order. Quads and
 * polygons are turned into triangles and go through AddTriangles, which checks indices and merges
 * neighbouring calls; text lines become commands of their own. The current clip is copied into a
 * command when it is made, so SetClip must come before the adds it is meant for. Commands refer to
 * records by index, and the Find functions search the records.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <limits>

#include "engine/core/game_object.h"

namespace engine {

const char* DrawKindName(DrawKind kind) {
    switch (kind) {
        case DrawKind::Clear:
            return "Clear";
        case DrawKind::Sprite:
            return "Sprite";
        case DrawKind::Mesh:
            return "Mesh";
        case DrawKind::SkinnedMesh:
            return "SkinnedMesh";
        case DrawKind::Line:
            return "Line";
        case DrawKind::TextMesh:
            return "TextMesh";
        case DrawKind::Particles:
            return "Particles";
        case DrawKind::Image:
            return "Image";
        case DrawKind::Text:
            return "Text";
        case DrawKind::DebugLine:
            return "DebugLine";
        case DrawKind::DebugCircle:
            return "DebugCircle";
    }
    // Reached only by a value that is none of the enumerators, such as a cast integer.
    return "?";
}

Rect BoundsOf(const Vector2* points, size_t count) {
    if (count == 0) return {};
    Vector2 lo = points[0];
    Vector2 hi = points[0];
    for (size_t i = 1; i < count; ++i) {
        lo = Vector2::Min(lo, points[i]);
        hi = Vector2::Max(hi, points[i]);
    }
    // Points (2, 3) and (5, 1) give x 2, y 1, width 3 and height 2.
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void DrawList::Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
    records.clear();
    // Without this a clip left set at the end of one frame would cut the next. The screen size and
    // clear colour are kept.
    clip_.reset();
}

DrawCommand DrawList::NewCommand() const {
    DrawCommand command;
    command.clipped = clip_.has_value();
    if (clip_) command.clipRect = *clip_;
    return command;
}

// Returns an index because it stays right while records grows, whereas a pointer into the vector
// may not.
int DrawList::AddRecord(DrawRecord record) {
    records.push_back(std::move(record));
    return static_cast<int>(records.size()) - 1;
}

void DrawList::AddTriangles(const std::shared_ptr<const Texture>& texture, const Vertex* v,
                            size_t vertexCount, const int* idx, size_t indexCount, int record) {
    if (vertexCount == 0 || indexCount == 0) return;
    // Both sizes are read before anything is added: base turns the caller's relative indices into
    // absolute ones, firstIndex marks where this call's indices begin.
    const auto base = static_cast<uint32_t>(vertices.size());
    const auto firstIndex = static_cast<uint32_t>(indices.size());
    vertices.insert(vertices.end(), v, v + vertexCount);
    // A triangle with an index out of range would reach the backend's rasteriser: it is dropped.
    for (size_t t = 0; t + 2 < indexCount; t += 3) {
        // With 4 vertices, {0, 1, 4} is dropped whole and {0, 2, 3} is kept. One or two indices
        // left over at the end are not read.
        bool valid = true;
        for (size_t k = 0; k < 3; ++k) {
            if (idx[t + k] < 0 || static_cast<size_t>(idx[t + k]) >= vertexCount) valid = false;
        }
        if (!valid) continue;
        for (size_t k = 0; k < 3; ++k) indices.push_back(static_cast<int>(base) + idx[t + k]);
    }
    auto count = static_cast<uint32_t>(indices.size()) - firstIndex;
    // No triangle was valid, so the vertices added above are taken back and no command is made.
    if (count == 0) {
        vertices.resize(base);
        return;
    }
    // Consecutive triangles with the same texture share one command.
    if (!commands.empty()) {
        DrawCommand& last = commands.back();
        // The record must match too, so a command belongs to one record, and the index ranges must
        // touch because a command holds a single range.
        if (last.type == DrawCommand::Type::Triangles && last.texture == texture && last.record == record &&
            last.firstIndex + last.indexCount == firstIndex && last.clipped == clip_.has_value() &&
            (!clip_ || last.clipRect == *clip_)) {
            // The span from the command's first vertex to the end of the new ones: first 10, base
            // 14 and 4 new vertices give 8.
            last.vertexCount = base + static_cast<uint32_t>(vertexCount) - last.firstVertex;
            last.indexCount += count;
            return;
        }
    }
    DrawCommand command = NewCommand();
    command.texture = texture;
    command.firstVertex = base;
    command.vertexCount = static_cast<uint32_t>(vertexCount);
    command.firstIndex = firstIndex;
    command.indexCount = count;
    command.record = record;
    commands.push_back(std::move(command));
}

void DrawList::AddQuad(const std::shared_ptr<const Texture>& texture, const Vector2 (&corners)[4],
                       const Vector2 (&uvs)[4], Color color, int record) {
    Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {corners[i], color, uvs[i]};
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    AddTriangles(texture, v, 4, kQuad, 6, record);
}

void DrawList::AddPolygon(const Vector2* points, size_t count, Color color, int record) {
    if (count < 3) return;
    std::vector<Vertex> v(count);
    for (size_t i = 0; i < count; ++i) v[i] = {points[i], color, {}};
    std::vector<int> idx;
    idx.reserve((count - 2) * 3);
    // Five points give (0, 1, 2), (0, 2, 3) and (0, 3, 4), all sharing point 0, which is why the
    // shape has to be convex.
    for (size_t i = 1; i + 1 < count; ++i) {
        idx.push_back(0);
        idx.push_back(static_cast<int>(i));
        idx.push_back(static_cast<int>(i + 1));
    }
    AddTriangles(nullptr, v.data(), v.size(), idx.data(), idx.size(), record);
}

void DrawList::AddTextLine(std::string text, FontStyle style, int pixelSize, const Vector2 (&corners)[4],
                           Color color, int record) {
    if (text.empty()) return;
    DrawCommand command = NewCommand();
    command.type = DrawCommand::Type::TextLine;
    command.text = std::move(text);
    command.fontStyle = style;
    command.pixelSize = pixelSize;
    // The quad has vertices but no indices, so indexCount stays 0 for a text line.
    command.firstVertex = static_cast<uint32_t>(vertices.size());
    command.vertexCount = 4;
    command.record = record;
    // The corners start at the bottom-left while v counts from the top, so the two bottom corners
    // get v 1.
    static constexpr Vector2 kUv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int i = 0; i < 4; ++i) vertices.push_back({corners[i], color, kUv[i]});
    commands.push_back(std::move(command));
}

// The pointers lead into records and must not be used after records has been added to or cleared.
std::vector<const DrawRecord*> DrawList::Find(DrawKind kind) const {
    std::vector<const DrawRecord*> found;
    for (const auto& r : records) {
        if (r.kind == kind) found.push_back(&r);
    }
    return found;
}

const DrawRecord* DrawList::FindFor(const GameObject& object, DrawKind kind) const {
    for (const auto& r : records) {
        // The first match in drawing order wins when an object has several records of one kind.
        if (r.kind == kind && r.object.Get() == &object) return &r;
    }
    return nullptr;
}

const DrawRecord* DrawList::FindText(const std::string& text) const {
    for (const auto& r : records) {
        // The whole string has to be equal; part of a text does not match.
        if ((r.kind == DrawKind::Text || r.kind == DrawKind::TextMesh) && r.text == text) return &r;
    }
    return nullptr;
}

}  // namespace engine
