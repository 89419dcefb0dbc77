#include "engine/core/runtime.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/log.h"
#include "engine/core/method_table.h"
#include "engine/core/resources.h"
#include "engine/core/scene_registry.h"
#include "engine/core/transform.h"
#include "engine/time/routine_state.h"

namespace engine {

namespace {
Runtime* current = nullptr;
constexpr int kFixedList = 0;
constexpr int kUpdateList = 1;
constexpr int kLateList = 2;
constexpr int kStartList = 3;
constexpr int kMaxTimerCatchUp = 100;
constexpr int kMaxDestroyPasses = 100;

enum class RoutinePass { Frame, FixedUpdate, EndOfFrame };

std::unique_ptr<Scene> MakeScene(int buildIndex, std::string name) {
    return std::make_unique<Scene>(buildIndex, std::move(name));
}

void CollectSubtree(GameObject* root, std::vector<GameObject*>& out) {
    out.push_back(root);
    for (Transform* child : root->transform().children()) CollectSubtree(&child->gameObject(), out);
}
}  // namespace

Runtime::Runtime(RuntimeOptions options) : options_(options), previous_(current) {
    current = this;
    time_.fixedDeltaTime = options_.fixedDeltaTime > 0.0f ? options_.fixedDeltaTime : 0.0f;
    scenes_.push_back(MakeScene(-1, "DontDestroyOnLoad"));
    persistentScene_ = scenes_.back().get();
    scenes_.push_back(MakeScene(-1, "Untitled"));
    activeScene_ = scenes_.back().get();
}

Runtime::~Runtime() {
    tearingDown_ = true;
    DestroyAll();
    routines_.clear();
    timers_.clear();
    Resources::UnloadAllAssets();
    // Newest first; a system that has ended is no longer found by those ending after it.
    while (!systems_.empty()) {
        const size_t last = systems_.size() - 1;
        std::erase_if(systemIndex_, [last](const auto& entry) { return entry.second == last; });
        std::unique_ptr<System> ending = std::move(systems_.back());
        systems_.pop_back();
        ending.reset();
    }
    current = previous_;
}

Runtime& Runtime::Current() {
    return *current;
}
Runtime* Runtime::TryCurrent() {
    return current;
}

size_t Runtime::objectCount() const {
    return static_cast<size_t>(
        std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return o != nullptr; }));
}

std::vector<GameObject*> Runtime::AllObjects() const {
    std::vector<GameObject*> all;
    all.reserve(objects_.size());
    for (const auto& o : objects_) {
        if (o) all.push_back(o.get());
    }
    return all;
}

// ---- objects and components ------------------------------------------------------

GameObject& Runtime::CreateObject(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> owned(new GameObject());
    GameObject& object = *owned;
    object.name = std::move(name);
    object.scene_ = parent ? parent->gameObject().scene_ : activeScene_;
    object.arenaIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    {
        detail::ConstructingScope scope(&object);
        auto transform = std::make_unique<Transform>();
        transform->awoken_ = true;
        transform->started_ = true;
        object.transform_ = transform.get();
        object.components_.push_back(std::move(transform));
    }
    if (parent) {
        parent->AttachChild(object.transform_, -1);
        object.activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
    }
    return object;
}

void Runtime::Attach(Component& c) {
    for (int list = 0; list < 3; ++list) {
        if (c.callbackMask_ & (1u << list)) {
            c.listIndex_[list] = static_cast<int>(lists_[list].size());
            lists_[list].push_back(&c);
        }
    }
    c.listIndex_[kStartList] = static_cast<int>(lists_[kStartList].size());
    lists_[kStartList].push_back(&c);

    if (buildDepth_ > 0) {
        c.pendingAwake_ = true;
        awakeQueue_.push_back(&c);
        return;
    }
    GameObject& object = c.gameObject();
    if (!object.activeInHierarchy()) return;
    c.awoken_ = true;
    c.Awake();
    if (c.enabled_ && !c.dying_ && object.activeInHierarchy()) DeliverEnable(c);
}

