#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Animations {

// Moves a target along the children named MP1, MP2 … in that order, for ever: round and
// round, or back and forth with yoyo. A first pass may start part-way along, at point
// startFrom, before the full loop begins.
class MovingPath : public engine::Component {
public:
    float completeTime = 5.0f;  // seconds for the whole path
    int startFrom = 0;
    int startFromCompleteTime = 0;  // whole seconds for the first pass from startFrom
    bool yoyo = false;
    engine::Ref<engine::GameObject> target;
    bool skipInitialPosition = true;  // put the target on the first point before moving
    engine::Ease defaultEase = engine::Ease::Linear;

    void StartMoving();
    const std::vector<engine::Vector3>& Positions() const { return positions; }

    void Start() override;

    // The 1-based place a point's name asks for ("MP3" is 3); 0 when the name gives none.
    static int PointNumber(std::string_view name);

private:
    void CollectPoints();
    void MoveFromStart();
    void Place(engine::Transform& moved, engine::Vector3 position) const;

    std::vector<engine::Ref<engine::Transform>> points;
    std::vector<engine::Vector3> positions;
    engine::Tween tween;
};

}  // namespace Animations
