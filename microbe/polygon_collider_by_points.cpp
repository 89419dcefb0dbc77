#include "microbe/polygon_collider_by_points.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/polygon_collider2d.h"
#include "microbe/bone_2d.h"
#include "microbe/motion.h"

namespace {

constexpr size_t kFewestPoints = 3;

// The unsigned angle, in degrees, between the edges into and out of at.
float TurnAngle(engine::Vector2 before, engine::Vector2 at, engine::Vector2 after) {
    const engine::Vector2 in = at - before;
    const engine::Vector2 out = after - at;
    const float product = in.sqrMagnitude() * out.sqrMagnitude();
    if (product < 1e-15f) return 0.0f;
    const float cosine = engine::Vector2::Dot(in, out) / std::sqrt(product);
    return std::acos(engine::Mathf::Clamp(cosine, -1.0f, 1.0f)) * engine::Mathf::Rad2Deg;
}

void UpdateAngle(std::vector<Vector2Float>& ring, size_t i) {
    const size_t n = ring.size();
    ring[i].value = TurnAngle(ring[(i + n - 1) % n].vec, ring[i].vec, ring[(i + 1) % n].vec);
}

// Drops the straightest point while it turns by less than the threshold. Only a removed
// point's neighbours change their angles, so only theirs are worked out again.
void Reduce(std::vector<Vector2Float>& ring, float threshold) {
    if (ring.size() <= kFewestPoints) return;
    for (size_t i = 0; i < ring.size(); ++i) UpdateAngle(ring, i);
    while (ring.size() > kFewestPoints) {
        size_t straightest = 0;
        for (size_t i = 1; i < ring.size(); ++i) {
            if (ring[i].value < ring[straightest].value) straightest = i;
        }
        if (!(ring[straightest].value < threshold)) return;
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(straightest));
        const size_t n = ring.size();
        UpdateAngle(ring, (straightest + n - 1) % n);
        UpdateAngle(ring, straightest % n);
    }
}

}  // namespace

const std::vector<engine::Vector2>& PolygonColliderByPoints::GetPoints() {
    ring.clear();
    for (const auto& object : pointsObjects) {
        const engine::Transform* point = object.Get();
        if (!point) continue;
        const engine::Vector2 right = point->right();
        const engine::Transform* parent = point->parent();
        const engine::Vector2 local =
            parent ? engine::Vector2(parent->InverseTransformDirection(right)) : right;
        const engine::Vector2 axis = local.normalized();
        ring.push_back({engine::Vector2(point->localPosition()) - axis * radiusOffset, 0.0f});
    }
    Reduce(ring, optimizeAngle);
    points.clear();
    for (const Vector2Float& point : ring) points.push_back(point.vec);
    return points;
}

void PolygonColliderByPoints::Start() {
    if (const MicrobeMotion* motion = usedJellyMotionSides.Get()) {
        pointsObjects.clear();
        for (const auto& bone : motion->bones) {
            if (!bone || bone->boneType != BoneType::Side) continue;
            if (engine::Transform* at = bone->transform()) pointsObjects.emplace_back(at);
        }
    }
    collider = GetComponent<engine::PolygonCollider2D>();
    if (engine::PolygonCollider2D* polygon = collider.Get()) polygon->SetPathCount(1);
}

void PolygonColliderByPoints::Update() {
    if (engine::PolygonCollider2D* polygon = collider.Get()) {
        // An outline the collider refuses leaves it with the shape it had.
        if (GetPoints() != polygon->GetPath(0)) polygon->SetPath(0, points);
    }
    SetEnabled(!disable);
}