void Runtime::DeliverEnable(Component& c) {
    if (c.enableDelivered_) return;
    c.enableDelivered_ = true;
    c.OnEnable();
}

void Runtime::DeliverDisable(Component& c) {
    if (!c.enableDelivered_) return;
    c.enableDelivered_ = false;
    c.OnDisable();
}

void Runtime::EndBuild() {
    if (buildDepth_ <= 0) return;
    if (--buildDepth_ > 0) return;
    auto queue = std::move(awakeQueue_);
    awakeQueue_.clear();
    for (Component* c : queue) {
        if (!c) continue;
        c->pendingAwake_ = false;
    }
    for (Component* c : queue) {
        if (!c || c->dying_) continue;
        GameObject& object = c->gameObject();
        if (!object.activeInHierarchy() || c->awoken_) continue;
        c->awoken_ = true;
        c->Awake();
        if (c->enabled_ && !c->dying_ && object.activeInHierarchy()) DeliverEnable(*c);
    }
}

void Runtime::OnActivated(GameObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        if (c->pendingAwake_ || c->dying_ || c == object.transform_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        if (c->enabled_ && !c->dying_ && object.activeInHierarchy_) DeliverEnable(*c);
        if (!object.activeInHierarchy_) return;
    }
}

void Runtime::OnDeactivated(GameObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        if (c == object.transform_) continue;
        StopRoutines(*c);
        DeliverDisable(*c);
    }
}

void Runtime::OnEnabledChanged(Component& c) {
    if (c.pendingAwake_ || c.dying_ || !c.awoken_ || !c.gameObject().activeInHierarchy()) return;
    if (c.enabled_) {
        DeliverEnable(c);
    } else {
        DeliverDisable(c);
    }
}

void Runtime::DontDestroyOnLoad(GameObject& object) {
    GameObject& root = object.transform().root().gameObject();
    root.SetSceneRecursive(persistentScene_);
}

// ---- destruction -------------------------------------------------------------------

void Runtime::Destroy(Object* object, float delay) {
    if (!object || object->destroying_) return;
    if (dynamic_cast<DataAsset*>(object)) {
        Log::Warning("Destroying a data asset is not allowed; it lives for the whole run.");
        return;
    }
    if (auto* t = dynamic_cast<Transform*>(object)) {
        Log::ErrorFormat("Can't destroy the Transform of '{0}'; destroy the object instead.",
                         t->gameObject().name);
        return;
    }
    if (delay > 0.0f) {
        delayedDestroys_.push_back({Ref<Object>(object), time_.time + static_cast<double>(delay)});
        return;
    }
    object->destroying_ = true;
    destroyQueue_.push_back(Ref<Object>(object));
}

void Runtime::ProcessDestroyQueue() {
    if (!delayedDestroys_.empty()) {
        auto due = std::partition(delayedDestroys_.begin(), delayedDestroys_.end(),
                                  [&](const DelayedDestroy& d) { return d.time > time_.time && d.target; });
        std::vector<DelayedDestroy> fire(due, delayedDestroys_.end());
        delayedDestroys_.erase(due, delayedDestroys_.end());
        for (auto& d : fire) Destroy(d.target.Get(), 0.0f);
    }
    int guard = 0;
    while (!destroyQueue_.empty() && guard++ < 1000) {
        auto batch = std::move(destroyQueue_);
        destroyQueue_.clear();
        std::vector<Object*> live;
        for (auto& ref : batch) {
            if (Object* o = ref.Get()) live.push_back(o);
        }
        DestroyNow(live);
    }
    for (int list = 0; list < 4; ++list) {
        if (listHoles_[list]) CompactList(list);
    }
    if (objectHoles_) {
        std::erase(objects_, nullptr);
        for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->arenaIndex_ = i;
        objectHoles_ = false;
    }
}

