/*
 * Keeps the process-wide table of scenes by build index and passes load requests on to the current
 * runtime's scene loader. Look-ups by name are turned into a build index first, so both forms of a
 * load end in the same queue. Registrations must come before the loads that need them and outlast
 * a runtime; the active scene and the events belong to the run.
 */
#include "engine/core/scene.h"

#include <map>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_registry.h"
#include "engine/core/transform.h"

namespace engine {

namespace {
// Built on first use, so a registration made during static initialisation finds it ready.
std::map<int, SceneEntry>& Registry() {
    static std::map<int, SceneEntry> registry;
    return registry;
}

bool Known(int buildIndex) {
    if (FindSceneEntry(buildIndex)) return true;
    Log::ErrorFormat("Scene {0} couldn't be loaded: no scene has that build index.", buildIndex);
    return false;
}
}  // namespace

const SceneEntry* FindSceneEntry(int buildIndex) {
    auto it = Registry().find(buildIndex);
    return it == Registry().end() ? nullptr : &it->second;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (GameObject* object : Runtime::Current().AllObjects()) {
        if (&object->scene() == this && !object->transform().parent()) roots.push_back(object);
    }
    return roots;
}

// Registering an index again replaces its entry.
void SceneManager::Register(int buildIndex, std::string name, SceneBuilder build) {
    Registry()[buildIndex] = SceneEntry{buildIndex, std::move(name), std::move(build)};
}

void SceneManager::ClearRegistry() {
    Registry().clear();
}

int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(Registry().size());
}

// The map is walked in index order, so of two scenes with the same name the lower index wins.
int SceneManager::BuildIndexOf(std::string_view name) {
    for (const auto& [index, entry] : Registry()) {
        if (entry.name == name) return index;
    }
    return -1;
}

bool SceneManager::HasScene(int buildIndex) {
    return FindSceneEntry(buildIndex) != nullptr;
}

// True means the load was queued, not that the scene is in; the swap comes when the loader reaches
// it.
bool SceneManager::LoadScene(int buildIndex) {
    if (!Known(buildIndex)) return false;
    Runtime::Current().scenes_.Queue(buildIndex, true);
    return true;
}

bool SceneManager::LoadScene(std::string_view name) {
    int index = BuildIndexOf(name);
    if (index < 0) {
        Log::ErrorFormat("Scene '{0}' couldn't be loaded: no scene has that name.", name);
        return false;
    }
    return LoadScene(index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    if (!Known(buildIndex)) return nullptr;
    return Runtime::Current().scenes_.Queue(buildIndex, false);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    int index = BuildIndexOf(name);
    if (index < 0) {
        Log::ErrorFormat("Scene '{0}' couldn't be loaded: no scene has that name.", name);
        return nullptr;
    }
    return LoadSceneAsync(index);
}

Scene& SceneManager::GetActiveScene() {
    return Runtime::Current().activeScene();
}

Scene& SceneManager::PersistentScene() {
    return Runtime::Current().persistentScene();
}

// Handlers added here belong to the current run's loader and must be added again for another
// runtime.
Event<Scene&>& SceneManager::sceneLoaded() {
    return Runtime::Current().scenes_.sceneLoaded;
}

Event<Scene&>& SceneManager::sceneUnloaded() {
    return Runtime::Current().scenes_.sceneUnloaded;
}

}  // namespace engine
