/*
 * Slides a virus to a spot just beyond the body bone nearest to it.
 */
#include "world/move_virus_to_bone.h"

#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "microbe/motion.h"
#include "world/virus.h"

namespace Zorv::Mechanics::VirusCarrier {

void MoveVirusToBone::Awake() {
    microbe = GetComponent<::MicrobeMotion>();
}

void MoveVirusToBone::MoveVirus(Virus* virus) {
    const ::MicrobeMotion* body = microbe.Get();
    if (!virus || !body) return;
    engine::Transform& moving = virus->SelfTransform();
    // Ended first, so the position read below is not one an older tween is still changing.
    engine::Tweens::Kill(moving, true);
    float distance = 0.0f;
    const std::shared_ptr<Bone> bone = body->GetClosestBone(moving.position(), distance);
    if (!bone) return;
    // The target is in the space of the virus's parent; an offset 2 long gives a point 2.5 out.
    engine::DOLocalMove(moving, bone->boneOffset * kOutside, kMoveTime);
}

}  // namespace Zorv::Mechanics::VirusCarrier
