/*
 * Carries out destruction in steps. Queue marks an object and stores a weak reference, or sets it
 * aside with a due time; Process moves due entries into the queue and empties it batch by batch
 * through DestroyNow, which runs the callbacks and then frees. destroying_ on an object keeps it
 * from being queued twice, and dying_ on a component keeps it from being disabled twice.
 * DestroyRoots feeds the same queue to clear a scene.
 */
#include "engine/core/destroy_queue.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/data_asset.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"

namespace engine {

namespace {
// Lists a parent before its children, an order the freeing at the end of DestroyNow relies on.
void CollectSubtree(GameObject* root, std::vector<GameObject*>& out) {
    out.push_back(root);
    for (Transform* child : root->transform().children()) CollectSubtree(&child->gameObject(), out);
}

const Scene* SceneOf(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object)) return &go->scene();
    if (auto* c = dynamic_cast<Component*>(object)) return &c->gameObject().scene();
    return nullptr;
}
}  // namespace

void DestroyQueue::Queue(Object* object, float delay) {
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
    // A delayed object is not marked, so it can still be destroyed sooner. Asked at time 12 with a
    // delay of 1.5, it is due at the first Process at or after 13.5. Zero and negative delays
    // queue it at once.
    if (delay > 0.0f) {
        delayed_.push_back({Ref<Object>(object), owner_.time().time + static_cast<double>(delay)});
        return;
    }
    object->destroying_ = true;
    queue_.push_back(Ref<Object>(object));
}

void DestroyQueue::Process() {
    if (!delayed_.empty()) {
        const double now = owner_.time().time;
        // Keeps in front what is not yet due and still alive. Entries whose target has died go to
        // the back with the due ones, and Queue ignores their null.
        auto due = std::partition(delayed_.begin(), delayed_.end(),
                                  [&](const Delayed& d) { return d.time > now && d.target; });
        std::vector<Delayed> fire(due, delayed_.end());
        delayed_.erase(due, delayed_.end());
        for (auto& d : fire) Queue(d.target.Get(), 0.0f);
    }
    int batches = 0;
    while (!queue_.empty() && batches++ < kMaxBatches) {
        // Taken out first, because callbacks in DestroyNow may queue more; that lands in the
        // emptied queue_ and forms the next batch. Whatever remains at the limit waits for the
        // next Process.
        auto batch = std::move(queue_);
        queue_.clear();
        std::vector<Object*> live;
        for (auto& ref : batch) {
            if (Object* o = ref.Get()) live.push_back(o);
        }
        DestroyNow(live);
    }
    owner_.CompactStorage();
}

void DestroyQueue::DestroyNow(const std::vector<Object*>& batch) {
    std::vector<GameObject*> objects;
    std::vector<Component*> components;
    std::unordered_set<GameObject*> seen;
    for (Object* o : batch) {
        if (auto* go = dynamic_cast<GameObject*>(o)) {
            std::vector<GameObject*> subtree;
            CollectSubtree(go, subtree);
            for (GameObject* member : subtree) {
                // A batch may name both a parent and its child; each object is listed once.
                if (seen.insert(member).second) objects.push_back(member);
            }
        } else if (auto* c = dynamic_cast<Component*>(o)) {
            components.push_back(c);
        }
    }
    // Marked before any callback runs, so destroying a child of a dying object from a callback
    // queues nothing.
    for (GameObject* go : objects) go->destroying_ = true;
    // These go with their object; left in, they would hear OnDestroy twice.
    std::erase_if(components, [&](Component* c) { return seen.count(&c->gameObject()) > 0; });

    auto disable = [this](Component* c) {
        if (c->dying_) return;
        // Set before OnDisable is delivered, so the component already reports itself inactive
        // there and a nested call stops at the check above.
        c->dying_ = true;
        owner_.RefreshDue(*c);
        Runtime::DeliverDisable(*c);
    };
    for (GameObject* go : objects) {
        // By index with the size read anew, since a callback may add components and so move the
        // list's storage.
        for (size_t i = 0; i < go->components_.size(); ++i) disable(go->components_[i].get());
    }
    for (Component* c : components) disable(c);

    for (GameObject* go : objects) {
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            // A component that never had Awake gets no OnDestroy either. Every OnDisable of the
            // first loops has run before the first OnDestroy.
            if (!c->awoken_ || c == go->transform_) continue;
            disable(c);  // one added by an earlier OnDestroy
            c->OnDestroy();
        }
    }
    for (Component* c : components) {
        if (c->awoken_) c->OnDestroy();
    }

    for (Component* c : components) {
        // Comes before TakeFromList because the component is still needed to find its object and
        // its list entry.
        owner_.FreeComponent(c);
        c->gameObject().TakeFromList(*c);
    }
    // Detach the roots of the dying trees; children added during the callbacks live on
    // as roots and are destroyed in the next batch.
    for (GameObject* go : objects) {
        Transform& t = go->transform();
        if (t.parent() && !seen.count(&t.parent()->gameObject())) t.parent()->DetachChild(&t);
        // A copy, because DetachChild changes the list being walked.
        auto children = t.children();
        for (Transform* child : children) {
            if (!seen.count(&child->gameObject())) {
                t.DetachChild(child);
                Queue(&child->gameObject(), 0.0f);
            }
        }
    }
    // Backwards, so a tree collected from its root goes leaves first: A, B, C with B and C under A
    // is freed as C, B, A.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) owner_.FreeGameObject(*it);
}

void DestroyQueue::DestroyRoots(const Scene* scene) {
    for (int pass = 0; pass < kMaxRootPasses; ++pass) {
        bool queued = false;
        for (GameObject* o : owner_.AllObjects()) {
            // Only roots are queued, as DestroyNow collects their children. Each pass looks again,
            // because callbacks may have made new roots.
            if ((!scene || &o->scene() == scene) && !o->transform().parent() && !o->destroying_) {
                o->destroying_ = true;
                queue_.push_back(Ref<Object>(o));
                queued = true;
            }
        }
        if (!queued && queue_.empty()) break;
        Process();
    }
}

void DestroyQueue::ForgetDelayed(const Scene* scene) {
    // A target that has already died has no scene, so for a given scene its entry stays until
    // Process drops it.
    std::erase_if(delayed_, [&](const Delayed& d) { return SceneOf(d.target.Get()) == scene; });
}

}  // namespace engine
