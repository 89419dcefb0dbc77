#include "microbe/motion.h"

#include <cmath>
#include <limits>

#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/time/time.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "foundation/vector2_extensions.h"
#include "microbe/bone_2d.h"

using engine::Vector2;
using engine::Vector3;
using engine::Mathf::Clamp01;
using engine::Mathf::Lerp;
using engine::Mathf::LerpAngle;

namespace {

// The part of v along the direction of onto; zero when onto is (nearly) zero.
Vector2 Project(Vector2 v, Vector2 onto) {
    float sq = onto.sqrMagnitude();
    if (sq < 1e-12f) return {};
    return onto * (Vector2::Dot(v, onto) / sq);
}

}  // namespace

engine::Transform* Bone::transform() const {
    Bone2D* bone = bone2D.Get();
    return bone ? &bone->transform() : nullptr;
}

void Bone::SetLeftNeighbor(const std::shared_ptr<Bone>& bone) {
    leftNeighbor = bone;
    if (bone) bone->rightNeighbor = weak_from_this();
}

void Bone::SetRightNeighbor(const std::shared_ptr<Bone>& bone) {
    rightNeighbor = bone;
    if (bone) bone->leftNeighbor = weak_from_this();
}

void MicrobeMotion::SetMotionMode(::MotionMode mode) {
    if (mode == motionMode) return;
    motionMode = mode;
    switch (mode) {
        case ::MotionMode::Idle:
            OnIdle.Invoke();
            break;
        case ::MotionMode::Move:
            OnMove.Invoke();
            break;
        case ::MotionMode::Break:
            OnBreak.Invoke();
            break;
    }
}

void MicrobeMotion::Awake() {
    rigidbody = GetComponent<engine::Rigidbody2D>();
    InitNeightbors();
    for (const auto& bone : bones) {
        if (engine::Transform* t = bone ? bone->transform() : nullptr)
            bone->defaultBoneOffset = t->localPosition();
    }
}

void MicrobeMotion::Start() {
    sizeBeforeCollapse = transform().localScale().x;
}

void MicrobeMotion::InitNeightbors() {
    std::vector<std::shared_ptr<Bone>> sides;
    for (const auto& bone : bones) {
        if (bone && bone->boneType == BoneType::Side) sides.push_back(bone);
    }
    for (size_t i = 0; i < sides.size(); ++i) {
        sides[i]->SetLeftNeighbor(sides[i == 0 ? sides.size() - 1 : i - 1]);
    }
}

void MicrobeMotion::Move(float level) {
    Move(Vector3(transform().right()), level);
}

void MicrobeMotion::Move(Vector3 direction, float level) {
    if (disableMoving) return;
    engine::Rigidbody2D* body = rigidbody.Get();
    if (!body) return;
    float dt = engine::Time::fixedDeltaTime();

    if (level != 0.0f) {
        SetMotionMode(::MotionMode::Move);
        body->SetAngularVelocity(Lerp(body->angularVelocity(), 0.0f, dt * stabilization));
    } else {
        level = Lerp(lastLevel, 0.0f, 2.0f * dt);
        direction = lastDirection.normalized();
        SetMotionMode(level > 0.1f ? ::MotionMode::Break : ::MotionMode::Idle);
    }
    lastLevel = level;
    lastDirection = direction;

    Vector2 facing = transform().right().normalized();
    float angle = Vector2::SignedAngle(facing, Vector2(direction));
    body->Turn(LerpAngle(0.0f, angle, dt * understeer));

    Vector2 thrust = Vector2(direction.normalized()) * level;
    Vector2 force = Project(thrust, transform().right()) * (speed + stabilization);

    Vector2 velocity = body->velocity();
    float drift = Vector2::Angle(force, velocity);
    float k = Clamp01(dt * drift / 180.0f * stabilization);
    body->SetVelocity(velocity * (1.0f - k));

    body->AddForce(force);
    body->SetVelocity(Vector2::ClampMagnitude(body->velocity(), speed));
    SetBoneTempo(force);
}

namespace {
// A breathing loop's time scale is set again once it may be off by more than twice this.
constexpr float kTempoTolerance = 0.005f;
// Steps the tempos may go without a full pass, for bones posed from outside this class.
constexpr int kTempoRefreshSteps = 25;
}  // namespace

