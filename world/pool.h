#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/template.h"

namespace engine {
class Transform;
}

namespace Zorv::Mechanics::Pools {

class Pool;

enum class PoolObjectMode { Pool = 0, Alive = 1 };

// An object that a pool hands out and takes back. Whatever it does when it is pulled or
// pushed (showing, hiding, moving) is wired to its signals.
class PoolObject : public engine::Component {
public:
    engine::Event<> OnInit;
    engine::Event<> OnPull;
    engine::Event<> OnPush;

    PoolObjectMode Mode() const { return mode; }
    Pools::Pool* Pool() const { return pool.Get(); }

    void Init() { OnInit.Invoke(); }
    // Handed out: alive, off the pool's free list.
    void Pull();
    // Taken back: waiting on the free list; an object already waiting there stays as it is.
    void Push();
    void PushDelayed(float time) { Invoke("Push", time); }
    void RememberLocalSize();
    void ResetLocalSize();
    // Back under the pool's parent.
    void ResetParent();

    const engine::MethodTable* Methods() const override;

private:
    friend class Pools::Pool;
    PoolObjectMode mode = PoolObjectMode::Pool;
    engine::Ref<Pools::Pool> pool;
    engine::Vector3 defaultLocalSize{1.0f, 1.0f, 1.0f};
};

// Objects made ahead and reused: quantity copies of random templates, named after the key.
class Pool : public engine::Component {
public:
    std::vector<engine::Template> originalsForPool;  // each template's root carries a PoolObject
    int quantity = 0;

    engine::Transform* Parent() const { return parent.Get(); }
    bool IsInitialized() const { return isInitialized; }

    // Makes quantity objects under parent, named key followed by their number, and pushes them.
    void Init(engine::Transform* newParent, const std::string& newKey);
    void Init() { Init(parent.Get(), key); }
    // Adds to the free list; false when the object was already on it.
    bool Push(PoolObject& poolObject);
    void Pull(PoolObject& poolObject);
    // A random free object, pulled; none when none is free.
    PoolObject* GetRandom();
    // The objects waiting to be handed out.
    const std::vector<engine::Ref<PoolObject>>& FreeObjects() const { return pool; }

private:
    void DropDead();

    std::vector<engine::Ref<PoolObject>> pool;  // the free objects
    bool isInitialized = false;
    engine::Ref<engine::Transform> parent;
    std::string key;
};

}  // namespace Zorv::Mechanics::Pools
