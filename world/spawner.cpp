/*
 * Hands out objects, from the pool first and by instantiating second, and can fit an object to the
 * placement of the original template. SpawnAndReturn does the choosing and raises OnSpawn once per
 * object; the Follow methods take the object that signal carries and ignore null.
 */
#include "world/spawner.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "world/pool.h"

namespace Zorv::Mechanics::Spawn {

engine::GameObject* Spawner::SpawnAndReturn(const engine::Template& source) {
    engine::GameObject* object = nullptr;
    if (Pools::Pool* free = pool.Get()) {
        if (Pools::PoolObject* pooled = free->GetRandom()) object = &pooled->gameObject();
    }
    // Reached with no object when there is no pool or the pool gave none; an invalid template then
    // yields null and no signal.
    if (!object && !onlyPoolSpawn && source.valid()) {
        object = &engine::Instantiate(source, parent.Get());
        object->SetActive(true);
    }
    if (object) OnSpawn.Invoke(object);
    return object;
}

void Spawner::FollowOriginalWorldPosition(engine::GameObject* object) const {
    if (object) object->transform().SetPosition(original.pose().position);
}

void Spawner::FollowOriginalWorldRotation(engine::GameObject* object) const {
    if (object) object->transform().SetEulerAngles(original.pose().eulerAngles);
}

void Spawner::FollowOriginalWorldScale(engine::GameObject* object) const {
    if (object) object->transform().SetLocalScale(OriginalWorldScale());
}

void Spawner::FollowOriginalWorldSize(engine::GameObject* object) const {
    if (!object) return;
    engine::Transform& t = object->transform();
    // Keeps the object's proportions and replaces only the length: a local scale of (3, 4, 0) and
    // an original length of 10 give (6, 8, 0).
    t.SetLocalScale(t.localScale().normalized() * OriginalWorldScale().magnitude());
}

// A template's root stands at the top of the scene, so its pose is its world placement.
engine::Vector3 Spawner::OriginalWorldScale() const {
    const engine::TemplatePose& pose = original.pose();
    const engine::Affine2 placement = engine::Affine2::TRS(pose.position, pose.eulerAngles.z, pose.scale);
    // The scale goes through a transform that holds the same scale, so it counts twice: (2, 3)
    // becomes (4, 9) without rotation and (-9, 4) at 90 degrees. The flat transform has no z,
    // which is squared by hand below.
    const engine::Vector2 flat = placement.MultiplyVector(pose.scale);
    return {flat.x, flat.y, pose.scale.z * pose.scale.z};
}

}  // namespace Zorv::Mechanics::Spawn