MicrobeMotion::BoneTempo* MicrobeMotion::TempoOf(size_t index, const Bone* bone, bool bonesKnown) {
    BoneTempo& tempo = boneTempo[index];
    // The bone still holds the Ref it held when the entry was made from it (an entry keeps an
    // owner only while its source names a Bone2D).
    const bool sameRef = bonesKnown && bone && tempo.owner == bone;
    // While no watched object has been freed, the Bone2D the entry was made for still lives.
    const bool nothingFreed = bonesSeenAt == engine::Object::WatchedFrees();
    if (sameRef && nothingFreed) return &tempo;
    // Nor has it died while none of the frees since was that Bone2D: in a crowd something is
    // freed somewhere in most frames.
    BoneSource& source = boneSources[index];
    const bool seenAlive =
        nothingFreed || (source.bone && !engine::Object::MayBeFreedSince(source.life, bonesSeenAt));
    if (sameRef && seenAlive) return &tempo;
    if (bone && source.bone && seenAlive && source.bone == bone->bone2D.Identity()) {
        tempo.owner = bone;
        tempo.sameLoop = bone->tween == tempo.tween;
        return &tempo;
    }
    const Bone2D* live = bone ? bone->bone2D.Get() : nullptr;
    if (!live) {
        source.bone = nullptr;  // not to be taken for alive once the count stands still again
        tempo.owner = nullptr;
        return nullptr;
    }
    // A Ref never names another object once its own is gone: alive, it is the same Bone2D,
    // on the same transform, as the entry read.
    if (sameRef) return &tempo;
    if (source.bone != live) {
        tempo = {};
        source = {};
        source.bone = live;
        source.life = live->life().get();
        live->Watch();
    }
    // A live bone's object and its transform live too; read again, and posed again, since
    // another bone (whose turns were not watched yet) may have been made where a freed one was.
    source.transform = &live->transform();
    source.transform->WatchTurn();
    tempo.posed = false;
    tempo.owner = bone;
    tempo.sameLoop = bone->tween == tempo.tween;
    return &tempo;
}

void MicrobeMotion::SetBoneTempo(Vector2 force) {
    // A body that may not move at all has no thrust share to breathe faster by.
    float thrustShare = speed > 0.0f ? force.magnitude() / speed : 0.0f;
    // A bone's right axis in the body's own axes is its local turn: the thrust is brought
    // into them once, so no bone's world placement is worked out for it.
    const Vector2 thrust = force.sqrMagnitude() < 1e-12f ? Vector2{} : force.normalized();
    const engine::Transform& body = transform();
    const Vector2 thrustHere = Vector2Extensions::Rotate(thrust, -body.rotation());
    // A bone's tempo moves by at most the share's change plus the share times the thrust's
    // turn: while that stays small, and nothing here re-posed a bone or restarted a loop,
    // every tempo is as good as it was.
    const float drift =
        std::fabs(thrustShare - tempoShare) + thrustShare * (thrustHere - tempoThrust).magnitude();
    if (!tempoDirty && tempoAge < kTempoRefreshSteps && drift <= kTempoTolerance &&
        boneTempo.size() == bones.size()) {
        ++tempoAge;
        return;
    }
    tempoDirty = false;
    tempoAge = 0;
    tempoShare = thrustShare;
    tempoThrust = thrustHere;
    boneTempo.resize(bones.size());
    boneSources.resize(bones.size());
    // While no watched transform has turned or moved to another parent, what a posed entry
    // read of its bone's parent and local turn still holds.
    const bool turnsSeen = turnsSeenAt == engine::Transform::WatchedTurns();
    const bool bonesKnown = rebindsSeenAt == Bone::Rebinds();
    for (size_t i = 0; i < bones.size(); ++i) {
        Bone* bone = bones[i].get();
        BoneTempo* entry = TempoOf(i, bone, bonesKnown);
        if (!entry) continue;
        BoneTempo& tempo = *entry;
        BoneSource& source = boneSources[i];
        if (!turnsSeen || !tempo.posed || !tempo.underBody) {
            const engine::Transform& t = *source.transform;
            tempo.posed = true;
            tempo.underBody = t.parent() == &body;
            if (tempo.underBody && t.localRotation() != source.degrees) {
                source.degrees = t.localRotation();
                const float r = source.degrees * engine::Mathf::Deg2Rad;
                tempo.axis = {std::cos(r), std::sin(r)};
            }
        }
        // Off the body, a bone's axis turns with whatever lies between: its world axis is read.
        const float along = tempo.underBody ? std::fabs(Vector2::Dot(tempo.axis, thrustHere))
                                            : Project(source.transform->right(), force).magnitude();
        const float scale = 1.0f + thrustShare * (1.0f - along);
        // The loop already runs at about this tempo: asking the tweens again changes nothing.
        if (tempo.sameLoop && std::fabs(scale - tempo.timeScale) <= kTempoTolerance) continue;
        // The bone's own handle, which the entry holds already when it is the same loop.
        engine::Tween loop = tempo.sameLoop ? tempo.tween : static_cast<const engine::Tween&>(bone->tween);
        if (!loop.IsActive()) continue;
        loop.SetTimeScale(scale);
        tempo.tween = loop;
        tempo.timeScale = scale;
        tempo.sameLoop = true;
    }
    // Nothing in the pass frees objects or turns bones: every entry left with a bone was seen
    // alive now, and every posed one as its transform stands.
    bonesSeenAt = engine::Object::WatchedFrees();
    turnsSeenAt = engine::Transform::WatchedTurns();
    rebindsSeenAt = Bone::Rebinds();
}

void MicrobeMotion::FixedUpdate() {
    if (motionMode == ::MotionMode::Move) return;
    if (engine::Rigidbody2D* body = rigidbody.Get())
        body->AddForce(body->velocity() * -stabilization.Value());
}

void MicrobeMotion::Jerk(float power) {
    SetLastLevel(power);
    Move(power);
    OnJerk.Invoke();
}

