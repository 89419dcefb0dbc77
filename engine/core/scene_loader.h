#pragma once

#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/scene.h"

namespace engine {

class Runtime;

// The loaded scenes and the loads under way. A load waits its frames (none when it is
// immediate) and, once allowed, swaps the active scene at the start of a frame: the old
// scene's objects are destroyed, then the new scene is built from its registered builder.
// The persistent scene keeps what was moved into it through DontDestroyOnLoad.
class SceneLoader {
public:
    SceneLoader(Runtime& owner, int loadFrames);
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

    Scene& active() { return *active_; }
    Scene& persistent() { return *persistent_; }
    bool pending() const { return !loads_.empty(); }

    std::shared_ptr<AsyncOperation> Queue(int buildIndex, bool immediate);
    // Moves the first load on by a frame and activates its scene when it is ready.
    void Advance();

    Event<Scene&> sceneLoaded;
    Event<Scene&> sceneUnloaded;

private:
    struct PendingLoad {
        std::shared_ptr<AsyncOperation> operation;
        bool immediate;
        int framesLeft;
    };

    void Activate(int buildIndex);

    Runtime& owner_;
    int loadFrames_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    Scene* persistent_ = nullptr;
    std::vector<PendingLoad> loads_;
};

}  // namespace engine
