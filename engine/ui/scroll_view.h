#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/layout_controller.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class RectTransform;

// A viewport over a content rectangle that drags and the mouse wheel move along the enabled
// axes. The content is held in its range: it never leaves a gap at an end, and content
// smaller than the viewport rests at its top (vertically) or left edge (horizontally). The
// viewport (the scroll view's own rectangle unless set) clips what the content draws and
// what pointers reach. The range follows the content's size in every layout pass, so content
// that grows or shrinks in Update is held in range before it is drawn.
//
// Another component may hand a drag over by calling OnBeginDrag, OnDrag and OnEndDrag with
// its own event data: only the positions are read, so it moves the content as a drag routed
// here by the event system would.
class ScrollView : public Component,
                   public LayoutController,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    bool horizontal = false;
    bool vertical = true;
    float scrollSensitivity = 40.0f;  // canvas units per notch of the wheel
    // The normalised position after every move.
    Event<Vector2> onValueChanged;

    RectTransform* content() const { return content_.Get(); }
    void SetContent(RectTransform* content);
    RectTransform& viewport() const;
    // A RectMask is added to the viewport when it has none.
    void SetViewport(RectTransform* viewport);

    // 0 at the left or bottom end, 1 at the right or top end; content that fits reads as at
    // its resting edge (0 across, 1 down).
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);
    // The content's anchored position, held in range.
    void SetContentPosition(Vector2 anchoredPosition);
    bool dragging() const { return dragging_; }

    // Moves the content back into its range.
    void Clamp();

    Phase layoutPhase() const override { return Phase::Scroll; }
    void SetLayout() override { Clamp(); }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The content's rectangle in the viewport's local space.
    Rect ContentBounds() const;
    // How far the content must move (in viewport units) to be in range.
    Vector2 OutOfRange(const Rect& bounds) const;
    // Places the content, held in range, and announces a move.
    void PlaceAt(Vector2 anchoredPosition);
    // Moves the content by a step in viewport units, held in range.
    void MoveBy(Vector2 viewportStep);
    // A screen point in the viewport's local space.
    bool ToViewport(Vector2 screen, Vector2& local) const;

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool dragging_ = false;
    Vector2 pointerStart_;  // viewport units
    Vector2 contentStart_;  // the content's anchored position when the drag began
};

}  // namespace engine
