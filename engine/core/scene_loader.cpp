/*
 * Works through a queue of scene loads, one step a frame, and swaps the active scene when the
 * front one is ready. Queue adds a load, Advance counts its frames down, and Activate tears the
 * old scene down and builds the new. Loads behind the front one wait until it is done.
 */
#include "engine/core/scene_loader.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_registry.h"
#include "engine/core/template.h"

namespace engine {

SceneLoader::SceneLoader(Runtime& owner, int loadFrames)
    : owner_(owner), loadFrames_(std::max(1, loadFrames)) {
    scenes_.push_back(std::make_unique<Scene>(-1, "DontDestroyOnLoad"));
    persistent_ = scenes_.back().get();
    scenes_.push_back(std::make_unique<Scene>(-1, "Untitled"));
    active_ = scenes_.back().get();
}

std::shared_ptr<AsyncOperation> SceneLoader::Queue(int buildIndex, bool immediate) {
    auto operation = std::make_shared<AsyncOperation>();
    operation->buildIndex_ = buildIndex;
    loads_.push_back({operation, immediate, immediate ? 0 : loadFrames_});
    return operation;
}

void SceneLoader::Advance() {
    if (loads_.empty()) return;
    PendingLoad& load = loads_.front();
    auto operation = load.operation;
    // With loadFrames_ at 3, progress goes 0.3, 0.6, 0.9, and the fourth call activates if
    // allowed.
    if (load.framesLeft > 0) {
        --load.framesLeft;
        operation->progress_ =
            0.9f * static_cast<float>(loadFrames_ - load.framesLeft) / static_cast<float>(loadFrames_);
        return;
    }
    if (!load.immediate && !operation->allowSceneActivation) {
        operation->progress_ = 0.9f;
        return;
    }
    // Removed before activation, which may queue further loads; load dangles from here on, so the
    // copied operation is used.
    loads_.erase(loads_.begin());
    Activate(operation->buildIndex_);
    operation->progress_ = 1.0f;
    operation->done_ = true;
    operation->completed.Invoke();
}

void SceneLoader::Activate(int buildIndex) {
    const SceneEntry* entry = FindSceneEntry(buildIndex);
    if (!entry) {
        Log::ErrorFormat("Scene {0} couldn't be loaded: no scene has that build index.", buildIndex);
        return;
    }
    owner_.RunSystems([](System& system) { system.OnSceneUnloading(); });
    Scene* old = active_;
    owner_.destroy_.ForgetDelayed(old);
    owner_.destroy_.DestroyRoots(old);
    old->loaded_ = false;
    sceneUnloaded.Invoke(*old);

    scenes_.push_back(std::make_unique<Scene>(entry->buildIndex, entry->name));
    active_ = scenes_.back().get();
    {
        // Holds every Awake back until the whole scene is built, so each can find the others'
        // objects.
        BuildScope scope;
        entry->build(*active_);
    }
    sceneLoaded.Invoke(*active_);
}

}  // namespace engine