void Runtime::DestroyNow(const std::vector<Object*>& batch) {
    std::vector<GameObject*> objects;
    std::vector<Component*> components;
    std::unordered_set<GameObject*> seen;
    for (Object* o : batch) {
        if (auto* go = dynamic_cast<GameObject*>(o)) {
            std::vector<GameObject*> subtree;
            CollectSubtree(go, subtree);
            for (GameObject* member : subtree) {
                if (seen.insert(member).second) objects.push_back(member);
            }
        } else if (auto* c = dynamic_cast<Component*>(o)) {
            components.push_back(c);
        }
    }
    for (GameObject* go : objects) go->destroying_ = true;
    std::erase_if(components, [&](Component* c) { return seen.count(&c->gameObject()) > 0; });

    auto disable = [](Component* c) {
        if (c->dying_) return;
        c->dying_ = true;
        DeliverDisable(*c);
    };
    for (GameObject* go : objects) {
        for (size_t i = 0; i < go->components_.size(); ++i) disable(go->components_[i].get());
    }
    for (Component* c : components) disable(c);

    for (GameObject* go : objects) {
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            if (!c->awoken_ || c == go->transform_) continue;
            disable(c);  // one added by an earlier OnDestroy
            c->OnDestroy();
        }
    }
    for (Component* c : components) {
        if (c->awoken_) c->OnDestroy();
    }

    for (Component* c : components) {
        FreeComponent(c);
        auto& owned = c->gameObject().components_;
        std::erase_if(owned, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    // Detach the roots of the dying trees; children added during the callbacks live on
    // as roots and are destroyed in the next batch.
    for (GameObject* go : objects) {
        Transform& t = go->transform();
        if (t.parent() && !seen.count(&t.parent()->gameObject())) t.parent()->DetachChild(&t);
        auto children = t.children();
        for (Transform* child : children) {
            if (!seen.count(&child->gameObject())) {
                t.DetachChild(child);
                Destroy(&child->gameObject(), 0.0f);
            }
        }
    }
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) FreeGameObject(*it);
}

void Runtime::FreeComponent(Component* c) {
    for (int list = 0; list < 4; ++list) {
        int index = c->listIndex_[list];
        if (index >= 0) {
            lists_[list][static_cast<size_t>(index)] = nullptr;
            listHoles_[list] = true;
            c->listIndex_[list] = -1;
        }
    }
    if (c->pendingAwake_)
        std::replace(awakeQueue_.begin(), awakeQueue_.end(), c, static_cast<Component*>(nullptr));
    CancelTimers(*c);
    StopRoutines(*c);
}

void Runtime::FreeGameObject(GameObject* go) {
    for (auto& c : go->components_) FreeComponent(c.get());
    size_t index = go->arenaIndex_;
    go->transform_->children_.clear();
    go->transform_->parent_ = nullptr;
    objects_[index].reset();
    objectHoles_ = true;
}

void Runtime::CompactList(int list) {
    auto& entries = lists_[list];
    size_t write = 0;
    for (size_t read = 0; read < entries.size(); ++read) {
        Component* c = entries[read];
        if (!c) continue;
        c->listIndex_[list] = static_cast<int>(write);
        entries[write++] = c;
    }
    entries.resize(write);
    listHoles_[list] = false;
}

void Runtime::DestroyAll() {
    delayedDestroys_.clear();
    DestroyRoots(nullptr);
}

void Runtime::DestroyRoots(const Scene* scene) {
    // Objects made by the OnDestroy callbacks are new roots: go again until none is left
    // (bounded, against callbacks that always make another).
    for (int pass = 0; pass < kMaxDestroyPasses; ++pass) {
        bool queued = false;
        for (auto& o : objects_) {
            if (o && (!scene || o->scene_ == scene) && !o->transform().parent() && !o->destroying_) {
                o->destroying_ = true;
                destroyQueue_.push_back(Ref<Object>(o.get()));
                queued = true;
            }
        }
        if (!queued && destroyQueue_.empty()) break;
        ProcessDestroyQueue();
    }
}

// ---- the frame ---------------------------------------------------------------------

