/*
 * Builds a stock of reusable objects and tracks which are free. Init makes and pushes them,
 * GetRandom picks a free one and pulls it, and pushing it again returns it. PoolObject's Pull and
 * Push are the entry points: they set the mode, update the owner's free list and then fire the
 * signals, while the Pool methods of the same name touch only the list.
 */
#include "world/pool.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/method_table.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"

namespace Zorv::Mechanics::Pools {

const engine::MethodTable* PoolObject::Methods() const {
    // Push is registered under the same string that PushDelayed passes to Invoke, so the two must
    // change together.
    static const engine::MethodTable table = engine::MethodTable::Of<PoolObject>({
        {"Push", &PoolObject::Push},
    });
    return &table;
}

void PoolObject::Pull() {
    mode = PoolObjectMode::Alive;
    if (Pools::Pool* owner = pool.Get()) owner->Pull(*this);
    OnPull.Invoke();
}

void PoolObject::Push() {
    Pools::Pool* owner = pool.Get();
    // Pushed twice, one object would be handed to two spawns.
    if (owner && !owner->Push(*this)) return;
    // An object with no live pool also gets here: it changes mode and signals without joining a
    // list.
    mode = PoolObjectMode::Pool;
    OnPush.Invoke();
}

void PoolObject::RememberLocalSize() {
    defaultLocalSize = transform().localScale();
}

void PoolObject::ResetLocalSize() {
    transform().SetLocalScale(defaultLocalSize);
}

void PoolObject::ResetParent() {
    if (Pools::Pool* owner = pool.Get()) transform().SetParent(owner->Parent());
}

void Pool::Init(engine::Transform* newParent, const std::string& newKey) {
    parent = newParent;
    key = newKey;
    // Without this stop the draw below would index an empty vector; isInitialized stays as it was.
    if (quantity > 0 && originalsForPool.empty()) {
        engine::Log::ErrorFormat("Pool {0} has nothing to make its {1} objects from", key, quantity);
        return;
    }
    for (int i = 0; i < quantity; ++i) {
        const auto pick = engine::Random::Range(0, static_cast<int>(originalsForPool.size()));
        const engine::Template& source = originalsForPool[static_cast<size_t>(pick)];
        engine::GameObject& made = engine::Instantiate(source, newParent);
        made.name = engine::Format("{0}{1}", key, i);
        auto* pooled = made.GetComponent<PoolObject>();
        if (!pooled) {
            engine::Log::ErrorFormat("Pool {0}: {1} has no pool object and is not kept", key, source.name());
            engine::Destroy(made);
            // A rejected copy leaves a gap in the numbering and a smaller pool: if number 1 of 3
            // fails, 0 and 2 remain.
            continue;
        }
        // The owner must be set before Push, which would otherwise skip the free list.
        pooled->pool = this;
        pooled->Init();
        pooled->Push();
    }
    isInitialized = true;
}

bool Pool::Push(PoolObject& poolObject) {
    DropDead();
    if (std::find(pool.begin(), pool.end(), &poolObject) != pool.end()) return false;
    pool.emplace_back(&poolObject);
    return true;
}

void Pool::Pull(PoolObject& poolObject) {
    std::erase_if(pool, [&poolObject](const engine::Ref<PoolObject>& free) { return free == &poolObject; });
}

PoolObject* Pool::GetRandom() {
    DropDead();
    if (pool.empty()) return nullptr;
    PoolObject* picked =
        pool[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))].Get();
    // Goes through the object rather than straight to the list, so its mode and OnPull follow as
    // well.
    picked->Pull();
    return picked;
}

// An object destroyed while it waited is never handed out, also before the frame frees it.
void Pool::DropDead() {
    std::erase_if(pool, [](const engine::Ref<PoolObject>& free) {
        const PoolObject* live = free.Get();
        return !live || live->IsDestroying() || live->gameObject().IsDestroying();
    });
}

}  // namespace Zorv::Mechanics::Pools
