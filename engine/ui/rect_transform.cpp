/*
 * Works out UI rectangles from their parents' and keeps each object's local position in step with
 * its anchors. Sizes are computed on demand by walking up the parents; only the last reference
 * point and the parent it belonged to are remembered. Setters first settle any pending change of
 * parent, then change their values, move the Transform and, where the rectangle changes, re-place
 * everything below. The anchored position is not stored but is the local position less the
 * reference point, so reading it against an outdated reference would give a wrong offset.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine {

namespace {
// Looks at the direct parent only: an ancestor's rectangle does not reach through a parent that
// has none.
RectTransform* ParentRect(const Component& c) {
    Transform* parent = c.transform().parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

void SetLocalXY(Transform& t, Vector2 xy) {
    Vector3 local = t.localPosition();
    // Leaves the Transform untouched when nothing moves; z is kept in either case.
    if (local.x == xy.x && local.y == xy.y) return;
    t.SetLocalPosition({xy.x, xy.y, local.z});
}
}  // namespace

RectTransform::RectTransform() {
    // Makes every ChildRects() cache count as outdated, since this object may be a child that was
    // looked up as null.
    ++madeOrGone_;
    // A new rectangle starts on its anchors (anchoredPosition zero).
    reference_ = Reference();
    placedParent_ = transform().parent();
    placed_ = true;
    SetLocalXY(transform(), reference_);
}

RectTransform::~RectTransform() {
    // Other rectangles may still hold a pointer to this one; the new count makes them look it up
    // again before using it.
    ++madeOrGone_;
}

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* existing = object.GetComponent<RectTransform>()) return *existing;
    return object.AddComponent<RectTransform>();
}

Rect RectTransform::parentRect() const {
    RectTransform* parent = ParentRect(*this);
    return parent ? parent->rect() : Rect{};
}

Vector2 RectTransform::size() const {
    const Rect r = RectIn(parentRect());
    return {r.width, r.height};
}

Rect RectTransform::rect() const {
    return RectIn(parentRect());
}

Rect RectTransform::RectIn(const Rect& parent) const {
    // Anchors 0 to 1 in a parent 300 wide with a sizeDelta of -20 give a width of 280, and a
    // centred pivot puts the left edge at -140. With an empty parent rectangle the size is
    // sizeDelta alone.
    const Vector2 s{(anchorMax_.x - anchorMin_.x) * parent.width + sizeDelta_.x,
                    (anchorMax_.y - anchorMin_.y) * parent.height + sizeDelta_.y};
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vector2 RectTransform::Reference() const {
    return ReferenceIn(parentRect());
}

Vector2 RectTransform::ReferenceIn(const Rect& parent) const {
    Vector2 lo{parent.x + anchorMin_.x * parent.width, parent.y + anchorMin_.y * parent.height};
    Vector2 hi{parent.x + anchorMax_.x * parent.width, parent.y + anchorMax_.y * parent.height};
    // The pivot picks the point between the anchors: a parent from -150 to 150 with anchors 0.5
    // and 1 gives 0 and 150, and a pivot of 0.5 gives 75.
    return {Mathf::LerpUnclamped(lo.x, hi.x, pivot_.x), Mathf::LerpUnclamped(lo.y, hi.y, pivot_.y)};
}

void RectTransform::Revalidate() {
    RevalidateIn(parentRect());
}

void RectTransform::RevalidateIn(const Rect& parent) {
    Transform* parentTransform = transform().parent();
    if (!placed_ || placedParent_.Get() != parentTransform) {
        // A new parent: the object stays where the reparenting left it.
        reference_ = ReferenceIn(parent);
        placedParent_ = parentTransform;
        placed_ = true;
        return;
    }
    Vector2 now = ReferenceIn(parent);
    if (now == reference_) return;
    // Has to be read before reference_ changes, as it is measured from the old reference point.
    Vector2 anchored = anchoredPosition();
    reference_ = now;
    SetLocalXY(transform(), now + anchored);
}

void RectTransform::RevalidateChildren() {
    RevalidateChildrenIn(rect());
}

// Placing a child moves only its Transform, never a rectangle: own stays this one's rectangle.
void RectTransform::RevalidateChildrenIn(const Rect& own) {
    for (RectTransform* rt : ChildRects()) {
        // The walk ends at a child without a RectTransform; nothing below it is re-placed from
        // here.
        if (!rt) continue;
        rt->RevalidateIn(own);
        // Goes on even when the child itself did not move, because its size may have changed with
        // its parent's.
        rt->RevalidateChildrenIn(rt->RectIn(own));
    }
}

const std::vector<RectTransform*>& RectTransform::ChildRects() {
    const std::vector<Transform*>& children = transform().children();
    // Both tests are needed: the count notices a RectTransform added to or destroyed on the same
    // children, and the list notices children that came, left or changed order.
    if (childRectsStamp_ == madeOrGone_ && lookedUpChildren_ == children) return childRects_;
    lookedUpChildren_ = children;
    childRects_.clear();
    for (Transform* child : children)
        childRects_.push_back(child->gameObject().GetComponent<RectTransform>());
    childRectsStamp_ = madeOrGone_;
    return childRects_;
}

Vector2 RectTransform::anchoredPosition() const {
    Vector3 local = transform().localPosition();
    // Reparented since it was last placed: the kept local position is measured from the new
    // parent's anchors, as the next Revalidate will measure it.
    Vector2 reference = placedParent_.Get() == transform().parent() ? reference_ : Reference();
    return Vector2{local.x, local.y} - reference;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    // Brings reference_ up to date with the present parent, so that v is measured from the right
    // point.
    Revalidate();
    SetLocalXY(transform(), reference_ + v);
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (v == sizeDelta_) return;
    sizeDelta_ = v;
    // The reference point does not depend on the size, so this object stays put and only those
    // below it need placing.
    RevalidateChildren();
}

void RectTransform::ChangeLayout(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot) {
    // Settles a changed parent before the anchors change; the anchored position read next is then
    // carried over to the new reference point.
    Revalidate();
    Vector2 anchored = anchoredPosition();
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    pivot_ = pivot;
    reference_ = Reference();
    SetLocalXY(transform(), reference_ + anchored);
    RevalidateChildren();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    ChangeLayout(v, anchorMax_, pivot_);
}
void RectTransform::SetAnchorMax(Vector2 v) {
    ChangeLayout(anchorMin_, v, pivot_);
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    ChangeLayout(min, max, pivot_);
}
void RectTransform::SetPivot(Vector2 v) {
    ChangeLayout(anchorMin_, anchorMax_, v);
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // Moves the lower left corner and keeps the upper right one. With size 100, a centred pivot
    // and position 0, setting x from -50 to -70 gives an offset of -20: the size becomes 120 and
    // the position -10, so the right edge stays at 50.
    Vector2 offset = v - offsetMin();
    SetSizeDelta(sizeDelta_ - offset);
    SetAnchoredPosition(anchoredPosition() + Vector2::Scale(offset, Vector2::one() - pivot_));
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    SetSizeDelta(sizeDelta_ + offset);
    // The pivot's share of the growth moves the position, which keeps the lower left corner in
    // place.
    SetAnchoredPosition(anchoredPosition() + Vector2::Scale(offset, pivot_));
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float value) {
    Rect parent = parentRect();
    Vector2 delta = sizeDelta_;
    if (axis == RectAxis::Horizontal) {
        // Takes off what the anchors already span: a width of 280 with anchors 0 to 1 in a parent
        // of 300 needs a delta of -20.
        delta.x = value - parent.width * (anchorMax_.x - anchorMin_.x);
    } else {
        delta.y = value - parent.height * (anchorMax_.y - anchorMin_.y);
    }
    SetSizeDelta(delta);
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
    Rect r = rect();
    const Vector2 local[4] = {r.min(), {r.x, r.yMax()}, r.max(), {r.xMax(), r.y}};
    for (int i = 0; i < 4; ++i)
        corners[i] = transform().TransformPoint(Vector3{local[i].x, local[i].y, 0.0f});
}

}  // namespace engine
