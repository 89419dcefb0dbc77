#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/font.h"
#include "engine/render/texture.h"

namespace engine {

class GameObject;

// Screen coordinates are pixels from the bottom-left corner, y up; backends flip them.
struct Vertex {
    Vector2 position;
    Color color;
    Vector2 uv;  // v from the top of the texture
};

enum class DrawKind {
    Clear,  // a camera's background
    Sprite,
    Mesh,
    SkinnedMesh,
    Line,
    TextMesh,
    Particles,
    Image,
    Text,
    DebugLine,
    DebugCircle,
};
const char* DrawKindName(DrawKind kind);

// What was drawn, one entry per drawn thing, for tests and tools.
struct DrawRecord {
    DrawKind kind = DrawKind::Sprite;
    Ref<GameObject> object;  // empty for backgrounds and debug shapes
    int instanceId = 0;      // of the drawing component
    Color color;             // the colour it was drawn with (tints and group alpha applied)
    std::string text;        // texts only
    std::string sprite;      // the sprite's name, when it has one
    float fillAmount = 1.0f;
    Rect screenRect;       // bounds on screen, in pixels from the bottom-left
    int sortingLayer = 0;  // world renderers: the layer's value; UI: 0
    int sortingOrder = 0;  // world renderers: order in layer; UI: the canvas's sort order
    int camera = 0;        // instance id of the camera (world renderers)
    bool clipped = false;  // drawn only inside clipRect (UI under a mask)
    Rect clipRect;

    // The part of screenRect that shows.
    Rect VisibleRect() const { return clipped ? screenRect.Intersection(clipRect) : screenRect; }
};

// A draw call for the backend: triangles with an optional texture, or one
// line of text to rasterise into the quad of its four vertices.
struct DrawCommand {
    enum class Type { Triangles, TextLine };
    Type type = Type::Triangles;
    std::shared_ptr<const Texture> texture;  // null: plain colour
    std::string text;
    FontStyle fontStyle = FontStyle::Normal;
    int pixelSize = 0;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    int record = -1;
    bool clipped = false;  // only the part inside clipRect (screen pixels) is drawn
    Rect clipRect;

    bool SameClip(const DrawCommand& other) const {
        return clipped == other.clipped && (!clipped || clipRect == other.clipRect);
    }
};

// Everything one frame draws, in order.
struct DrawList {
    Vector2Int screenSize;
    Color clearColor = Color::black();
    std::vector<Vertex> vertices;
    std::vector<int> indices;  // into vertices, absolute
    std::vector<DrawCommand> commands;
    std::vector<DrawRecord> records;

    void Clear();

    // What is added from now on is drawn only inside this rectangle (screen pixels), or
    // everywhere again without one.
    void SetClip(std::optional<Rect> clip) { clip_ = clip; }
    const std::optional<Rect>& clip() const { return clip_; }

    int AddRecord(DrawRecord record);
    // Triangles over vertices given here; indices are relative to them.
    void AddTriangles(const std::shared_ptr<const Texture>& texture, const Vertex* v, size_t vertexCount,
                      const int* idx, size_t indexCount, int record);
    // A quad: corners counter-clockwise from the bottom-left, with their uvs.
    void AddQuad(const std::shared_ptr<const Texture>& texture, const Vector2 (&corners)[4],
                 const Vector2 (&uvs)[4], Color color, int record);
    // A solid convex polygon as a fan.
    void AddPolygon(const Vector2* points, size_t count, Color color, int record);
    // A line of text whose picture fills the quad (corners counter-clockwise from the bottom-left).
    void AddTextLine(std::string text, FontStyle style, int pixelSize, const Vector2 (&corners)[4],
                     Color color, int record);

    // Records of a kind, or drawn by an object.
    std::vector<const DrawRecord*> Find(DrawKind kind) const;
    const DrawRecord* FindFor(const GameObject& object, DrawKind kind) const;
    const DrawRecord* FindText(const std::string& text) const;

private:
    DrawCommand NewCommand() const;
    std::optional<Rect> clip_;
};

// Bounds of points.
Rect BoundsOf(const Vector2* points, size_t count);

}  // namespace engine
