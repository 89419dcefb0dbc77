#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/prefetch.h"

namespace engine {

namespace detail {
inline uint64_t watchedTurns = 0;  // see Transform::WatchedTurns
}  // namespace detail

// Position, rotation about the depth axis (with the x and y Euler angles kept, and
// applied as a flattening of their axes), scale and the parent/child hierarchy.
// World values are cached and recomputed only after a change above or at this node.
class Transform : public Component {
public:
    Transform() = default;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Vector3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vector3 e);
    float localRotation() const { return localEuler_.z; }  // degrees about the depth axis
    void SetLocalRotation(float degrees);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);

    Vector3 position() const;
    void SetPosition(Vector3 p);
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 e);
    float rotation() const { return eulerAngles().z; }
    void SetRotation(float degrees);
    Vector3 lossyScale() const;

    Vector2 up() const;
    Vector2 right() const;
    void SetUp(Vector2 direction);
    void SetRight(Vector2 direction);

    void Translate(Vector3 delta) { SetPosition(position() + delta); }
    void Rotate(float degrees) { SetLocalRotation(localEuler_.z + degrees); }

    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // A child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;
    Transform& root();
    void DetachChildren();

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const;         // rotation only
    Vector3 InverseTransformDirection(Vector3 world) const;  // rotation only
    Vector3 TransformVector(Vector3 local) const;            // rotation and scale
    Vector3 InverseTransformVector(Vector3 world) const;

    const Affine2& localToWorldMatrix() const;
    Affine2 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    // Its own placement under its parent (what localToWorldMatrix applies after the parent's).
    Affine2 localToParentMatrix() const;
    // Bumped whenever this node's world placement may have changed.
    uint64_t worldVersion() const;
    // Taken from one counter shared by every transform whenever this node's own placement
    // under its parent changes: a chain whose largest stamp is unchanged has not moved inside.
    uint64_t localVersion() const { return localVersion_; }
    // The newest stamp of a change below this node that its children's own placements leave
    // out: a local change two or more levels down, or a child added to or taken from any node
    // from this one down. While it stands, every chain from a child of this node down is as it
    // was, links and placements alike.
    uint64_t deepVersion() const { return deepVersion_; }
    // From now on every change of this node's local rotation or of its parent counts in
    // WatchedTurns(), so that a cache of either can tell from one count that it still holds.
    void WatchTurn() const { turnWatched_ = true; }
    static uint64_t WatchedTurns() { return detail::watchedTurns; }

    // Asks for the line a change of the local placement writes (see engine/core/prefetch.h).
    void PrefetchPlacement() const { PrefetchWrite(&parent_); }
    // Asks for that line, to read, of a transform kept by address that may be gone since: the
    // line's address is worked out from a live transform's layout, and nothing is read through
    // the kept one.
    static void PrefetchKeptPlacement(const Transform* kept, const Transform& alive) {
        const uintptr_t line =
            reinterpret_cast<uintptr_t>(&alive.parent_) - reinterpret_cast<uintptr_t>(&alive);
        PrefetchRead(static_cast<const void*>(kept), line);
    }

private:
    friend class DestroyQueue;
    friend class GameObject;
    friend class Runtime;
    friend struct TransformLayout;  // what tests read of the layout below
    void MarkWorldDirty();
    void MarkLocalChanged();
    void MarkDeepChanged(uint64_t stamp);
    void NoteTurn() const {
        if (turnWatched_) ++detail::watchedTurns;
    }
    void UpdateWorld() const;
    void AttachChild(Transform* child, int index);
    void DetachChild(Transform* child);

    // What a frame reads of every transform, in two cache lines of its own. The first holds
    // its own placement and all that marking it dirty and a walk up the parents touch, so a
    // reader of its local placement (a tween's move, a trigger placed through it) reads one
    // line; the second its children and the cached world placement.
    alignas(64) Transform* parent_ = nullptr;
    mutable uint64_t version_ = 1;
    uint64_t localVersion_ = 0;
    Vector3 localPosition_{};
    Vector3 localEuler_{};
    Vector3 localScale_{1.0f, 1.0f, 1.0f};
    mutable bool worldDirty_ = true;
    // Only while it is up to date: every node below it is dirty, so marking it stops at it.
    mutable bool allBelowDirty_ = false;
    mutable bool turnWatched_ = false;  // see WatchTurn

    alignas(64) std::vector<Transform*> children_;
    mutable Affine2 world_{};
    mutable float worldZ_ = 0.0f;
    mutable float worldRotation_ = 0.0f;
    uint64_t deepVersion_ = 0;
};

}  // namespace engine
