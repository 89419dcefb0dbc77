/*
 * Lets a mouth trigger take food and animates the body around it. `OnTriggerEnter2D` filters what
 * it touches, activates the food for the eater and passes it to `Swallow`. There the food joins
 * the space of the bones, the nearest side bones bend toward it and return, and the food is drawn
 * to the centre as they go back. `OnCatch` is raised last, even when there is no body to animate.
 */
#include "microbe/catch.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider2d.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "microbe/food.h"
#include "microbe/microbe.h"
#include "microbe/motion.h"

namespace {

constexpr float kNoLength = 1e-6f;

// v projected onto the direction of onto, at most maxLength long; zero when onto has no length.
engine::Vector3 ProjectClamped(engine::Vector3 v, engine::Vector3 onto, float maxLength) {
    // This is the squared length, so `kNoLength` rules out vectors shorter than 0.001 and keeps
    // the division below away from zero.
    const float along = onto.sqrMagnitude();
    if (along < kNoLength) return {};
    // For v (3, 4) and onto (2, 0) the factor is 6 / 4 = 1.5, giving (3, 0); a `maxLength` of 2
    // then shortens it to (2, 0).
    engine::Vector3 projected = onto * (engine::Vector3::Dot(v, onto) / along);
    const float length = projected.magnitude();
    if (length > maxLength) projected = projected * (maxLength / length);
    return projected;
}

// The transform the bones live in: the first bone's parent, or the body itself.
engine::Transform& SkeletonSpace(MicrobeMotion& body) {
    const Bone* first = body.bones.empty() ? nullptr : body.bones.front().get();
    engine::Transform* t = first ? first->transform() : nullptr;
    return t && t->parent() ? *t->parent() : body.transform();
}

}  // namespace

int Catch::BoneDistanceComparison(const BoneDistance& first, const BoneDistance& second) {
    if (first.distance > second.distance) return 1;
    return first.distance < second.distance ? -1 : 0;
}

bool Catch::Ignores(const Food& food) const {
    return std::any_of(food.FoodTags().begin(), food.FoodTags().end(), [this](const std::string& tag) {
        return std::find(ignoreTags.begin(), ignoreTags.end(), tag) != ignoreTags.end();
    });
}

void Catch::OnTriggerEnter2D(engine::Collider2D& other) {
    if (disable || !other.CompareTag("Food")) return;
    Food* food = other.gameObject().GetComponent<Food>();
    // A food already eaten, by another mouth in the same step too, stays with its eater.
    if (!food || food->Activated() || Ignores(*food)) return;
    Zorv::Microbes::Microbe* eater = microbe.Get();
    // Checked before `Activate`, so food touched without an eater stays uneaten.
    if (!eater) return;
    food->Activate(eater);
    Swallow(*food, motion.Get());
    OnCatch.Invoke();
}

void Catch::Swallow(Food& food, MicrobeMotion* body) {
    if (!body) return;
    engine::Transform& eaten = food.transform();
    // Keeps the world position, so the food doesn't jump. Its local position, read next, is then
    // comparable with those of the bones.
    eaten.SetParent(&SkeletonSpace(*body), true);
    const engine::Vector3 at = eaten.localPosition();

    std::vector<BoneDistance> sides;
    for (const auto& bone : body->bones) {
        engine::Transform* t = bone ? bone->transform() : nullptr;
        if (t && bone->boneType == BoneType::Side)
            sides.push_back({bone, (t->localPosition() - at).magnitude()});
    }
    // Equal distances keep the ring's order.
    std::stable_sort(sides.begin(), sides.end(), [](const BoneDistance& a, const BoneDistance& b) {
        return BoneDistanceComparison(a, b) < 0;
    });
    // A negative count would turn into a huge `size_t`, so it is raised to 0 first; asking for
    // more bones than there are keeps them all.
    sides.resize(std::min(sides.size(), static_cast<size_t>(std::max(numberOfNearestBones, 0))));

    engine::Vector3 meanOffset;
    // The mean of the vectors from the kept bones to the food is the one direction they all bend
    // along.
    for (const BoneDistance& kept : sides) meanOffset += at - kept.bone->transform()->localPosition();
    if (!sides.empty()) meanOffset = meanOffset / static_cast<float>(sides.size());
    // After the sort the front bone is the nearest, and its distance caps how far any bone moves.
    const float reach = sides.empty() ? 0.0f : sides.front().distance;

    for (const BoneDistance& kept : sides) {
        engine::Transform& t = *kept.bone->transform();
        // Ends the tweens of an earlier catch before `from` is read, so the bone bends on from
        // where it is now.
        engine::Tweens::Kill(t);
        const engine::Vector3 from = t.localPosition();
        // Offsets (1, 0) and (0, 1) have the mean (0.5, 0.5). With a reach of 1, the first bone's
        // offset projects to (0.5, 0.5), about 0.71 long, so it is not shortened.
        engine::DOLocalMove(t, from + ProjectClamped(at - from, meanOffset, reach), catchTime)
            .SetEase(engine::Ease::InOutSine);
        // Returns to `boneOffset` rather than `from`, which may be a bent position left by an
        // earlier catch. The delay lets the bend finish first.
        engine::DOLocalMove(t, kept.bone->boneOffset, catchBack)
            .SetDelay(catchTime)
            .SetEase(engine::Ease::InOutSine);
        body->AnimateBone(*kept.bone, catchTime);
    }
    // A throw still under way would fight the pull.
    engine::Tweens::Kill(eaten);
    // The food waits while the bones bend, then moves to the origin of its new parent in the time
    // they take to return.
    engine::DOLocalMove(eaten, engine::Vector3::zero(), catchBack)
        .SetDelay(catchTime)
        .SetEase(engine::Ease::InOutSine);
}
