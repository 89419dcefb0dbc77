#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class RelativeJoint2D;
}

// Makes a punching item strike: the relative joint's y offset goes out to a point and comes
// back, with a signal at the start, when the strike turns back and when it is home again.
class RelativeJointController : public engine::Component {
public:
    engine::Ref<engine::RelativeJoint2D> relativeJoint;  // the one on this object when not set
    float punchTime = 0.5f;
    float comebackTime = 3.0f;
    float startY = 0.0f;  // taken on the first frame
    engine::Event<> OnPunchStart;
    engine::Event<> OnPunchPreFinish;
    engine::Event<> OnPunchFinish;

    // The joint's linear offset; setting one keeps the other.
    float X() const;
    void SetX(float value);
    float Y() const;
    void SetY(float value);

    // One strike out to y and back to startY.
    void Punch(float y);
    void PunchStartEvent() { OnPunchStart.Invoke(); }
    void PunchPreFinishEvent() { OnPunchPreFinish.Invoke(); }
    void PunchFinishEvent() { OnPunchFinish.Invoke(); }

    void Start() override;
    const engine::MethodTable* Methods() const override;

private:
    engine::RelativeJoint2D* Joint();
};
