#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/time/time.h"

namespace engine {

struct RoutineState;

// A service that takes part in the frame: physics, tweens, input, drawing, audio.
class System {
public:
    virtual ~System() = default;
    virtual void OnFrameStart() {}             // input, before fixed steps
    virtual void OnFixedStep(float /*dt*/) {}  // after every FixedUpdate pass
    virtual void OnTweens() {}                 // after routines
    virtual void OnDraw() {}                   // after LateUpdate
    virtual void OnEndOfFrame() {}             // after end-of-frame routines, before destruction
    virtual void OnSceneUnloading() {}         // before a scene's objects are destroyed
};

struct RuntimeOptions {
    float fixedDeltaTime = 0.02f;
    int sceneLoadFrames = 3;  // frames an asynchronous load spends before activation
};

// One run of the game: objects, scenes, clocks, timers, routines and systems.
// There is one current runtime; the app and every test make their own.
class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* TryCurrent();

    // One frame whose real duration was realDelta seconds.
    void Frame(float realDelta);
    void Frames(int count, float realDelta) {
        for (int i = 0; i < count; ++i) Frame(realDelta);
    }
    // Frames of realDelta until at least seconds of real time have passed.
    void RunFor(float seconds, float realDelta);

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    const RuntimeOptions& options() const { return options_; }

    template <class T>
    T& GetSystem() {
        auto key = std::type_index(typeid(T));
        auto it = systemIndex_.find(key);
        if (it != systemIndex_.end()) return static_cast<T&>(*systems_[it->second]);
        systems_.push_back(std::make_unique<T>());
        systemIndex_[key] = systems_.size() - 1;
        return static_cast<T&>(*systems_.back());
    }
    template <class T>
    T* FindSystem() {
        auto it = systemIndex_.find(std::type_index(typeid(T)));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(systems_[it->second].get());
    }

    void RequestQuit();
    bool quitRequested() const { return quitRequested_; }
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    // Objects of every loaded scene, in creation order.
    std::vector<GameObject*> AllObjects() const;
    size_t objectCount() const;
    uint64_t fixedStepCount() const { return fixedStepCount_; }

    // Used by the object model; not for game code.
    GameObject& CreateObject(std::string name, Transform* parent);
    void Attach(Component& component);
    void OnActivated(GameObject& object);
    void OnDeactivated(GameObject& object);
    void OnEnabledChanged(Component& component);
    void Destroy(Object* object, float delay);
    void DontDestroyOnLoad(GameObject& object);
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();
    bool building() const { return buildDepth_ > 0; }

    // Timers.
    void AddTimer(Component& owner, std::string name, float delay, float period, bool repeating);
    void CancelTimers(const Component& owner, std::string_view name);
    void CancelTimers(const Component& owner);
    bool HasTimer(const Component& owner, std::string_view name) const;
    bool HasTimer(const Component& owner) const;
    size_t timerCount() const { return timers_.size(); }

    // Routines.
    std::shared_ptr<RoutineState> StartRoutine(Component& owner, class Routine routine, std::string name);
    void StopRoutine(const std::shared_ptr<RoutineState>& state);
    void StopRoutines(const Component& owner, std::string_view name);
    void StopRoutines(const Component& owner);
    size_t routineCount() const;  // routines still running

    // Scenes.
    Scene& activeScene() { return *activeScene_; }
    Scene& persistentScene() { return *persistentScene_; }
    std::shared_ptr<AsyncOperation> QueueSceneLoad(int buildIndex, bool immediateActivation);
    Event<Scene&> sceneLoaded;
    Event<Scene&> sceneUnloaded;
    bool sceneLoadPending() const { return !loads_.empty(); }

private:
    struct Timer {
        uint64_t id;
        Component* owner;
        std::string name;
        double fireTime;
        float period;
        bool repeating;
        uint64_t pass;  // the timer pass that created it; it waits for a later one
        bool cancelled = false;
    };
    struct DelayedDestroy {
        Ref<Object> target;
        double time;
    };
    struct PendingLoad {
        std::shared_ptr<AsyncOperation> operation;
        bool immediate;
        int framesLeft;
    };

    // OnEnable and OnDisable strictly alternate, starting with OnEnable.
    static void DeliverEnable(Component& component);
    static void DeliverDisable(Component& component);
    void RunStarts();
    void RunCallbacks(int list);
    void CompactList(int list);
    void RunTimers();
    void RunRoutines(int kind);
    void Resume(const std::shared_ptr<RoutineState>& state);
    void AdvanceSceneLoads();
    void ActivateScene(int buildIndex);
    void ProcessDestroyQueue();
    void DestroyNow(const std::vector<Object*>& batch);
    void FreeGameObject(GameObject* object);
    void FreeComponent(Component* component);
    void DestroyAll();
    void DestroyRoots(const Scene* scene);  // nullptr: every scene

    RuntimeOptions options_;
    TimeState time_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    Scene* persistentScene_ = nullptr;

    // Fixed update, update, late update and the start queue; freed entries become
    // null and are compacted at the end of the frame.
    std::vector<Component*> lists_[4];
    bool listHoles_[4] = {false, false, false, false};
    std::vector<Component*> awakeQueue_;
    int buildDepth_ = 0;

    std::vector<Ref<Object>> destroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;

    bool objectHoles_ = false;
    uint64_t fixedStepCount_ = 0;

    std::vector<Timer> timers_;
    uint64_t nextTimerId_ = 1;
    uint64_t timerPass_ = 0;

    std::vector<std::shared_ptr<RoutineState>> routines_;

    std::vector<PendingLoad> loads_;

    std::vector<std::unique_ptr<System>> systems_;
    std::unordered_map<std::type_index, size_t> systemIndex_;
    bool quitRequested_ = false;
    bool tearingDown_ = false;
    Runtime* previous_ = nullptr;
};

// Destroys an object or component at the end of the frame (or after a game-time delay).
void Destroy(Object* object, float delay = 0.0f);
inline void Destroy(Object& object, float delay = 0.0f) {
    Destroy(&object, delay);
}
void DontDestroyOnLoad(GameObject& object);

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> found;
    for (GameObject* object : Runtime::Current().AllObjects()) {
        if (!includeInactive && !object->activeInHierarchy()) continue;
        auto own = object->GetComponents<T>();
        found.insert(found.end(), own.begin(), own.end());
    }
    return found;
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (GameObject* object : Runtime::Current().AllObjects()) {
        if (!includeInactive && !object->activeInHierarchy()) continue;
        if (auto* c = object->GetComponent<T>()) return c;
    }
    return nullptr;
}

}  // namespace engine
