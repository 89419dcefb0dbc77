#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/time/routine.h"
#include "engine/tween/tween.h"
#include "foundation/advanced_parameter.h"

namespace engine {
class Material;
class Rigidbody2D;
class SkinnedMeshRenderer;
class TargetJoint2D;
class Transform;
}  // namespace engine

class Bone2D;

enum class BoneType { Side = 0, Root = 1 };

enum class MotionMode { Idle = 0, Move = 1, Break = 2 };

namespace detail {
inline uint64_t boneRebinds = 0;  // see Bone::Rebinds
}  // namespace detail

// A field of a Bone that the tempo pass keeps a copy of: every one made or assigned counts
// in Bone::Rebinds(), so that the pass can tell from one count that no bone's field changed
// (nor a new bone came where one was).
template <typename T>
class BoneField : public T {
public:
    BoneField() { ++detail::boneRebinds; }
    BoneField(const BoneField& other) : T(other) { ++detail::boneRebinds; }
    BoneField& operator=(const T& value) {
        T::operator=(value);
        ++detail::boneRebinds;
        return *this;
    }
    BoneField& operator=(const BoneField& value) { return *this = static_cast<const T&>(value); }
};

// One skeletal bone of a soft body. Bones are shared so that the ring links and whoever
// holds a bone never outlive it; the links themselves are weak.
// Aligned so that what the tempo pass reads of each bone every step, its Bone2D and its
// tween, shares one cache line with the shared-from-this link.
class alignas(64) Bone : public std::enable_shared_from_this<Bone> {
public:
    BoneField<engine::Ref<Bone2D>> bone2D;
    BoneField<engine::Tween> tween;  // the breathing loop or a punch step
    BoneType boneType = BoneType::Side;
    engine::Vector3 boneOffset;         // rest position, local to the body
    engine::Vector3 defaultBoneOffset;  // local position as the body was created
    engine::Ref<engine::TargetJoint2D> targetJoint;
    engine::Ref<engine::Rigidbody2D> rigidbody;
    float cachedDistance = 0.0f;

    // The bone's transform, or null once its object is gone.
    engine::Transform* transform() const;
    // How many times any bone was given a Bone2D or a tween.
    static uint64_t Rebinds() { return detail::boneRebinds; }

    std::shared_ptr<Bone> LeftNeighbor() const { return leftNeighbor.lock(); }
    std::shared_ptr<Bone> RightNeighbor() const { return rightNeighbor.lock(); }
    // Each also sets the reverse link on the other bone.
    void SetLeftNeighbor(const std::shared_ptr<Bone>& bone);
    void SetRightNeighbor(const std::shared_ptr<Bone>& bone);

private:
    std::weak_ptr<Bone> leftNeighbor;
    std::weak_ptr<Bone> rightNeighbor;
};

// A bone's pose in its body as a skin's shape stores it: its local position, and for a
// side bone its local rotation.
struct BonePose {
    engine::Vector3 offset;
    engine::Quaternion rotation;
};

// A bone and its distance to something, for sorting bones by nearness.
struct BoneDistance {
    std::shared_ptr<Bone> bone;
    float distance = 0.0f;
};

// Moves a soft body: one rigid body drawn through a root bone and a closed ring of side
// bones. Controllers call Move every fixed step.
class MicrobeMotion : public engine::Component {
    // What the tempo of bone index was set to and worked out from, kept between steps: what
    // every full pass reads of a bone, 40 bytes.
    struct BoneTempo {
        const Bone* owner = nullptr;  // the bone this entry last read; none without a live Bone2D
        engine::Vector2 axis;         // the bone's right axis in the body's
        engine::Tween tween;          // the loop timeScale was set on
        float timeScale = std::numeric_limits<float>::quiet_NaN();
        bool posed = false;      // its source's parent and degrees were read from the transform
        bool underBody = false;  // its parent, as read, is the body
        bool sameLoop = false;   // owner's tween, as read, is tween
    };
    static_assert(sizeof(BoneTempo) == 40, "eight entries share five cache lines");
    // What an entry was read from, looked at again only once a bone may have changed.
    struct BoneSource {
        const Bone2D* bone = nullptr;                // watched, so its free is counted
        const engine::detail::Life* life = nullptr;  // bone's liveness block, to find it among frees
        engine::Transform* transform = nullptr;      // bone's, alive while bone is; its turn is watched
        float degrees = std::numeric_limits<float>::quiet_NaN();  // the local turn axis is for
    };

