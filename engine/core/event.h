#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"

namespace engine {

using ListenerId = uint64_t;

// A signal field: listeners are plain callables or member functions of objects.
// Invoking goes over a snapshot, so a listener may add or remove listeners, itself
// included; a removed listener is not called again, even within the same invoke.
// A member listener whose object has died is skipped and dropped.
template <class... Args>
class Event {
public:
    Event() = default;
    // Copying a signal field does not copy who listens to it.
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    ListenerId AddListener(std::function<void(Args...)> callback) {
        auto listener = std::make_shared<Listener>();
        listener->id = NextId();
        listener->callback = std::move(callback);
        listeners_.push_back(listener);
        return listener->id;
    }

    template <class T>
    requires std::is_base_of_v<Object, T> ListenerId AddListener(T* target, void (T::*method)(Args...)) {
        auto listener = std::make_shared<Listener>();
        listener->id = NextId();
        listener->life = target->life();
        listener->target = target;
        std::memcpy(listener->methodKey, &method, std::min(sizeof method, sizeof listener->methodKey));
        listener->callback = [target, method](Args... args) { (target->*method)(args...); };
        listeners_.push_back(listener);
        return listener->id;
    }

    void RemoveListener(ListenerId id) {
        for (size_t i = 0; i < listeners_.size(); ++i) {
            if (listeners_[i]->id == id) {
                listeners_[i]->removed = true;
                listeners_.erase(listeners_.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    template <class T>
    requires std::is_base_of_v<Object, T>
    void RemoveListener(T* target, void (T::*method)(Args...)) {
        unsigned char key[sizeof listeners_[0]->methodKey] = {};
        std::memcpy(key, &method, std::min(sizeof method, sizeof key));
        for (size_t i = 0; i < listeners_.size(); ++i) {
            const auto& l = listeners_[i];
            if (l->target == target && std::memcmp(l->methodKey, key, sizeof key) == 0) {
                l->removed = true;
                listeners_.erase(listeners_.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    void RemoveAllListeners() {
        for (auto& l : listeners_) l->removed = true;
        listeners_.clear();
    }

    size_t GetListenerCount() const { return listeners_.size(); }

    // Nothing touches the signal after the first call: a listener may free it.
    void Invoke(Args... args) {
        if (listeners_.empty()) return;
        DropDead();
        auto snapshot = listeners_;
        for (auto& l : snapshot) {
            if (l->removed || IsDead(*l)) continue;
            l->callback(args...);
        }
    }

private:
    struct Listener {
        ListenerId id = 0;
        std::function<void(Args...)> callback;
        std::shared_ptr<detail::Life> life;
        const void* target = nullptr;
        unsigned char methodKey[16] = {};
        bool removed = false;
    };

    static ListenerId NextId() {
        static ListenerId next = 1;
        return next++;
    }

    static bool IsDead(const Listener& l) { return l.target && !(l.life && l.life->object); }

    void DropDead() {
        std::erase_if(listeners_, [](const std::shared_ptr<Listener>& l) {
            bool dead = IsDead(*l);
            if (dead) l->removed = true;
            return dead;
        });
    }

    std::vector<std::shared_ptr<Listener>> listeners_;
};

}  // namespace engine
