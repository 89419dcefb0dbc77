/*
 * Moves a relative joint's linear offset one axis at a time and plays a punch on Y, out to a
 * target and back. Start records the rest position in startY, which Punch uses as both beginning
 * and end. Tweens carry the motion, while Invoke calls timed to match them raise the events.
 */
#include "microbe/relative_joint_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/method_table.h"
#include "engine/physics/relative_joint2d.h"
#include "engine/tween/tweens.h"

engine::RelativeJoint2D* RelativeJointController::Joint() {
    if (!relativeJoint) relativeJoint = GetComponent<engine::RelativeJoint2D>();
    return relativeJoint.Get();
}

float RelativeJointController::X() const {
    const engine::RelativeJoint2D* joint = relativeJoint.Get();
    return joint ? joint->linearOffset().x : 0.0f;
}

void RelativeJointController::SetX(float value) {
    if (engine::RelativeJoint2D* joint = Joint()) joint->SetLinearOffset({value, joint->linearOffset().y});
}

float RelativeJointController::Y() const {
    const engine::RelativeJoint2D* joint = relativeJoint.Get();
    return joint ? joint->linearOffset().y : 0.0f;
}

void RelativeJointController::SetY(float value) {
    if (engine::RelativeJoint2D* joint = Joint()) joint->SetLinearOffset({joint->linearOffset().x, value});
}

void RelativeJointController::Start() {
    // Y reads only the cached reference and gives 0 without it, so the joint is looked up first.
    Joint();
    startY = Y();
}

void RelativeJointController::Punch(float y) {
    if (!Joint()) return;
    // A strike still under way gives way to the new one.
    engine::Tweens::Kill(*this);
    auto get = [this] { return Y(); };
    auto set = [this](float value) { SetY(value); };
    engine::Tweens::FromTo(*this, get, set, startY, y, punchTime);
    // With punchTime 0.1 and comebackTime 0.3, the return runs from 0.1 s to 0.4 s.
    engine::Tweens::FromTo(*this, get, set, y, startY, comebackTime).SetDelay(punchTime);
    OnPunchStart.Invoke();
    // Drops calls left from an interrupted punch, which would otherwise fire in the middle of this
    // one.
    CancelInvoke("PunchPreFinishEvent");
    CancelInvoke("PunchFinishEvent");
    Invoke("PunchPreFinishEvent", punchTime);
    Invoke("PunchFinishEvent", punchTime + comebackTime);
}

const engine::MethodTable* RelativeJointController::Methods() const {
    // The strings must match those given to Invoke and CancelInvoke.
    static const engine::MethodTable table = engine::MethodTable::Of<RelativeJointController>({
        {"PunchStartEvent", &RelativeJointController::PunchStartEvent},
        {"PunchPreFinishEvent", &RelativeJointController::PunchPreFinishEvent},
        {"PunchFinishEvent", &RelativeJointController::PunchFinishEvent},
    });
    return &table;
}
