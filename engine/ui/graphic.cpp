/*
 * Supplies what UI graphics share: access to their rectangle and canvas, a rectangular hit test,
 * and Draw. Draw fills a record with the common fields, lets the subclass complete it through
 * FillRecord, adds it to the list and then has Populate append geometry under the record's index.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

Graphic::Graphic() {
    RectTransform::Of(gameObject());
}

RectTransform& Graphic::rectTransform() const {
    return RectTransform::Of(gameObject());
}

Canvas* Graphic::canvas() const {
    return CanvasOf(gameObject());
}

bool Graphic::HitTest(Vector2 local) const {
    Rect r = rectTransform().rect();
    // All four edges count as inside.
    return local.x >= r.x && local.x <= r.xMax() && local.y >= r.y && local.y <= r.yMax();
}

void Graphic::Draw(UIDrawContext& context) {
    Color c = color_ * tint_;
    c.a *= context.alpha;
    DrawRecord record;
    record.kind = kind();
    record.object = &gameObject();
    record.instanceId = GetInstanceID();
    record.color = c;
    record.sortingOrder = context.sortingOrder;
    Rect r = rectTransform().rect();
    const Vector2 corners[4] = {context.ToScreen(r.min()), context.ToScreen({r.xMax(), r.y}),
                                context.ToScreen(r.max()), context.ToScreen({r.x, r.yMax()})};
    // The transform may rotate the rectangle, so the bounds are taken over all four corners.
    record.screenRect = BoundsOf(corners, 4);
    record.clipped = context.clip.has_value();
    if (context.clip) record.clipRect = *context.clip;
    FillRecord(record);
    // Worked out before the record is moved into the list.
    const bool hidden = context.clip && !context.clip->Overlaps(record.screenRect);
    int index = context.list.AddRecord(std::move(record));
    // A transparent or fully clipped graphic keeps its record but adds no geometry.
    if (c.a <= 0.0f || hidden) return;
    Populate(context, c, index);
}

}  // namespace engine