    // What every step reads of the motion comes first, in as few lines as it fits.
    engine::Ref<engine::Rigidbody2D> rigidbody;
    ::MotionMode motionMode = ::MotionMode::Idle;  // changed through SetMotionMode only
    float lastLevel = 0.0f;
    std::vector<BoneTempo> boneTempo;  // one per bone, beside boneSources
    // The thrust in the body's axes and its share that the tempos were last worked out for.
    engine::Vector2 tempoThrust;
    float tempoShare = 0.0f;
    int tempoAge = 0;        // steps since
    bool tempoDirty = true;  // a bone re-posed or a loop restarted since
    // engine::Object::WatchedFrees() when every entry's bone was last seen alive.
    uint64_t bonesSeenAt = std::numeric_limits<uint64_t>::max();
    // engine::Transform::WatchedTurns() when every posed entry last read its transform.
    uint64_t turnsSeenAt = std::numeric_limits<uint64_t>::max();
    // Bone::Rebinds() when every entry last read its bone.
    uint64_t rebindsSeenAt = std::numeric_limits<uint64_t>::max();

public:
    // The root bone and the side bones; the side bones' order is the ring's order.
    std::vector<std::shared_ptr<Bone>> bones;
    engine::Vector3 lastDirection;
    bool disableMoving = false;
    AdvancedParameter speed{5.0f};
    AdvancedParameter understeer{5.0f};
    AdvancedParameter stabilization{5.0f};
    engine::Ref<engine::Transform> motionRoot;
    float maxSidePointTargetingFreq = 1.0f;
    float minSidePointTargetingFreq = 0.5f;
    engine::Ref<engine::SkinnedMeshRenderer> meshRenderer;
    std::shared_ptr<engine::Material> material;

    engine::Event<> OnIdle;
    engine::Event<> OnMove;
    engine::Event<> OnBreak;
    engine::Event<> OnJerk;

    bool muteBones = false;  // no breathing or punch tweens
    bool debugVel = false;
    bool inMoving = false;

    float LastLevel() const { return lastLevel; }
    void SetLastLevel(float level) { lastLevel = level; }
    ::MotionMode MotionMode() const { return motionMode; }
    // Raises OnIdle, OnMove or OnBreak when the mode changes.
    void SetMotionMode(::MotionMode mode);
    bool DisableMoving() const { return disableMoving; }
    void SetDisableMoving(bool value) { disableMoving = value; }

    // One fixed step of steering and thrust; level in 0..1, 0 to coast.
    void Move(engine::Vector3 direction, float level);
    // Along the current facing.
    void Move(float level);
    void Jerk(float power);
    // The bone nearest to the point in x and y (the earlier one on a tie); none and the
    // largest float as distance when there are no bones.
    std::shared_ptr<Bone> GetClosestBone(engine::Vector3 position, float& distance) const;

    // Poses the bones from a shape (in list order, as far as it reaches) and starts breathing.
    void Init(std::span<const BonePose> bonePoses);
    void ResetToDefaults();
    void InitNeightbors();
    void AnimateBone(Bone& bone, float delay);

    void Budge(float time);
    void Collapse(float time);
    void UnCollapse(float delay);
    void PunchBones();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    engine::Routine PunchBone(std::shared_ptr<Bone> bone);
    void SetBoneTempo(engine::Vector2 force);
    // The entry of bones[index] (boneTempo has one per bone), or null without a live Bone2D.
    // While no bone was rebound since the last full pass (bonesKnown), an entry that last
    // read this very bone is taken as it stands, without reading the bone.
    BoneTempo* TempoOf(size_t index, const Bone* bone, bool bonesKnown);

    engine::Tween scaleTween;  // the running squash or collapse
    bool collapsed = false;
    float sizeBeforeCollapse = 0.0f;
    std::vector<BoneSource> boneSources;
};