void Runtime::Frame(float realDelta) {
    if (!std::isfinite(realDelta) || realDelta < 0.0f) realDelta = 0.0f;
    ++time_.frameCount;
    time_.unscaledDeltaTime = realDelta;
    time_.unscaledTime += realDelta;
    time_.realtimeSinceStartup += realDelta;
    time_.deltaTime = std::min(realDelta, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;

    AdvanceSceneLoads();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFrameStart();

    float step = time_.fixedDeltaTime;
    if (step > 0.0f) {
        int maxSteps = static_cast<int>(std::ceil(time_.maximumDeltaTime / step)) + 1;
        const double frameTime = time_.time;
        const float frameDelta = time_.deltaTime;
        int steps = 0;
        while (time_.fixedTime + step <= frameTime + 1e-7 && steps < maxSteps) {
            ++steps;
            ++fixedStepCount_;
            time_.fixedTime += step;
            time_.time = time_.fixedTime;
            time_.deltaTime = step;
            time_.inFixedStep = true;
            RunStarts();
            RunCallbacks(kFixedList);
            for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFixedStep(step);
            RunRoutines(static_cast<int>(RoutinePass::FixedUpdate));
            time_.inFixedStep = false;
        }
        if (steps == maxSteps) time_.fixedTime = std::max(time_.fixedTime, frameTime - step);
        time_.time = frameTime;
        time_.deltaTime = frameDelta;
    } else {
        time_.fixedTime = time_.time;
    }

    RunStarts();
    RunCallbacks(kUpdateList);
    RunTimers();
    RunRoutines(static_cast<int>(RoutinePass::Frame));
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnTweens();
    RunCallbacks(kLateList);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnDraw();
    RunRoutines(static_cast<int>(RoutinePass::EndOfFrame));
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnEndOfFrame();
    ProcessDestroyQueue();
}

void Runtime::RunFor(float seconds, float realDelta) {
    if (realDelta <= 0.0f) return;
    double end = time_.realtimeSinceStartup + static_cast<double>(seconds) - 1e-6;
    while (time_.realtimeSinceStartup < end) Frame(realDelta);
}

void Runtime::RunStarts() {
    auto& queue = lists_[kStartList];
    for (size_t i = 0; i < queue.size(); ++i) {
        Component* c = queue[i];
        if (!c || c->started_ || !c->awoken_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        queue[i] = nullptr;
        c->listIndex_[kStartList] = -1;
        listHoles_[kStartList] = true;
        c->Start();
    }
}

void Runtime::RunCallbacks(int list) {
    auto& entries = lists_[list];
    const size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = entries[i];
        if (!c || !c->started_ || !c->isActiveAndEnabled()) continue;
        switch (list) {
            case kFixedList:
                c->FixedUpdate();
                break;
            case kUpdateList:
                c->Update();
                break;
            default:
                c->LateUpdate();
                break;
        }
    }
}

// ---- timers ------------------------------------------------------------------------

void Runtime::AddTimer(Component& owner, std::string name, float delay, float period, bool repeating) {
    if (tearingDown_ || owner.dying_) return;
    if (!std::isfinite(delay) || delay < 0.0f) delay = 0.0f;
    if (!std::isfinite(period) || period < 0.0f) period = 0.0f;
    timers_.push_back({nextTimerId_++, &owner, std::move(name), time_.time + static_cast<double>(delay),
                       period, repeating, timerPass_});
}

void Runtime::CancelTimers(const Component& owner, std::string_view name) {
    for (auto& t : timers_) {
        if (t.owner == &owner && t.name == name) t.cancelled = true;
    }
    std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
}

void Runtime::CancelTimers(const Component& owner) {
    for (auto& t : timers_) {
        if (t.owner == &owner) t.cancelled = true;
    }
    std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
}

bool Runtime::HasTimer(const Component& owner, std::string_view name) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return !t.cancelled && t.owner == &owner && t.name == name; });
}

bool Runtime::HasTimer(const Component& owner) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return !t.cancelled && t.owner == &owner; });
}

