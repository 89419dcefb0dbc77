#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/destroy_queue.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/core/system.h"
#include "engine/time/routine_scheduler.h"
#include "engine/time/time.h"
#include "engine/time/timer_queue.h"

namespace engine {

struct RuntimeOptions {
    float fixedDeltaTime = 0.02f;
    int sceneLoadFrames = 3;  // frames an asynchronous load spends before activation
};

// One run of the game: it owns the objects and the systems, and runs the frame through
// its timer queue, routine scheduler, scene loader and destroy queue. There is one current
// runtime; the app and every test make their own.
class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* TryCurrent();

    // One frame whose real duration was realDelta seconds, in this order:
    //  1. the clocks advance: game time by realDelta, clamped to maximumDeltaTime and scaled;
    //  2. a scene load under way moves on by a frame, and swaps the scenes once it is ready;
    //  3. the systems' OnFrameStart: input, then the UI's pointer events;
    //  4. fixed steps (0..n, catching game time up; none while fixedDeltaTime is 0), each
    //     running pending Starts, FixedUpdate, the systems' OnFixedStep (the physics step and
    //     its contact callbacks) and the routines waiting for a fixed update;
    //  5. pending Starts, then Update;
    //  6. timers (Invoke), then the routines waiting on time, a frame or a condition;
    //  7. the systems' OnTweens;
    //  8. LateUpdate;
    //  9. the systems' OnDraw;
    // 10. the routines waiting for the end of the frame, then the systems' OnEndOfFrame;
    // 11. destruction: what Destroy asked for during the frame and the delayed destroys due.
    // Systems run each hook in their declared phase order (SystemPhase).
    void Frame(float realDelta);
    void Frames(int count, float realDelta) {
        for (int i = 0; i < count; ++i) Frame(realDelta);
    }
    // Frames of realDelta until at least seconds of real time have passed.
    void RunFor(float seconds, float realDelta);

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    const RuntimeOptions& options() const { return options_; }

    // The run's system of that kind, made on first use.
    template <class T>
    T& GetSystem() {
        static_assert(std::is_base_of_v<System, T>, "GetSystem needs a System type");
        if (T* found = FindSystem<T>()) return *found;
        // Its constructor may ask for the systems it builds on, which are made first.
        auto made = std::make_unique<T>();
        T& system = *made;
        AddSystem(SystemSlot<T>(), T::kPhase, std::move(made));
        return system;
    }
    template <class T>
    T* FindSystem() {
        const size_t slot = SystemSlot<T>();
        return slot < systemSlots_.size() ? static_cast<T*>(systemSlots_[slot]) : nullptr;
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
    size_t timerCount() const { return timers_.size(); }
    size_t routineCount() const { return routines_.count(); }  // routines still running

    Scene& activeScene() { return scenes_.active(); }
    Scene& persistentScene() { return scenes_.persistent(); }
    bool sceneLoadPending() const { return scenes_.pending(); }

private:
    // The object model and the engine's own pieces reach the run through these.
    friend class BuildScope;
    friend class Component;
    friend class DestroyQueue;
    friend class GameObject;
    friend class SceneLoader;
    friend class SceneManager;
    friend void Destroy(Object* object, float delay);
    friend void DontDestroyOnLoad(GameObject& object);

    // The per-frame callback lists: FixedUpdate, Update, LateUpdate and the start queue.
    enum CallbackList { kFixedList, kUpdateList, kLateList, kStartList, kListCount };

    struct SystemEntry {
        SystemPhase phase;
        std::unique_ptr<System> system;
    };

    GameObject& CreateObject(std::string name, Transform* parent);
    void Attach(Component& component);
    void OnActivated(GameObject& object);
    void OnDeactivated(GameObject& object);
    void OnEnabledChanged(Component& component);
    void DontDestroyOnLoad(GameObject& object);
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();

    // OnEnable and OnDisable strictly alternate, starting with OnEnable.
    static void DeliverEnable(Component& component);
    static void DeliverDisable(Component& component);
    void RunStarts();
    void RunCallbacks(CallbackList list);
    // Whether a pass over the list calls the component now: awoken, enabled, not dying, its
    // object active, and started (for the start queue: not yet started); the Update pass
    // also leaves idle components out.
    static bool IsDue(const Component& component, int list);
    // Brings the component's entries in the due lists up to date; called after every change
    // to what IsDue reads.
    void RefreshDue(Component& component);
    void CheckDue(int list) const;
    void RunFixedSteps();
    void RunRoutines(RoutinePass pass) { routines_.Run(pass, time_, fixedStepCount_); }

    // A number for each kind of system, the same in every runtime and handed out on first
    // use, so that finding a system (asked for every tween made or killed) is an index.
    static size_t NewSystemSlot();
    template <class T>
    static size_t SystemSlot() {
        static const size_t slot = NewSystemSlot();
        return slot;
    }
    void AddSystem(size_t slot, SystemPhase phase, std::unique_ptr<System> system);
    // Calls each system in phase order. A system made during the pass takes part in it when
    // its phase comes after the one running, and from the next pass otherwise.
    template <class Call>
    void RunSystems(Call&& call) {
        size_t i = 0;
        size_t* outer = systemCursor_;
        systemCursor_ = &i;
        for (; i < systems_.size(); ++i) call(*systems_[i].system);
        systemCursor_ = outer;
    }

    // Storage freed by destruction, for the destroy queue.
    void FreeComponent(Component* component);
    void FreeGameObject(GameObject* object);
    void CompactStorage();
    void CompactList(int list);

    RuntimeOptions options_;
    TimeState time_;
    std::vector<std::unique_ptr<GameObject>> objects_;  // freed entries are null until compacted
    size_t objectHoles_ = 0;

    // Freed entries become null; CompactStorage closes them up once they are a fair share of
    // their list (moving an entry rewrites its component's index). Beside each list,
    // one byte an entry says whether its component is due (IsDue), so a pass touches only
    // the components it calls.
    std::vector<Component*> lists_[kListCount];
    std::vector<uint8_t> due_[kListCount];
    size_t listHoles_[kListCount] = {0, 0, 0, 0};
    std::vector<Component*> awakeQueue_;
    int buildDepth_ = 0;
    uint64_t fixedStepCount_ = 0;

    TimerQueue timers_;
    RoutineScheduler routines_;
    SceneLoader scenes_;
    DestroyQueue destroy_;

    std::vector<SystemEntry> systems_;  // in phase order
    std::vector<System*> madeOrder_;    // ended newest first
    std::vector<System*> systemSlots_;  // by SystemSlot; null where that kind is not made
    size_t* systemCursor_ = nullptr;    // the index of the system pass running, if any

    bool quitRequested_ = false;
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
