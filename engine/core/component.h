#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/prefetch.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
class Collision2D;
class Routine;
class RoutineHandle;
class MethodTable;
namespace detail {
struct PhysicsAccess;
}

// Something that lives on a game object and receives the life-cycle callbacks.
// Order: Awake (at creation when the object is active, else on first activation),
// OnEnable, Start (once, before its first FixedUpdate or Update), then per frame;
// OnDisable when disabled or deactivated; OnDisable and OnDestroy when destroyed
// at the end of the frame.
class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const { return *transform_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;
    // While idle, the Update pass leaves this component out (it keeps its place in the order):
    // for one whose Update has nothing to do until it says otherwise.
    void SetUpdateIdle(bool idle);
    bool updateIdle() const { return updateIdle_; }
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    // Contacts of the colliders on this object and, on a body's object, of the colliders
    // attached to the body. They are told after the physics step of each fixed step, outside
    // the solver, with deltaTime the fixed step: enter and exit once per collider pair, stay
    // at every later fixed step while the pair touches. Nothing is locked in a callback: it
    // may create and destroy objects, add components, move transforms, set velocities and
    // change colliders and joints. What it destroys still answers until the end of the frame
    // but hears no further contact; a component it adds hears the next contact, not this one;
    // moves, shape changes and new joints take effect at the next step (or query); a contact
    // that its change ends (a collider or body disabled, an object deactivated) is told
    // within the same delivery.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}

    // Method-name timers, counted in game time. They keep running while the component
    // is disabled or its object inactive, and end with the component.
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float period);
    void CancelInvoke(std::string_view method);
    void CancelInvoke();
    bool IsInvoking(std::string_view method) const;
    bool IsInvoking() const;

    // Routines run at once up to their first wait, and stop when the object is
    // deactivated or the component destroyed (not when it is merely disabled).
    RoutineHandle StartCoroutine(Routine routine, std::string name = {});
    RoutineHandle StartCoroutine(std::string_view methodName);
    void StopCoroutine(const RoutineHandle& handle);
    void StopCoroutine(std::string_view name);
    void StopAllCoroutines();

    // The methods this component exposes by name, for timers and named routines.
    virtual const MethodTable* Methods() const { return nullptr; }

    // Asks for the component's table and the first fields its own class adds (see
    // engine/core/prefetch.h), what its callbacks mostly read first.
    void Prefetch() const {
        PrefetchRead(this);
        PrefetchRead(this, sizeof(Component));
        PrefetchRead(this, sizeof(Component) + 64);
    }

    bool started() const { return started_; }
    bool awoken() const { return awoken_; }

private:
    friend class DestroyQueue;
    friend struct detail::PhysicsAccess;
    friend class GameObject;
    friend class RoutineScheduler;
    friend class Runtime;
    friend class TimerQueue;
    GameObject* gameObject_;
    // The object's transform, kept here: a component never changes object, nor an object its
    // transform. A transform names itself (the runtime sets it once it is made).
    Transform* transform_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool pendingAwake_ = false;     // queued by a build scope
    bool startedRoutine_ = false;   // it ever started a routine: only then are there any to stop
    bool enableDelivered_ = false;  // OnEnable ran and no OnDisable has answered it yet
    bool dying_ = false;
    bool updateIdle_ = false;
    unsigned callbackMask_ = 0;
    int listIndex_[4] = {-1, -1, -1, -1};  // fixed update, update, late update, start queue
};

}  // namespace engine