void Runtime::RunTimers() {
    ++timerPass_;
    // Copy what a call needs: a method may add or cancel timers, moving the vector.
    std::vector<uint64_t> due;
    for (const auto& t : timers_) {
        if (!t.cancelled && t.pass < timerPass_ && t.fireTime <= time_.time) due.push_back(t.id);
    }
    for (uint64_t id : due) {
        for (int shot = 0; shot < kMaxTimerCatchUp; ++shot) {
            auto it =
                std::find_if(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; });
            if (it == timers_.end() || it->cancelled || it->fireTime > time_.time) break;
            Component* owner = it->owner;
            std::string name = it->name;
            bool again = it->repeating && it->period > 0.0f;
            if (it->repeating) {
                it->fireTime =
                    it->period > 0.0f ? it->fireTime + static_cast<double>(it->period) : time_.time;
            } else {
                it->cancelled = true;
            }
            if (!owner->dying_) CallMethodByName(*owner, name);
            if (!again) break;
        }
    }
    std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
}

// ---- routines ----------------------------------------------------------------------

std::shared_ptr<RoutineState> Runtime::StartRoutine(Component& owner, Routine routine, std::string name) {
    if (!routine.valid()) return nullptr;
    if (tearingDown_ || owner.dying_ || !owner.gameObject().activeInHierarchy()) {
        Log::ErrorFormat("Coroutine couldn't be started because the game object '{0}' is inactive!",
                         owner.gameObject().name);
        return nullptr;
    }
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.Release();
    state->owner = &owner;
    state->name = std::move(name);
    routines_.push_back(state);
    Resume(state);
    return state;
}

size_t Runtime::routineCount() const {
    return static_cast<size_t>(
        std::count_if(routines_.begin(), routines_.end(),
                      [](const std::shared_ptr<RoutineState>& s) { return !s->finished; }));
}

void Runtime::StopRoutine(const std::shared_ptr<RoutineState>& state) {
    if (!state || state->finished) return;
    state->stopped = true;
    if (state->running) return;  // freed when the running resume returns
    state->finished = true;
    if (state->handle) {
        state->handle.destroy();
        state->handle = {};
    }
}

void Runtime::StopRoutines(const Component& owner, std::string_view name) {
    auto copy = routines_;
    for (auto& state : copy) {
        if (state->owner == &owner && state->name == name) StopRoutine(state);
    }
}

void Runtime::StopRoutines(const Component& owner) {
    auto copy = routines_;
    for (auto& state : copy) {
        if (state->owner == &owner) StopRoutine(state);
    }
}

void Runtime::Resume(const std::shared_ptr<RoutineState>& state) {
    if (!state->handle || state->finished) return;
    state->running = true;
    state->handle.resume();
    state->running = false;
    auto& promise = state->handle.promise();
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
            Log::ErrorFormat("Routine '{0}' on {1} failed: {2}", state->name, state->owner->gameObject().name,
                             e.what());
        } catch (...) {
            Log::ErrorFormat("Routine '{0}' on {1} failed", state->name, state->owner->gameObject().name);
        }
        state->stopped = true;
    }
    if (state->handle.done() || state->stopped) {
        state->finished = true;
        state->handle.destroy();
        state->handle = {};
    }
}

void Runtime::RunRoutines(int kind) {
    const auto pass = static_cast<RoutinePass>(kind);
    const size_t count = routines_.size();
    for (size_t i = 0; i < count && i < routines_.size(); ++i) {
        std::shared_ptr<RoutineState> state = routines_[i];
        if (state->finished || !state->handle) continue;
        const RoutineWait& wait = state->handle.promise().wait;
        bool ready = false;
        switch (wait.kind) {
            case RoutineWait::Kind::FixedUpdate:
                ready = pass == RoutinePass::FixedUpdate && fixedStepCount_ > wait.frame;
                break;
            case RoutineWait::Kind::EndOfFrame:
                ready = pass == RoutinePass::EndOfFrame;
                break;
            default:
                if (pass != RoutinePass::Frame || time_.frameCount <= wait.frame) break;
                switch (wait.kind) {
                    case RoutineWait::Kind::GameSeconds:
                        ready = time_.time >= wait.until;
                        break;
                    case RoutineWait::Kind::RealSeconds:
                        ready = time_.realtimeSinceStartup >= wait.until;
                        break;
                    case RoutineWait::Kind::Condition:
                    case RoutineWait::Kind::Routine:
                        ready = !wait.condition || wait.condition();
                        break;
                    default:
                        ready = true;
                        break;
                }
        }
        if (ready) Resume(state);
    }
    std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) { return s->finished; });
}