std::shared_ptr<Bone> MicrobeMotion::GetClosestBone(Vector3 position, float& distance) const {
    std::shared_ptr<Bone> closest;
    distance = std::numeric_limits<float>::max();
    for (const auto& bone : bones) {
        engine::Transform* t = bone ? bone->transform() : nullptr;
        if (!t) continue;
        float d = Vector2::Distance(Vector2(t->position()), Vector2(position));
        if (d < distance) {
            distance = d;
            closest = bone;
        }
    }
    return closest;
}

void MicrobeMotion::Init(std::span<const BonePose> bonePoses) {
    tempoDirty = true;
    size_t i = 0;
    for (const auto& bone : bones) {
        if (i >= bonePoses.size()) break;
        if (engine::Transform* t = bone ? bone->transform() : nullptr) {
            t->SetLocalPosition(bonePoses[i].offset);
            if (bone->boneType == BoneType::Side) t->SetLocalEulerAngles(bonePoses[i].rotation.eulerAngles());
        }
        ++i;
    }
    for (const auto& bone : bones) {
        engine::Transform* t = bone ? bone->transform() : nullptr;
        if (!t) continue;
        bone->boneOffset = t->localPosition();
        if (bone->boneType == BoneType::Side) AnimateBone(*bone, 0.0f);
    }
}

void MicrobeMotion::AnimateBone(Bone& bone, float delay) {
    if (muteBones) return;
    tempoDirty = true;
    engine::Transform* t = bone.transform();
    if (!t) return;
    // A second loop on the same bone would add its swing to the first one's.
    bone.tween.Kill();
    bone.tween = engine::DOBlendableLocalMoveBy(*t, t->localPosition() * -0.1f, 1.0f)
                     .SetEase(engine::Ease::InOutSine)
                     .SetLoops(-1, engine::LoopType::Yoyo)
                     .SetDelay(engine::Random::Range(0.0f, 1.0f) + delay);
}

void MicrobeMotion::ResetToDefaults() {
    tempoDirty = true;
    for (const auto& bone : bones) {
        engine::Transform* t = bone ? bone->transform() : nullptr;
        if (!t) continue;
        t->SetLocalPosition(bone->defaultBoneOffset);
        bone->boneOffset = bone->defaultBoneOffset;
        if (bone->boneType != BoneType::Side) continue;
        // The right axis points at the body's centre.
        t->SetRight(Vector2(transform().TransformDirection(-t->localPosition())));
        Vector3 euler = t->eulerAngles();
        if (engine::Quaternion::Euler(euler).y != 0.0f) {
            Vector3 local = t->localEulerAngles();
            local.x -= euler.y;
            t->SetLocalEulerAngles(local);
        }
    }
}

void MicrobeMotion::Budge(float time) {
    if (scaleTween.IsActive()) return;
    Vector3 s = transform().localScale();
    float step = time / 3.0f;
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    sequence
        .Append(engine::DOScale(transform(), {1.1f * s.x, 0.9f * s.y, 1.0f}, step)
                    .SetEase(engine::Ease::InOutQuad))
        .Append(engine::DOScale(transform(), {0.9f * s.x, 1.1f * s.y, 1.0f}, step)
                    .SetEase(engine::Ease::InOutQuad))
        .Append(engine::DOScale(transform(), s, step).SetEase(engine::Ease::InOutQuad));
    scaleTween = sequence;
}

void MicrobeMotion::Collapse(float time) {
    collapsed = true;
    scaleTween.Kill();
    Vector3 s = transform().localScale();
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    sequence.Append(engine::DOScale(transform(), s * 1.1f, 0.15f * time).SetEase(engine::Ease::InOutSine))
        .Append(engine::DOScale(transform(), Vector3::zero(), 0.85f * time).SetEase(engine::Ease::InOutSine));
    scaleTween = sequence;
}

void MicrobeMotion::UnCollapse(float delay) {
    if (!collapsed) return;
    collapsed = false;
    // The collapse may still be shrinking the body; it must not fight the regrowth.
    scaleTween.Kill();
    scaleTween = engine::DOScale(transform(), sizeBeforeCollapse, 1.0f)
                     .SetEase(engine::Ease::InOutSine)
                     .SetDelay(delay);
}

void MicrobeMotion::PunchBones() {
    if (muteBones) return;
    for (const auto& bone : bones) {
        if (bone) StartCoroutine(PunchBone(bone));
    }
}

engine::Routine MicrobeMotion::PunchBone(std::shared_ptr<Bone> bone) {
    co_await engine::WaitForSeconds(engine::Random::Range(0.0f, 1.0f));
    engine::Transform* t = bone->transform();
    if (!t) co_return;
    bone->tween.Kill();
    bone->tween = engine::DOLocalMove(*t, t->localPosition() * 0.5f, 1.0f).SetRelative();
    tempoDirty = true;
    co_await engine::WaitForSeconds(1.0f);
    if (!(t = bone->transform())) co_return;
    bone->tween = engine::DOLocalMove(*t, bone->boneOffset, 1.0f);
    tempoDirty = true;
    co_await engine::WaitForSeconds(1.0f);
    AnimateBone(*bone, 0.0f);
}
