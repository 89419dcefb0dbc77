#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/draw_list.h"

namespace engine {

class Canvas;
class RectTransform;

// How a UI graphic is drawn this frame.
struct UIDrawContext {
    DrawList& list;
    Affine2 localToScreen;     // the graphic's local space to screen pixels
    float alpha = 1.0f;        // of the canvas groups above it
    int sortingOrder = 0;      // of its canvas
    float pixelScale = 1.0f;   // screen pixels per local unit, vertically
    std::optional<Rect> clip;  // of the masks above it, in screen pixels

    Vector2 ToScreen(Vector2 local) const { return localToScreen.MultiplyPoint(local); }
};

// Base of the UI's visible parts (images and texts): a colour, a tint that selectables
// cross-fade (multiplied in when drawn, so game code can keep setting the colour), and
// whether pointers stop on it. Adds a RectTransform to its object when it has none.
class Graphic : public Component {
public:
    Graphic();

    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }

    RectTransform& rectTransform() const;
    // The nearest canvas on this object or above it; null outside a canvas.
    Canvas* canvas() const;

    // Appends this graphic's record and geometry.
    void Draw(UIDrawContext& context);
    // Whether a point in local space hits it (inside its rectangle).
    virtual bool HitTest(Vector2 local) const;

protected:
    virtual DrawKind kind() const = 0;
    virtual void Populate(UIDrawContext& context, Color color, int record) = 0;
    virtual void FillRecord(DrawRecord& /*record*/) const {}

private:
    Color color_ = Color::white();
    Color tint_ = Color::white();
    bool raycastTarget_ = true;
};

}  // namespace engine
