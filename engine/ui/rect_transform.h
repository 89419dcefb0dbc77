#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class GameObject;

enum class RectAxis { Horizontal, Vertical };

// The UI rectangle of an object, next to its Transform. The rectangle is laid out in
// the parent's rectangle: its anchors are fractions of the parent's rectangle, its size
// is the anchors' span plus sizeDelta, and its pivot sits at anchoredPosition from the
// anchors' reference point. It writes the object's local position (x, y), and reads
// it back, so moving the Transform moves anchoredPosition too. When the parent's
// rectangle changes, anchoredPosition is kept and the local position follows; after a
// reparenting the local position is kept. A new RectTransform starts on its anchors.
class RectTransform : public Component {
public:
    RectTransform();
    ~RectTransform() override;

    // The object's RectTransform, added when it has none.
    static RectTransform& Of(GameObject& object);

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 v);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v);
    // The lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 v);
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);

    // The rectangle in the object's own local space (the pivot at the origin).
    Rect rect() const;
    Vector2 size() const;
    // The parent's rectangle in the parent's local space; empty at the origin without one.
    Rect parentRect() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 (&corners)[4]) const;

    // Re-places this rectangle after its parent (or its parent's rectangle) changed.
    void Revalidate();
    // Revalidate for every RectTransform below this one.
    void RevalidateChildren();

private:
    Vector2 Reference() const;  // the anchors' reference point in the parent's local space
    // rect(), Reference(), Revalidate() and RevalidateChildren() for a parent whose rectangle
    // is known, so that a walk down the tree works each rectangle out once.
    Rect RectIn(const Rect& parent) const;
    Vector2 ReferenceIn(const Rect& parent) const;
    void RevalidateIn(const Rect& parent);
    void RevalidateChildrenIn(const Rect& own);
    void ChangeLayout(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot);
    // The children's RectTransforms (null for a child without one), looked up again only when
    // the children or the set of RectTransforms changed since: every layout pass walks them.
    const std::vector<RectTransform*>& ChildRects();

    static inline uint64_t madeOrGone_ = 0;  // bumped whenever a RectTransform is made or destroyed

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 reference_;            // where anchoredPosition was measured from when last placed
    Ref<Transform> placedParent_;  // the parent at that time
    bool placed_ = false;
    std::vector<Transform*> lookedUpChildren_;  // the children ChildRects() last looked up
    std::vector<RectTransform*> childRects_;
    uint64_t childRectsStamp_ = 0;  // madeOrGone_ at that time
};

}  // namespace engine
