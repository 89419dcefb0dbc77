/*
 * Stores local placements and works out world placements lazily. A local setter stores the value,
 * stamps the change and marks the node and what lies below it dirty; a world read goes through
 * UpdateWorld, which brings the parents up to date first and then combines them with the local
 * values. World setters turn their argument into a local one through the parent. Attaching and
 * detaching only relink nodes, so SetParent marks the placement changed itself.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

namespace {
// The x and y Euler angles turn the object out of the picture plane; seen from the
// camera that flattens (or mirrors) the perpendicular axis.
Vector2 ApparentScale(Vector3 scale, Vector3 euler) {
    // Most objects never leave the picture plane; cos(0) is exactly 1.
    if (euler.x == 0.0f && euler.y == 0.0f) return {scale.x, scale.y};
    // A width of 2 shows as 1 at a y angle of 60 and as -2, mirrored, at 180.
    return {scale.x * std::cos(euler.y * Mathf::Deg2Rad), scale.y * std::cos(euler.x * Mathf::Deg2Rad)};
}

// One counter for all transforms, so of two stamps the larger is the later change, whichever nodes
// they came from.
uint64_t localStamps = 0;

// Bit for bit, so a write of -0 over 0 (or of any NaN) still counts as a change.
template <class T>
bool Unchanged(const T& stored, const T& written) {
    return std::memcmp(&stored, &written, sizeof(T)) == 0;
}
}  // namespace

// The parent gets no deep stamp, because a reader of its children sees their localVersion_ anyway.
// In a chain A > B > C, moving C stamps C's localVersion_ and A's deepVersion_, but not B's.
void Transform::MarkLocalChanged() {
    localVersion_ = ++localStamps;
    if (parent_ && parent_->parent_) parent_->parent_->MarkDeepChanged(localVersion_);
    MarkWorldDirty();
}

void Transform::MarkDeepChanged(uint64_t stamp) {
    for (Transform* t = this; t; t = t->parent_) t->deepVersion_ = stamp;
}

Affine2 Transform::localToParentMatrix() const {
    return Affine2::TRS(localPosition_, localEuler_.z, ApparentScale(localScale_, localEuler_));
}

void Transform::MarkWorldDirty() {
    if (worldDirty_) return;  // invariant: a dirty node has only dirty descendants
    worldDirty_ = true;
    ++version_;
    // A node moved again and again while nothing below it is read stops here, instead of walking
    // its whole subtree each time.
    if (allBelowDirty_) return;
    for (Transform* child : children_) child->MarkWorldDirty();
}

void Transform::UpdateWorld() const {
    if (!worldDirty_) return;
    Affine2 local = localToParentMatrix();
    // It was dirty, so everything below it still is, until one of them is brought up to date.
    allBelowDirty_ = true;
    if (parent_) {
        // The recursion ends at the nearest clean ancestor, since nothing above a clean node can
        // be dirty.
        parent_->UpdateWorld();
        // This node is about to be clean, so the parent can't claim that all below it is dirty.
        // Left set, the flag would stop the parent's next move from reaching this node, whose
        // cached world values would go stale.
        parent_->allBelowDirty_ = false;
        world_ = parent_->world_ * local;
        worldZ_ = parent_->worldZ_ + localPosition_.z;
        // Angles add up without wrapping: 350 under a parent at 20 gives 370.
        worldRotation_ = parent_->worldRotation_ + localEuler_.z;
    } else {
        world_ = local;
        worldZ_ = localPosition_.z;
        worldRotation_ = localEuler_.z;
    }
    worldDirty_ = false;
}

uint64_t Transform::worldVersion() const {
    // A dirty node's version_ doesn't rise when it is marked again, so it is cleaned before the
    // number is given out; otherwise a move after this read could go uncounted.
    UpdateWorld();
    return version_;
}

const Affine2& Transform::localToWorldMatrix() const {
    UpdateWorld();
    return world_;
}

void Transform::SetLocalPosition(Vector3 p) {
    // Writing the same bits back takes no stamp and dirties nothing, so caches that compare
    // versions stay valid.
    if (Unchanged(localPosition_, p)) return;
    localPosition_ = p;
    MarkLocalChanged();
}

void Transform::SetLocalEulerAngles(Vector3 e) {
    if (Unchanged(localEuler_, e)) return;
    localEuler_ = e;
    NoteTurn();
    MarkLocalChanged();
}

void Transform::SetLocalRotation(float degrees) {
    if (Unchanged(localEuler_.z, degrees)) return;
    localEuler_.z = degrees;
    NoteTurn();
    MarkLocalChanged();
}

void Transform::SetLocalScale(Vector3 s) {
    if (Unchanged(localScale_, s)) return;
    localScale_ = s;
    MarkLocalChanged();
}

Vector3 Transform::position() const {
    UpdateWorld();
    return {world_.tx, world_.ty, worldZ_};
}

void Transform::SetPosition(Vector3 p) {
    if (!parent_) {
        SetLocalPosition(p);
        return;
    }
    // Depth is subtracted rather than put through the matrix, matching the sum in UpdateWorld.
    // Under an unrotated parent at (10, 0, 2) with scale 2, world (14, 0, 5) becomes local (2, 0,
    // 3).
    Vector2 local = parent_->localToWorldMatrix().Inverse().MultiplyPoint({p.x, p.y});
    SetLocalPosition({local.x, local.y, p.z - parent_->position().z});
}

Vector3 Transform::eulerAngles() const {
    UpdateWorld();
    // Only the z angle is cached; x and y are summed up the parents on each call.
    Vector3 parentEuler = parent_ ? parent_->eulerAngles() : Vector3{};
    return {parentEuler.x + localEuler_.x, parentEuler.y + localEuler_.y, worldRotation_};
}

void Transform::SetEulerAngles(Vector3 e) {
    Vector3 parentEuler = parent_ ? parent_->eulerAngles() : Vector3{};
    // Plain subtraction, not wrapped: under a parent turned by 90, a wanted z of 30 is stored as
    // -60.
    SetLocalEulerAngles(e - parentEuler);
}

void Transform::SetRotation(float degrees) {
    float parentRotation = parent_ ? parent_->rotation() : 0.0f;
    SetLocalRotation(degrees - parentRotation);
}

// The product of the scales alone. Rotation and the flattening by x and y angles are left out, so
// it can differ from the scale inside localToWorldMatrix.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
    return s;
}

Vector2 Transform::up() const {
    float r = rotation() * Mathf::Deg2Rad;
    return {-std::sin(r), std::cos(r)};
}

Vector2 Transform::right() const {
    float r = rotation() * Mathf::Deg2Rad;
    return {std::cos(r), std::sin(r)};
}

void Transform::SetUp(Vector2 direction) {
    // A vector shorter than about 1e-6 has no usable direction and leaves the rotation alone.
    // Otherwise this inverts up(): (-1, 0) gives atan2(1, 0), which is 90 degrees.
    if (direction.sqrMagnitude() < 1e-12f) return;
    SetRotation(std::atan2(-direction.x, direction.y) * Mathf::Rad2Deg);
}

void Transform::SetRight(Vector2 direction) {
    if (direction.sqrMagnitude() < 1e-12f) return;
    SetRotation(std::atan2(direction.y, direction.x) * Mathf::Rad2Deg);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// Only direct children are searched for each name, and the first match is final: for "a/b" with
// two children named a, b is sought under the first one alone. An empty path gives this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->gameObject().name == head) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        // A root has no parent's list to be found in, so its place comes from the scene's root
        // objects.
        auto roots = gameObject().scene().GetRootGameObjects();
        for (size_t i = 0; i < roots.size(); ++i) {
            if (&roots[i]->transform() == this) return static_cast<int>(i);
        }
        return 0;
    }
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    std::erase(siblings, this);
    // The index counts the siblings left after removal: in [A, B, C], moving A to 1 gives [B, A,
    // C], and moving it to 3 is clamped to 2, the end.
    index = Mathf::Clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// Expects a child without a parent; an index out of range, such as -1, appends. The child's world
// placement isn't marked dirty here, so that is left to the caller.
void Transform::AttachChild(Transform* child, int index) {
    if (index < 0 || index > childCount()) index = childCount();
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    MarkDeepChanged(++localStamps);
    child->NoteTurn();
}

void Transform::DetachChild(Transform* child) {
    std::erase(children_, child);
    child->parent_ = nullptr;
    MarkDeepChanged(++localStamps);
    child->NoteTurn();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    // World values are read before relinking, while the old parents still define them.
    Vector3 worldPos = position();
    Vector3 worldEuler = eulerAngles();
    Vector3 worldScale = lossyScale();
    if (parent_) parent_->DetachChild(this);
    if (newParent) newParent->AttachChild(this, -1);
    if (worldPositionStays) {
        Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3::one();
        // A zero parent scale can't be divided out, so the world scale is stored as it is; a world
        // scale of 6 under a parent's 2 is stored as 3.
        auto safeDiv = [](float a, float b) { return b == 0.0f ? a : a / b; };
        localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)};
        worldDirty_ = false;
        // Needed even with the setters below: localScale_ was written directly, and they return
        // early when their local values come out unchanged.
        MarkLocalChanged();
        SetEulerAngles(worldEuler);
        SetPosition(worldPos);
    } else {
        worldDirty_ = false;
        // The local values keep their numbers but now count from another parent, so the world
        // placement has to be worked out again.
        MarkLocalChanged();
    }
    gameObject().OnParentChanged();
}

void Transform::DetachChildren() {
    // SetParent takes each child out of children_, which would upset a walk over the list itself.
    auto copy = children_;
    for (Transform* child : copy) child->SetParent(nullptr, true);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector2 p = localToWorldMatrix().MultiplyPoint({local.x, local.y});
    // Depth is only shifted, never scaled: a local z of 1 lies 1 beyond this node's own depth
    // whatever the scale.
    return {p.x, p.y, position().z + local.z};
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector2 p = localToWorldMatrix().Inverse().MultiplyPoint({world.x, world.y});
    return {p.x, p.y, world.z - position().z};
}

Vector3 Transform::TransformDirection(Vector3 local) const {
    float r = rotation() * Mathf::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {c * local.x - s * local.y, s * local.x + c * local.y, local.z};
}

Vector3 Transform::InverseTransformDirection(Vector3 world) const {
    float r = -rotation() * Mathf::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {c * world.x - s * world.y, s * world.x + c * world.y, world.z};
}

Vector3 Transform::TransformVector(Vector3 local) const {
    // MultiplyVector leaves the translation out, so a difference between two points keeps its
    // meaning.
    Vector2 v = localToWorldMatrix().MultiplyVector({local.x, local.y});
    return {v.x, v.y, local.z};
}

Vector3 Transform::InverseTransformVector(Vector3 world) const {
    Vector2 v = localToWorldMatrix().Inverse().MultiplyVector({world.x, world.y});
    return {v.x, v.y, world.z};
}

}  // namespace engine
