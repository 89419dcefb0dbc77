#pragma once

#include <vector>

#include "engine/core/object.h"

namespace engine {

class GameObject;
class Runtime;
class Scene;

// Destruction at the end of the frame. What is asked to die still answers until then; it
// then hears OnDisable and OnDestroy in one batch with everything destroyed with it (a game
// object takes its children along), and is freed. What those callbacks destroy in turn dies
// in a later batch of the same pass.
class DestroyQueue {
public:
    explicit DestroyQueue(Runtime& owner) : owner_(owner) {}
    DestroyQueue(const DestroyQueue&) = delete;
    DestroyQueue& operator=(const DestroyQueue&) = delete;

    // Refuses data assets and transforms with a log line; a positive delay counts game time.
    void Queue(Object* object, float delay);
    // Destroys what is due now, batch after batch until nothing is left (bounded).
    void Process();
    // Destroys every root object of the scene (of every scene for nullptr) and what their
    // OnDestroy callbacks make in turn (bounded).
    void DestroyRoots(const Scene* scene);
    // Delayed destroys of the scene's objects are dropped: the scene is going as a whole.
    void ForgetDelayed(const Scene* scene);
    void ForgetAllDelayed() { delayed_.clear(); }

private:
    // Guards against callbacks that destroy or make something new every time they run.
    static constexpr int kMaxBatches = 1000;    // per Process
    static constexpr int kMaxRootPasses = 100;  // per DestroyRoots

    struct Delayed {
        Ref<Object> target;
        double time;
    };

    void DestroyNow(const std::vector<Object*>& batch);

    Runtime& owner_;
    std::vector<Ref<Object>> queue_;
    std::vector<Delayed> delayed_;
};

}  // namespace engine
