/*
 * Lets other code hear of a game object's disabling and destruction without adding the component
 * by hand. Attaching finds or adds the component and registers on one of its two signals, which
 * the engine's OnDisable and OnDestroy callbacks then raise. Listeners attached to one object this
 * way share a component, and unattaching looks up that same one.
 */
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "foundation/signals.h"

namespace Extensions::Events {

// Tells listeners when its object is disabled or destroyed; the payload is this component.
class OnDestroyEvent : public engine::Component {
public:
    ObjectSignal OnDestroyActions;
    ObjectSignal OnDisableActions;

    void OnDisable() override { OnDisableActions.Invoke(this); }
    void OnDestroy() override { OnDestroyActions.Invoke(this); }

    using Action = std::function<void(engine::Object*)>;

    // Subscribe to obj's OnDestroyEvent, adding one when it has none.
    static engine::ListenerId AttachDestroyAction(engine::GameObject& obj, Action action) {
        // Keep the returned ID if the listener must be removed later: std::function has no
        // equality between two functions, so the action itself can't serve to find it.
        return On(obj).OnDestroyActions.AddListener(std::move(action));
    }
    // The ID belongs to the disable signal, so it goes back to UnAttachDisableAction and not to
    // the destroy counterpart.
    static engine::ListenerId AttachDisableAction(engine::GameObject& obj, Action action) {
        return On(obj).OnDisableActions.AddListener(std::move(action));
    }
    // A member listener is skipped once its object has died.
    template <class T>
    static void AttachDestroyAction(engine::GameObject& obj, T* target, void (T::*method)(engine::Object*)) {
        On(obj).OnDestroyActions.AddListener(target, method);
    }
    // No ID is returned here, because the target and method together identify the listener when it
    // is removed.
    template <class T>
    static void AttachDisableAction(engine::GameObject& obj, T* target, void (T::*method)(engine::Object*)) {
        On(obj).OnDisableActions.AddListener(target, method);
    }

    // Unsubscribe; nothing happens (and nothing is added) when obj has no OnDestroyEvent.
    static void UnAttachDestroyAction(engine::GameObject& obj, engine::ListenerId id) {
        if (auto* events = obj.GetComponent<OnDestroyEvent>()) events->OnDestroyActions.RemoveListener(id);
    }
    static void UnAttachDisableAction(engine::GameObject& obj, engine::ListenerId id) {
        if (auto* events = obj.GetComponent<OnDestroyEvent>()) events->OnDisableActions.RemoveListener(id);
    }
    // Takes the same target and method that were attached.
    template <class T>
    static void UnAttachDestroyAction(engine::GameObject& obj, T* target,
                                      void (T::*method)(engine::Object*)) {
        if (auto* events = obj.GetComponent<OnDestroyEvent>())
            events->OnDestroyActions.RemoveListener(target, method);
    }
    template <class T>
    static void UnAttachDisableAction(engine::GameObject& obj, T* target,
                                      void (T::*method)(engine::Object*)) {
        if (auto* events = obj.GetComponent<OnDestroyEvent>())
            events->OnDisableActions.RemoveListener(target, method);
    }

private:
    // The lookup comes first so that repeated attaches reuse one component. Adding one each time
    // would spread listeners over several, while removal searches only the one GetComponent
    // returns.
    static OnDestroyEvent& On(engine::GameObject& obj) {
        auto* events = obj.GetComponent<OnDestroyEvent>();
        return events ? *events : obj.AddComponent<OnDestroyEvent>();
    }
};

}  // namespace Extensions::Events
