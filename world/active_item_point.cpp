/*
 * Picks which of a microbe's item points to use on a victim, then tells when it can hit and how to
 * steer it there. Choose scores the available points and stores the best with its target; Check
 * and GetTargetInput work from that stored pair on later calls, measuring positions afresh. Both
 * references can die in between, so each method tests them first. Points of the Point type work by
 * distance, Directional ones by angle around their item's centre.
 */
#include "world/active_item_point.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/transform.h"
#include "foundation/vector2_extensions.h"
#include "microbe/item.h"
#include "microbe/item_point.h"
#include "microbe/microbe.h"
#include "microbe/motion.h"

namespace Zorv::Microbes::Control::AI {

namespace {

using Items::ItemPoint;
using Items::ItemPointType;

engine::Vector2 PositionOf(const engine::Transform& transform) {
    return engine::Vector2(transform.position());
}

// The victim's centre when the point is nearer to it than to any of its bones, else the
// nearest bone; with the distance from the point to it.
engine::Transform* AimFor(const ItemPoint& point, const Microbe& victim, float& distance) {
    const engine::Vector3 at = point.transform().position();
    // Stays at the maximum when the victim has no motion or no bone is found; the centre is then
    // the target.
    float boneDistance = std::numeric_limits<float>::max();
    engine::Transform* bone = nullptr;
    if (const MicrobeMotion* body = victim.motion.Get()) {
        if (auto closest = body->GetClosestBone(at, boneDistance)) bone = closest->transform();
    }
    const float centreDistance =
        engine::Vector2::Distance(PositionOf(victim.transform()), engine::Vector2(at));
    if (!bone || centreDistance < boneDistance) {
        distance = centreDistance;
        return &victim.transform();
    }
    distance = boneDistance;
    return bone;
}

// Where a directional point's item sits: its aim is measured from there.
const engine::Transform* ItemCentreOf(const ItemPoint& point) {
    const Items::Item* item = point.Item();
    return item ? &item->transform() : nullptr;
}

// 1 within 45 degrees of the point's up vector, falling with the angle beyond; 0 when the
// victim is farther from the item's centre than the point is.
float DirectionalScore(const ItemPoint& point, const Microbe& victim) {
    const engine::Transform* item = ItemCentreOf(point);
    if (!item) return 0.0f;
    const engine::Vector2 centre = PositionOf(*item);
    const engine::Vector2 toVictim = PositionOf(victim.transform()) - centre;
    const float pointDistance = engine::Vector2::Distance(PositionOf(point.transform()), centre);
    // The comparison includes equality: a victim exactly as far out as the point scores 0 as well.
    if (pointDistance <= toVictim.magnitude()) return 0.0f;
    const float angle = engine::Vector2::Angle(point.transform().up(), toVictim);
    // An angle of 30 degrees gives 1, 90 gives 0.5 and 180 gives 0.25. The lower bound of 45 also
    // keeps the division away from zero.
    return 45.0f / std::max(angle, 45.0f);
}

}  // namespace

void ActiveItemPoint::Clear() {
    point.Reset();
    target.Reset();
}

void ActiveItemPoint::Choose(const Microbe& self, const Microbe& victim, float weight) {
    point.Reset();
    target.Reset();
    // Stored even when no point is found below, so the weight is always that of the latest victim.
    factor = weight;
    float best = 0.0f;
    for (const auto& attached : self.attachedItems) {
        const Items::Item* item = attached.Get();
        if (!item) continue;
        for (const auto& candidate : item->points) {
            ItemPoint* live = candidate.Get();
            if (!live || !live->IsAvailable()) continue;
            float score = 0.0f;
            engine::Transform* aim = nullptr;
            if (live->Type() == ItemPointType::Point) {
                float distance = 0.0f;
                aim = AimFor(*live, victim, distance);
                // Full score within the radius, then falling with distance: a radius of 2 gives 1
                // at distance 1 and 0.5 at distance 4.
                score = live->Radius() / std::max(distance, live->Radius());
            } else if (live->Type() == ItemPointType::Directional) {
                score = DirectionalScore(*live, victim);
                aim = &victim.transform();
            }
            // Power can outweigh position: a point of power 3 scoring 0.5 reaches 1.5 and beats
            // one of power 1 with a full score.
            score *= live->Power();
            if (score > best) {
                point = live;
                target = aim;
                best = score;
            }
        }
    }
}

bool ActiveItemPoint::Check() const {
    const ItemPoint* live = point.Get();
    const engine::Transform* aim = target.Get();
    if (!live || !aim) return false;
    bool inReach = false;
    if (live->Type() == ItemPointType::Point) {
        inReach = engine::Vector2::Distance(PositionOf(*aim), PositionOf(live->transform())) < live->Radius();
    } else if (live->Type() == ItemPointType::Directional) {
        const engine::Transform* item = ItemCentreOf(*live);
        // Only the angle counts here, not the distance, which was weighed when the point was
        // chosen.
        inReach = item && engine::Vector2::Angle(PositionOf(*aim) - PositionOf(*item),
                                                 live->transform().up()) < live->Angle();
    }
    return inReach && live->IsAvailable();
}

engine::Vector2 ActiveItemPoint::GetTargetInput(const Microbe& self, float& levelDrag) const {
    levelDrag = 0.0f;
    const engine::Vector2 facing = self.transform().right();
    const ItemPoint* live = point.Get();
    const engine::Transform* aim = target.Get();
    if (!live || !aim) return facing;
    if (live->Type() == ItemPointType::Directional) {
        const engine::Transform* item = ItemCentreOf(*live);
        if (!item) return facing;
        const engine::Vector2 up = live->transform().up();
        // The farther the point's direction is from the way self faces, the more thrust comes off:
        // 90 degrees gives 0.5.
        levelDrag = std::clamp(engine::Vector2::Angle(up, facing) / 180.0f, 0.0f, 1.0f);
        // Turns the facing by the angle that the point still lacks to the target, since the point
        // turns along with the body.
        return Vector2Extensions::Rotate(
            facing, engine::Vector2::SignedAngle(up, PositionOf(*aim) - PositionOf(*item)));
    }
    if (live->Type() != ItemPointType::Point) return facing;
    const engine::Vector2 centre = PositionOf(self.transform());
    const engine::Vector2 a = PositionOf(live->transform()) - centre;
    const engine::Vector2 b = PositionOf(*aim) - centre;
    // How much farther out the target is than the point. With the point at 2 and a radius of 1, a
    // target at 5 gives 3 and self heads for it; one at 0.5 gives -1.5 and self backs away; one at
    // 2.5 gives 0.5 and self turns instead.
    const float reach = b.magnitude() - a.magnitude();
    if (live->Radius() <= std::abs(reach)) return b.normalized() * (reach >= 0.0f ? 1.0f : -1.0f);
    // The target is as far out as the point: turn so that the point's side swings onto it.
    levelDrag = std::clamp(engine::Vector2::Angle(a, facing) / 180.0f, 0.0f, 1.0f);
    return Vector2Extensions::Rotate(facing, engine::Vector2::SignedAngle(a, b));
}

}  // namespace Zorv::Microbes::Control::AI