// ---- scenes ------------------------------------------------------------------------

std::shared_ptr<AsyncOperation> Runtime::QueueSceneLoad(int buildIndex, bool immediate) {
    auto operation = std::make_shared<AsyncOperation>();
    operation->buildIndex_ = buildIndex;
    loads_.push_back({operation, immediate, immediate ? 0 : std::max(1, options_.sceneLoadFrames)});
    return operation;
}

void Runtime::AdvanceSceneLoads() {
    if (loads_.empty()) return;
    PendingLoad& load = loads_.front();
    auto operation = load.operation;
    if (load.framesLeft > 0) {
        int total = std::max(1, options_.sceneLoadFrames);
        --load.framesLeft;
        operation->progress_ = 0.9f * static_cast<float>(total - load.framesLeft) / static_cast<float>(total);
        return;
    }
    if (!load.immediate && !operation->allowSceneActivation) {
        operation->progress_ = 0.9f;
        return;
    }
    loads_.erase(loads_.begin());
    ActivateScene(operation->buildIndex_);
    operation->progress_ = 1.0f;
    operation->done_ = true;
    operation->completed.Invoke();
}

void Runtime::ActivateScene(int buildIndex) {
    const SceneEntry* entry = FindSceneEntry(buildIndex);
    if (!entry) {
        Log::ErrorFormat("Scene {0} couldn't be loaded: no scene has that build index.", buildIndex);
        return;
    }
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnSceneUnloading();
    Scene* old = activeScene_;
    std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) {
        auto* go = dynamic_cast<GameObject*>(d.target.Get());
        auto* c = dynamic_cast<Component*>(d.target.Get());
        Scene* scene = go ? go->scene_ : (c ? c->gameObject().scene_ : nullptr);
        return scene == old;
    });
    DestroyRoots(old);
    old->loaded_ = false;
    SceneManager::sceneUnloaded().Invoke(*old);

    scenes_.push_back(MakeScene(entry->buildIndex, entry->name));
    activeScene_ = scenes_.back().get();
    {
        BuildScope scope;
        entry->build(*activeScene_);
    }
    SceneManager::sceneLoaded().Invoke(*activeScene_);
}

// ---- application notices -----------------------------------------------------------

void Runtime::RequestQuit() {
    quitRequested_ = true;
}

namespace {
template <class Call>
void Broadcast(Runtime& runtime, Call&& call) {
    for (GameObject* object : runtime.AllObjects()) {
        for (size_t i = 0; i < object->components().size(); ++i) {
            Component* c = object->components()[i].get();
            if (c->awoken() && !c->IsDestroying()) call(*c);
        }
    }
}
}  // namespace

void Runtime::SendApplicationPause(bool paused) {
    Broadcast(*this, [&](Component& c) { c.OnApplicationPause(paused); });
}

void Runtime::SendApplicationFocus(bool focused) {
    Broadcast(*this, [&](Component& c) { c.OnApplicationFocus(focused); });
}

void Runtime::SendApplicationQuit() {
    Broadcast(*this, [&](Component& c) { c.OnApplicationQuit(); });
}

// ---- free functions ----------------------------------------------------------------

void Destroy(Object* object, float delay) {
    if (Runtime* runtime = Runtime::TryCurrent()) runtime->Destroy(object, delay);
}

void DontDestroyOnLoad(GameObject& object) {
    Runtime::Current().DontDestroyOnLoad(object);
}

BuildScope::BuildScope() {
    Runtime::Current().BeginBuild();
}
BuildScope::~BuildScope() {
    Runtime::Current().EndBuild();
}

}  // namespace engine
