#include "microbe/polygon_collider_by_points.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/polygon_collider2d.h"
#include "microbe/bone_2d.h"
#include "microbe/motion.h"

namespace {

constexpr size_t kFewestPoints = 3;

// The turn at `at` ranked without a square root: c |c|, c the cosine of the angle between the
// edges into and out of it, grows as the turn shrinks. A point on top of a neighbour ranks as
// a turn of 0.
float TurnRank(engine::Vector2 before, engine::Vector2 at, engine::Vector2 after) {
    const engine::Vector2 in = at - before;
    const engine::Vector2 out = after - at;
    const float product = in.sqrMagnitude() * out.sqrMagnitude();
    if (product < 1e-15f) return 1.0f;
    const float dot = engine::Vector2::Dot(in, out);
    return engine::Mathf::Clamp(dot * std::fabs(dot) / product, -1.0f, 1.0f);
}

float Degrees(float rank) {
    const float cosine = std::copysign(std::sqrt(std::fabs(rank)), rank);
    return std::acos(cosine) * engine::Mathf::Rad2Deg;
}

// value holds the turn's rank while the ring is reduced.
void UpdateTurn(std::vector<Vector2Float>& ring, size_t i) {
    const size_t n = ring.size();
    const size_t before = i == 0 ? n - 1 : i - 1;
    const size_t after = i + 1 == n ? 0 : i + 1;
    ring[i].value = TurnRank(ring[before].vec, ring[i].vec, ring[after].vec);
}

// Drops the straightest point while it turns by less than the threshold. Only a removed
// point's neighbours change their turns, so only theirs are worked out again.
void Reduce(std::vector<Vector2Float>& ring, float threshold) {
    if (ring.size() <= kFewestPoints) return;
    for (size_t i = 0; i < ring.size(); ++i) UpdateTurn(ring, i);
    while (ring.size() > kFewestPoints) {
        size_t straightest = 0;
        for (size_t i = 1; i < ring.size(); ++i) {
            if (ring[i].value > ring[straightest].value) straightest = i;
        }
        if (!(Degrees(ring[straightest].value) < threshold)) return;
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(straightest));
        const size_t n = ring.size();
        UpdateTurn(ring, straightest == 0 ? n - 1 : straightest - 1);
        UpdateTurn(ring, straightest == n ? 0 : straightest);
    }
}

}  // namespace

const std::vector<engine::Vector2>& PolygonColliderByPoints::GetPoints() {
    ring.clear();
    axes.resize(pointsObjects.size());
    for (size_t i = 0; i < pointsObjects.size(); ++i) {
        const engine::Transform* point = pointsObjects[i].Get();
        if (!point) continue;
        // Its right axis in its parent's space is its local rotation's; bones rarely turn.
        Axis& axis = axes[i];
        const float rotation = point->localRotation();
        if (!axis.known || axis.rotation != rotation) {
            const float r = rotation * engine::Mathf::Deg2Rad;
            axis = {rotation, {std::cos(r), std::sin(r)}, true};
        }
        ring.push_back({engine::Vector2(point->localPosition()) - axis.right * radiusOffset, 0.0f});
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
