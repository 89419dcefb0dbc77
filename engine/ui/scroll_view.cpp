/*
 * Turns drags, wheel notches and normalised positions into moves of one content rectangle behind a
 * viewport. Callers arrive either with an anchored position for PlaceAt or with a viewport step
 * for MoveBy, which converts the step and ends in PlaceAt too. PlaceAt alone writes the content's
 * position: it places first, measures the result through ContentBounds and OutOfRange, then
 * corrects it. A drag needs OnBeginDrag first, because OnDrag works from the two start points
 * recorded there.
 */
#include "engine/ui/scroll_view.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
// Moves a step in one rectangle's local space into another's (rotation and scale).
Vector2 StepInto(const Transform& from, const Transform* to, Vector2 step) {
    // With no target transform the world step is returned as it is, which covers content without a
    // parent.
    Vector3 world = from.TransformVector({step.x, step.y, 0.0f});
    return to ? Vector2(to->InverseTransformVector(world)) : Vector2(world);
}

void EnsureMask(RectTransform& viewport) {
    if (!viewport.gameObject().GetComponent<RectMask>()) viewport.gameObject().AddComponent<RectMask>();
}
}  // namespace

void ScrollView::Awake() {
    EnsureMask(viewport());
}

void ScrollView::OnEnable() {
    Register(*this);
}

// The drag is dropped here because OnDrag checks only dragging_, not whether the component is
// enabled.
void ScrollView::OnDisable() {
    dragging_ = false;
    Unregister(*this);
}

RectTransform& ScrollView::viewport() const {
    RectTransform* set = viewport_.Get();
    return set ? *set : RectTransform::Of(gameObject());
}

void ScrollView::SetViewport(RectTransform* viewport) {
    viewport_ = viewport;
    EnsureMask(this->viewport());
}

void ScrollView::SetContent(RectTransform* content) {
    content_ = content;
    // contentStart_ belongs to the previous content, so a running drag can't carry on with the new
    // one.
    dragging_ = false;
}

Rect ScrollView::ContentBounds() const {
    const RectTransform* content = content_.Get();
    if (!content) return {};
    const Rect r = content->rect();
    const Affine2 toViewport =
        viewport().transform().worldToLocalMatrix() * content->transform().localToWorldMatrix();
    // All four corners are mapped, since under a rotation two opposite ones no longer span the
    // box.
    const Vector2 corners[4] = {toViewport.MultiplyPoint(r.min()), toViewport.MultiplyPoint({r.xMax(), r.y}),
                                toViewport.MultiplyPoint(r.max()), toViewport.MultiplyPoint({r.x, r.yMax()})};
    return BoundsOf(corners, 4);
}

// Y points up. With a view from 0 to 100, content 300 wide starting at 20 yields -20, and starting
// at -250 it ends at 50 and yields 50. Content 60 high standing at 0 yields 40, which brings its
// top to 100.
Vector2 ScrollView::OutOfRange(const Rect& bounds) const {
    const Rect view = viewport().rect();
    Vector2 step;
    if (horizontal) {
        if (bounds.width <= view.width || bounds.x > view.x) {
            step.x = view.x - bounds.x;
        } else if (bounds.xMax() < view.xMax()) {
            step.x = view.xMax() - bounds.xMax();
        }
    }
    if (vertical) {
        if (bounds.height <= view.height || bounds.yMax() < view.yMax()) {
            step.y = view.yMax() - bounds.yMax();
        } else if (bounds.y > view.y) {
            step.y = view.y - bounds.y;
        }
    }
    return step;
}

void ScrollView::PlaceAt(Vector2 anchoredPosition) {
    RectTransform* content = content_.Get();
    if (!content) return;
    const Vector2 before = content->anchoredPosition();
    const Transform* parent = content->transform().parent();
    content->SetAnchoredPosition(anchoredPosition);
    // Measured only after the content was placed, because the bounds are read from its transform.
    const Vector2 held = OutOfRange(ContentBounds());
    if (held.x != 0.0f || held.y != 0.0f)
        content->SetAnchoredPosition(anchoredPosition + StepInto(viewport().transform(), parent, held));
    // Compared with the position before the call, so a pull against an end that is held back to
    // the same place raises no event.
    if (content->anchoredPosition() != before) onValueChanged.Invoke(normalizedPosition());
}

