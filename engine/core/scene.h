#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"

namespace engine {

class GameObject;

// A loaded scene: the objects created while it was active belong to it.
class Scene {
public:
    int buildIndex() const { return buildIndex_; }
    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    std::vector<GameObject*> GetRootGameObjects() const;

    Scene() = default;
    Scene(int buildIndex, std::string name) : buildIndex_(buildIndex), name_(std::move(name)) {}

private:
    friend class SceneLoader;
    int buildIndex_ = -1;
    std::string name_;
    bool loaded_ = true;
};

// An asynchronous scene load: progress runs to 0.9 over several frames, stops there
// while allowSceneActivation is false, then the scene is swapped in and it reaches 1.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    Event<> completed;

private:
    friend class SceneLoader;
    int buildIndex_ = -1;
    float progress_ = 0.0f;
    bool done_ = false;
};

using SceneBuilder = std::function<void(Scene&)>;

// Scenes by build index and name. Loads take effect between frames.
class SceneManager {
public:
    static void Register(int buildIndex, std::string name, SceneBuilder build);
    static void ClearRegistry();
    static int sceneCountInBuildSettings();
    static int BuildIndexOf(std::string_view name);  // -1 when unknown
    static bool HasScene(int buildIndex);

    // Loads at the start of the next frame. An unknown scene is logged and ignored.
    static bool LoadScene(int buildIndex);
    static bool LoadScene(std::string_view name);
    // nullptr (and a log line) for an unknown scene.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

    static Scene& GetActiveScene();
    static Scene& PersistentScene();

    static Event<Scene&>& sceneLoaded();
    static Event<Scene&>& sceneUnloaded();
};

}  // namespace engine
