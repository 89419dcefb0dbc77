/*
 * Runs a game frame by frame, calling components and systems in a fixed order, and keeps the
 * storage they live in. Components sit in per-callback lists beside a due byte, which RefreshDue
 * updates on each state change, so the passes read bytes instead of components. Freed objects and
 * entries leave null holes, which keeps indexes valid while callbacks run; CompactStorage closes
 * them later. A new component goes through Attach, Awake, OnEnable and RunStarts before its update
 * callbacks come.
 */
#include "engine/core/runtime.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/format.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"

namespace engine {

namespace {
Runtime* current = nullptr;

// How far ahead of itself a callback pass asks for a component.
constexpr size_t kComponentsAhead = 4;

// Walks a snapshot of the objects, so one created by a callback is left out, while the component
// loop re-reads its size because a callback may add to it. Disabled components are reached too,
// once awoken.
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

// Runtimes nest: the one current before is kept in previous_ and put back by the destructor, so
// they must end in the reverse order of their making. A negative or NaN fixedDeltaTime becomes 0,
// which turns fixed steps off.
Runtime::Runtime(RuntimeOptions options)
    : options_(options), scenes_(*this, options.sceneLoadFrames), destroy_(*this), previous_(current) {
    current = this;
    time_.fixedDeltaTime = options_.fixedDeltaTime > 0.0f ? options_.fixedDeltaTime : 0.0f;
}

// This runtime stays current until the last line, so OnDestroy callbacks and ending systems can
// still reach it. Objects go before assets and assets before systems, so each can still find what
// is ended after it.
Runtime::~Runtime() {
    // What the last OnDestroy callbacks start is refused: nothing would ever run it.
    timers_.Close();
    routines_.Close();
    destroy_.ForgetAllDelayed();
    destroy_.DestroyRoots(nullptr);
    routines_.Clear();
    timers_.Clear();
    Resources::UnloadAllAssets();
    // Newest first; a system that has ended is no longer found by those ending after it.
    while (!madeOrder_.empty()) {
        System* ending = madeOrder_.back();
        madeOrder_.pop_back();
        std::replace(systemSlots_.begin(), systemSlots_.end(), ending, static_cast<System*>(nullptr));
        auto it = std::find_if(systems_.begin(), systems_.end(),
                               [ending](const SystemEntry& e) { return e.system.get() == ending; });
        std::unique_ptr<System> owned = std::move(it->system);
        systems_.erase(it);
        owned.reset();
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

size_t Runtime::NewSystemSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

void Runtime::AddSystem(size_t slot, SystemPhase phase, std::unique_ptr<System> system) {
    auto at = std::upper_bound(systems_.begin(), systems_.end(), phase,
                               [](SystemPhase p, const SystemEntry& e) { return p < e.phase; });
    const size_t index = static_cast<size_t>(at - systems_.begin());
    if (systemSlots_.size() <= slot) systemSlots_.resize(slot + 1, nullptr);
    systemSlots_[slot] = system.get();
    madeOrder_.push_back(system.get());
    systems_.insert(at, SystemEntry{phase, std::move(system)});
    // An insertion at or before the running index shifts the running system up by one. With the
    // cursor at 2 and an insertion at 1, the cursor becomes 3 and the pass goes on at 4, instead
    // of calling the same system twice.
    if (systemCursor_ && index <= *systemCursor_) ++*systemCursor_;
}

void Runtime::Frame(float realDelta) {
    if (!std::isfinite(realDelta) || realDelta < 0.0f) realDelta = 0.0f;
    ++time_.frameCount;
    time_.unscaledDeltaTime = realDelta;
    time_.unscaledTime += realDelta;
    time_.realtimeSinceStartup += realDelta;
    // The clamp comes before the scale: 0.5 real seconds with a maximum of 0.1 and a scale of 2
    // give 0.2 of game time, while the unscaled clocks take the full 0.5.
    time_.deltaTime = std::min(realDelta, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;

    scenes_.Advance();
    RunSystems([](System& s) { s.OnFrameStart(); });
    RunFixedSteps();
    RunStarts();
    RunCallbacks(kUpdateList);
    timers_.Run(time_.time);
    RunRoutines(RoutinePass::Frame);
    RunSystems([](System& s) { s.OnTweens(); });
    RunCallbacks(kLateList);
    RunSystems([](System& s) { s.OnDraw(); });
    RunRoutines(RoutinePass::EndOfFrame);
    RunSystems([](System& s) { s.OnEndOfFrame(); });
    destroy_.Process();
}

// Catches the fixed clock up with game time in whole steps, leaving the remainder for a later
// frame. With a step of 0.02 and a game time of 0.05, steps run at 0.02 and 0.04; the next would
// end at 0.06, so it waits.
void Runtime::RunFixedSteps() {
    const float step = time_.fixedDeltaTime;
    if (step <= 0.0f) {
        time_.fixedTime = time_.time;
        return;
    }
    // Inside a step, time and deltaTime are the fixed clock's; the frame's come back after.
    const int maxSteps = static_cast<int>(std::ceil(time_.maximumDeltaTime / step)) + 1;
    const double frameTime = time_.time;
    const float frameDelta = time_.deltaTime;
    int steps = 0;
    // The small tolerance lets a step run when rounding leaves the sum a hair past game time. The
    // cap comes from maximumDeltaTime: 0.25 with a step of 0.1 allows ceil(2.5) + 1 = 4 steps.
    while (time_.fixedTime + step <= frameTime + 1e-7 && steps < maxSteps) {
        ++steps;
        ++fixedStepCount_;
        time_.fixedTime += step;
        time_.time = time_.fixedTime;
        time_.deltaTime = step;
        time_.inFixedStep = true;
        RunStarts();
        RunCallbacks(kFixedList);
        RunSystems([step](System& s) { s.OnFixedStep(step); });
        RunRoutines(RoutinePass::FixedUpdate);
        time_.inFixedStep = false;
    }
    // At the cap the backlog is dropped rather than carried into later frames: with a step of 0.1,
    // a fixed clock at 0.4 and game time at 1.0, it jumps to 0.9. The max keeps it from going back
    // when the steps had caught up.
    if (steps == maxSteps) time_.fixedTime = std::max(time_.fixedTime, frameTime - step);
    time_.time = frameTime;
    time_.deltaTime = frameDelta;
}

void Runtime::RunFor(float seconds, float realDelta) {
    if (realDelta <= 0.0f) return;
    double end = time_.realtimeSinceStartup + static_cast<double>(seconds) - 1e-6;
    while (time_.realtimeSinceStartup < end) Frame(realDelta);
}

GameObject& Runtime::CreateObject(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> owned(new GameObject());
    GameObject& object = *owned;
    object.name = std::move(name);
    object.scene_ = parent ? parent->gameObject().scene_ : &scenes_.active();
    object.arenaIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    {
        detail::ConstructingScope scope(&object);
        auto transform = std::make_unique<Transform>();
        transform->awoken_ = true;
        transform->started_ = true;
        object.transform_ = transform.get();
        transform->transform_ = transform.get();
        object.AddToList(std::move(transform));
    }
    if (parent) {
        parent->AttachChild(object.transform_, -1);
        object.activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
    }
    return object;
}

// Registers a component for the callbacks in its mask plus the start queue, then gives Awake at
// once, or at the end of the outermost build when one is open. On an inactive object Awake waits
// for OnActivated.
void Runtime::Attach(Component& c) {
    for (int list = kFixedList; list <= kLateList; ++list) {
        if (c.callbackMask_ & (1u << list)) {
            c.listIndex_[list] = static_cast<int>(lists_[list].size());
            lists_[list].push_back(&c);
            due_[list].push_back(0);
        }
    }
    c.listIndex_[kStartList] = static_cast<int>(lists_[kStartList].size());
    lists_[kStartList].push_back(&c);
    due_[kStartList].push_back(0);

    if (buildDepth_ > 0) {
        c.pendingAwake_ = true;
        awakeQueue_.push_back(&c);
        return;
    }
    GameObject& object = c.gameObject();
    if (!object.activeInHierarchy()) return;
    c.awoken_ = true;
    RefreshDue(c);
    c.Awake();
    // Awake may have disabled or destroyed the component or deactivated its object, so everything
    // is checked again before OnEnable.
    if (c.enabled_ && !c.dying_ && object.activeInHierarchy()) DeliverEnable(c);
}

void Runtime::DeliverEnable(Component& c) {
    if (c.enableDelivered_) return;
    // The flag changes before the callback, so a component that disables itself in OnEnable still
    // gets its OnDisable, and a repeated enable does nothing.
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
    // Taken out as a whole, since an Awake below may open a build of its own that fills the member
    // queue anew.
    auto queue = std::move(awakeQueue_);
    awakeQueue_.clear();
    // Every mark is cleared before the first Awake: OnActivated skips marked components, so if one
    // Awake activates another queued object, that object's components can be given theirs there,
    // and the loop below passes over them as awoken.
    for (Component* c : queue) {
        if (!c) continue;
        c->pendingAwake_ = false;
    }
    for (Component* c : queue) {
        if (!c || c->dying_) continue;
        GameObject& object = c->gameObject();
        if (!object.activeInHierarchy() || c->awoken_) continue;
        c->awoken_ = true;
        RefreshDue(*c);
        c->Awake();
        if (c->enabled_ && !c->dying_ && object.activeInHierarchy()) DeliverEnable(*c);
    }
}

void Runtime::OnActivated(GameObject& object) {
    for (const auto& c : object.components_) RefreshDue(*c);
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        if (c->pendingAwake_ || c->dying_ || c == object.transform_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            RefreshDue(*c);
            c->Awake();
        }
        if (c->enabled_ && !c->dying_ && object.activeInHierarchy_) DeliverEnable(*c);
        // A callback has deactivated the object again, so the remaining components wait for the
        // next activation.
        if (!object.activeInHierarchy_) return;
    }
}

void Runtime::OnDeactivated(GameObject& object) {
    for (const auto& c : object.components_) RefreshDue(*c);
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        if (c == object.transform_) continue;
        // Routines end with deactivation, while timers are left alone; OnEnabledChanged itself
        // stops neither.
        routines_.Stop(*c);
        DeliverDisable(*c);
    }
}

void Runtime::OnEnabledChanged(Component& c) {
    RefreshDue(c);
    if (c.pendingAwake_ || c.dying_ || !c.awoken_ || !c.gameObject().activeInHierarchy()) return;
    if (c.enabled_) {
        DeliverEnable(c);
    } else {
        DeliverDisable(c);
    }
}

void Runtime::DontDestroyOnLoad(GameObject& object) {
    GameObject& root = object.transform().root().gameObject();
    root.SetSceneRecursive(&scenes_.persistent());
}

bool Runtime::IsDue(const Component& c, int list) {
    const bool live = c.awoken_ && c.enabled_ && !c.dying_ && c.gameObject_->activeInHierarchy_;
    if (list == kStartList) return live && !c.started_;
    return live && c.started_ && !(list == kUpdateList && c.updateIdle_);
}

void Runtime::RefreshDue(Component& c) {
    for (int list = 0; list < kListCount; ++list) {
        // An index of -1, for a list the component isn't in, becomes a huge size_t and fails the
        // bounds test.
        const auto index = static_cast<size_t>(c.listIndex_[list]);
        // A component of another run (changed while this one is current) has no entry here.
        if (index < lists_[list].size() && lists_[list][index] == &c)
            due_[list][index] = IsDue(c, list) ? 1 : 0;
    }
}

// A stale byte would silently stop (or wrongly run) a component's callbacks: builds with
// assertions check every entry against its component before each pass.
void Runtime::CheckDue([[maybe_unused]] int list) const {
#ifndef NDEBUG
    for (size_t i = 0; i < lists_[list].size(); ++i) {
        const Component* c = lists_[list][i];
        const bool due = c && IsDue(*c, list);
        if (due != (due_[list][i] != 0)) {
            // Straight to stderr: a test's quiet console would swallow the reason for the abort.
            const std::string why =
                Format("callback list {0}, entry {1} ('{2}'): due is {3}, marked {4}", list, i,
                       c ? c->gameObject().name : std::string("freed"), due, !due);
            std::fprintf(stderr, "stale due byte: %s\n", why.c_str());
            std::abort();
        }
    }
#endif
}

// Takes each due component off the queue and gives it Start. The size is re-read, so a component
// attached by a Start can get its own in the same pass; those not due keep their place for later.
void Runtime::RunStarts() {
    CheckDue(kStartList);
    auto& queue = lists_[kStartList];
    auto& due = due_[kStartList];
    for (size_t i = 0; i < queue.size(); ++i) {
        if (!due[i]) continue;
        Component* c = queue[i];
        // All bookkeeping comes before Start: started_ and the refresh make the component due for
        // its update lists, and the index of -1 keeps FreeComponent from counting the hole twice.
        c->started_ = true;
        queue[i] = nullptr;
        due[i] = 0;
        c->listIndex_[kStartList] = -1;
        ++listHoles_[kStartList];
        RefreshDue(*c);
        c->Start();
    }
}

void Runtime::RunCallbacks(CallbackList list) {
    CheckDue(list);
    auto& entries = lists_[list];
    auto& due = due_[list];
    // Fixed up front, so components attached during the pass wait for the next one.
    const size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        // Each component lives apart: asked for a few ahead, they arrive while the ones before
        // run. A callback may take one off the list on the way, which clears its due byte.
        if (i + kComponentsAhead < count && due[i + kComponentsAhead])
            entries[i + kComponentsAhead]->Prefetch();
        if (!due[i]) continue;
        Component* c = entries[i];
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

// Entries are nulled, not erased, so other components' indexes hold and a pass under way can go on
// over the list.
void Runtime::FreeComponent(Component* c) {
    for (int list = 0; list < kListCount; ++list) {
        int index = c->listIndex_[list];
        if (index >= 0) {
            lists_[list][static_cast<size_t>(index)] = nullptr;
            due_[list][static_cast<size_t>(index)] = 0;
            ++listHoles_[list];
            c->listIndex_[list] = -1;
        }
    }
    if (c->pendingAwake_)
        std::replace(awakeQueue_.begin(), awakeQueue_.end(), c, static_cast<Component*>(nullptr));
    timers_.Cancel(*c);
    routines_.Stop(*c);
}

void Runtime::FreeGameObject(GameObject* go) {
    for (auto& c : go->components_) FreeComponent(c.get());
    size_t index = go->arenaIndex_;
    go->transform_->children_.clear();
    go->transform_->parent_ = nullptr;
    objects_[index].reset();
    ++objectHoles_;
}

namespace {
// Compacting a list writes to every entry after its first hole, a cache line each: with a
// crowd, a pass over all of them costs more than the frames that skip the holes meanwhile.
constexpr size_t kHoleShare = 8;
// Holds off until holes are an eighth of the entries: of 100, 12 holes give 96 and wait, 13 give
// 104 and compact.
bool WorthCompacting(size_t holes, size_t entries) {
    return holes > 0 && holes * kHoleShare >= entries;
}
}  // namespace

void Runtime::CompactStorage() {
    for (int list = 0; list < kListCount; ++list) {
        if (WorthCompacting(listHoles_[list], lists_[list].size())) CompactList(list);
    }
    if (WorthCompacting(objectHoles_, objects_.size())) {
        const auto firstHole = std::find(objects_.begin(), objects_.end(), nullptr);
        const auto from = static_cast<size_t>(firstHole - objects_.begin());
        objects_.erase(std::remove(firstHole, objects_.end(), nullptr), objects_.end());
        for (size_t i = from; i < objects_.size(); ++i) objects_[i]->arenaIndex_ = i;
        objectHoles_ = 0;
    }
}

// Slides the live entries down with their due bytes: A, null, B, C becomes A, B, C, with B now at
// index 1 and C at 2.
void Runtime::CompactList(int list) {
    auto& entries = lists_[list];
    auto& due = due_[list];
    // Entries before the first hole keep their places.
    size_t write = static_cast<size_t>(std::find(entries.begin(), entries.end(), nullptr) - entries.begin());
    for (size_t read = write; read < entries.size(); ++read) {
        Component* c = entries[read];
        if (!c) continue;
        c->listIndex_[list] = static_cast<int>(write);
        due[write] = due[read];
        entries[write++] = c;
    }
    entries.resize(write);
    due.resize(write);
    listHoles_[list] = 0;
}

void Runtime::RequestQuit() {
    quitRequested_ = true;
}

void Runtime::SendApplicationPause(bool paused) {
    Broadcast(*this, [&](Component& c) { c.OnApplicationPause(paused); });
}

void Runtime::SendApplicationFocus(bool focused) {
    Broadcast(*this, [&](Component& c) { c.OnApplicationFocus(focused); });
}

void Runtime::SendApplicationQuit() {
    Broadcast(*this, [&](Component& c) { c.OnApplicationQuit(); });
}

void Destroy(Object* object, float delay) {
    if (Runtime* runtime = Runtime::TryCurrent()) runtime->destroy_.Queue(object, delay);
}

void DontDestroyOnLoad(GameObject& object) {
    Runtime::Current().DontDestroyOnLoad(object);
}

// Scopes nest by a depth count, and the Awakes held back run when the outermost ends, so the same
// runtime must be current at both ends.
BuildScope::BuildScope() {
    Runtime::Current().BeginBuild();
}
BuildScope::~BuildScope() {
    Runtime::Current().EndBuild();
}

}  // namespace engine