// The step is converted because anchored positions are in the parent's space, not the viewport's.
void ScrollView::MoveBy(Vector2 viewportStep) {
    RectTransform* content = content_.Get();
    if (!content) return;
    const Transform* parent = content->transform().parent();
    PlaceAt(content->anchoredPosition() + StepInto(viewport().transform(), parent, viewportStep));
}

void ScrollView::Clamp() {
    // A zero step still goes through PlaceAt, which applies the range correction.
    MoveBy({});
}

// With the view at 0 and 100 wide, content 300 wide at -50 has a range of 200 and reads 50 / 200 =
// 0.25.
Vector2 ScrollView::normalizedPosition() const {
    const Rect bounds = ContentBounds();
    const Rect view = viewport().rect();
    const float rangeX = bounds.width - view.width;
    const float rangeY = bounds.height - view.height;
    return {rangeX > 0.0f ? Mathf::Clamp01((view.x - bounds.x) / rangeX) : 0.0f,
            rangeY > 0.0f ? Mathf::Clamp01((view.y - bounds.y) / rangeY) : 1.0f};
}

// Solves normalizedPosition() for the content's edge: 0.25 over a range of 200 puts it at -50, and
// the step is the distance from where it is now. A disabled axis keeps a zero step.
void ScrollView::SetNormalizedPosition(Vector2 position) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) return;
    const Rect bounds = ContentBounds();
    const Rect view = viewport().rect();
    Vector2 step;
    if (horizontal) step.x = (view.x - Mathf::Clamp01(position.x) * (bounds.width - view.width)) - bounds.x;
    if (vertical) step.y = (view.y - Mathf::Clamp01(position.y) * (bounds.height - view.height)) - bounds.y;
    MoveBy(step);
}

void ScrollView::SetHorizontalNormalizedPosition(float x) {
    SetNormalizedPosition({x, normalizedPosition().y});
}

void ScrollView::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({normalizedPosition().x, y});
}

void ScrollView::SetContentPosition(Vector2 anchoredPosition) {
    // A non-finite coordinate is refused here, as the correction in PlaceAt couldn't bring it back
    // into range.
    if (std::isfinite(anchoredPosition.x) && std::isfinite(anchoredPosition.y)) PlaceAt(anchoredPosition);
}

bool ScrollView::ToViewport(Vector2 screen, Vector2& local) const {
    const UISystem* ui = Runtime::Current().FindSystem<UISystem>();
    return ui && ui->ScreenPointToLocalPoint(viewport(), screen, local);
}

void ScrollView::OnBeginDrag(PointerEventData& eventData) {
    RectTransform* content = content_.Get();
    if (!content || !isActiveAndEnabled()) return;
    // From the press, not from where the drag threshold was crossed: the content stays under the finger.
    if (!ToViewport(eventData.pressPosition, pointerStart_)) return;
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollView::OnDrag(PointerEventData& eventData) {
    RectTransform* content = content_.Get();
    Vector2 local;
    if (!dragging_ || !content || !ToViewport(eventData.position, local)) return;
    Vector2 pulled = local - pointerStart_;
    if (!horizontal) pulled.x = 0.0f;
    if (!vertical) pulled.y = 0.0f;
    // From where the drag began, so a pull past an end gives way as soon as it turns back.
    PlaceAt(contentStart_ + StepInto(viewport().transform(), content->transform().parent(), pulled));
}

void ScrollView::OnEndDrag(PointerEventData& /*eventData*/) {
    dragging_ = false;
}

void ScrollView::OnScroll(PointerEventData& eventData) {
    if (!isActiveAndEnabled()) return;
    const Vector2 notches = eventData.scrollDelta;
    Vector2 step;
    if (vertical) step.y = -notches.y;
    // Beside a vertical axis only sideways notches count. On a purely horizontal view the larger
    // of the two decides, so an ordinary wheel works: x 0 and y -1 at sensitivity 40 move the
    // content 40 to the left.
    if (horizontal) step.x = vertical || std::fabs(notches.x) > std::fabs(notches.y) ? -notches.x : notches.y;
    MoveBy(step * scrollSensitivity);
}

}  // namespace engine
