/*
 * Ties an object's life to the world that counts it: Arrive finds the object, hooks its pool,
 * registers and joins the active area, while a pool push or destruction undoes this. The world it
 * registered with is remembered, so leaving goes to that same world even if another has become
 * current. Replacement depends on that registration and therefore has to be requested before
 * UnRegister.
 */
#include "world/area_presence.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/time/time.h"
#include "world/active_area.h"
#include "world/area_tag.h"
#include "world/area_world.h"
#include "world/pool.h"
#include "world/scene_controller.h"

namespace Zorv::World::Areas {

void AreaPresence::Register() {
    if (registered) return;
    AreaWorld* current = AreaWorld::Current();
    if (!current) return;
    world = current;
    registered = true;
    current->RegisterPresence(*this);
}

void AreaPresence::UnRegister() {
    if (!registered) return;
    // The flag and the world are cleared before the call, so a nested UnRegister returns at once.
    registered = false;
    AreaWorld* registeredWith = world.Get();
    world.Reset();
    if (registeredWith) registeredWith->UnRegisterPresence(*this);
}

void AreaPresence::CheckReplace() {
    AreaWorld* registeredWith = world.Get();
    if (!registered || !replaceAfterDestruction || !registeredWith) return;
    const AreaTag* tag = registeredWith->GetTag(key);
    if (!tag || tag->disableReplacing) return;
    registeredWith->SpawnRandom(key);
}

void AreaPresence::Terminate() {
    AreaWorld* registeredWith = world.Get();
    // An unregistered presence can still be moved, by the current world.
    if (!registeredWith) registeredWith = AreaWorld::Current();
    // With a limit of 30, a presence that arrived at 100 is still moved at 130 and removed after
    // that.
    if (!destroyOnly && registeredWith && engine::Time::time() - spawnTime <= maxLifeTime) {
        registeredWith->RespawnObject(*this);
    } else if (Mechanics::Pools::PoolObject* pooled = selfPoolObject.Get()) {
        pooled->Push();
    } else if (engine::GameObject* object = self.Get()) {
        engine::Destroy(object);
    }
}

void AreaPresence::TerminatePresenceOnly() {
    // At the root the presence's object is the one it stands for: only the presence goes.
    if (self.Get() == &gameObject())
        engine::Destroy(this);
    else
        engine::Destroy(&gameObject());
}

void AreaPresence::CheckActive(const ActiveArea& activeArea, float radius) {
    engine::GameObject* object = self.Get();
    if (!object) return;
    const engine::Vector3 centre = activeArea.transform().position();
    const bool near = engine::Vector2::Distance(Position(), {centre.x, centre.y}) <= radius;
    object->SetActive(alwaysActive || near);
}

engine::Vector2 AreaPresence::Position() const {
    const engine::Vector3 at = transform().position();
    return {at.x, at.y};
}

void AreaPresence::Arrive() {
    arrived = true;
    if (!self) {
        engine::Transform* parent = transform().parent();
        self = parent ? &parent->gameObject() : &gameObject();
    }
    ListenToPool();
    if (autoRegister) Register();
    if (ActiveArea* area = ActiveArea::current.Get()) {
        area->Add(*this);
        CheckActive(*area, area->Radius());
    }
    spawnTime = engine::Time::time();
}

void AreaPresence::Start() {
    // Skipped when the world already called Arrive on placing the object, which would otherwise be
    // registered with the active area twice.
    if (!arrived) Arrive();
}

void AreaPresence::ListenToPool() {
    Mechanics::Pools::PoolObject* pool = selfPoolObject.Get();
    // A pulled object arrives again with the same pool, and this return keeps it from adding a
    // second listener.
    if (heardPool == pool) return;
    if (Mechanics::Pools::PoolObject* old = heardPool.Get()) old->OnPush.RemoveListener(pushListener);
    heardPool = pool;
    pushListener = pool ? pool->OnPush.AddListener(this, &AreaPresence::OnPoolPush) : 0;
}

void AreaPresence::OnPoolPush() {
    // Lets Start run the arrival if the world has not done so by then.
    arrived = false;
    UnRegister();
    LeaveActiveArea();
}

void AreaPresence::LeaveActiveArea() {
    if (ActiveArea* area = ActiveArea::current.Get()) area->Remove(*this);
}

// A pooled object is never replaced by the world (its pool restocks it), nor is anything
// destroyed while the scene unloads; either way the presence leaves the world's lists.
void AreaPresence::OnDestroy() {
    const bool pooled = selfPoolObject.Identity() != nullptr;
    // CheckReplace needs the registration, so it comes before UnRegister.
    if (UI::MainMenu::SceneController::sceneIsAlive && world && !pooled) CheckReplace();
    UnRegister();
    LeaveActiveArea();
    if (Mechanics::Pools::PoolObject* pool = heardPool.Get()) pool->OnPush.RemoveListener(pushListener);
}

}  // namespace Zorv::World::Areas
