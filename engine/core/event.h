#pragma once

#include <algorithm>
#include <cstddef>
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
// A member listener whose object has died is skipped and dropped. A muted listener keeps its
// place but is passed over without being read; unmuted, it is called from the next invoke.
template <class... Args>
class Event {
public:
    Event() = default;
    // Copying a signal field does not copy who listens to it.
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }
    ~Event() {
        for (Slot slot : listeners_) Drop(*slot.get());
    }

    ListenerId AddListener(std::function<void(Args...)> callback) {
        auto* listener = new Listener();
        listener->call = &CallFunction;
        listener->callback = std::move(callback);
        return Add(*listener);
    }

    template <class T>
    requires std::is_base_of_v<Object, T> ListenerId AddListener(T* target, void (T::*method)(Args...)) {
        static_assert(sizeof method <= sizeof(Listener::methodKey), "a member function pointer fits the key");
        auto* listener = new Listener();
        listener->call = &CallMember<T>;
        listener->target = target;
        listener->life = target->life();
        std::memcpy(listener->methodKey, &method, sizeof method);
        return Add(*listener);
    }

    void RemoveListener(ListenerId id) {
        for (size_t i = 0; i < listeners_.size(); ++i) {
            if (listeners_[i].get()->id == id) return RemoveAt(i);
        }
    }

    // For a listener that does nothing for a while (a relay nobody listens to).
    void SetMuted(ListenerId id, bool muted) {
        for (Slot& slot : listeners_) {
            if (slot.get()->id != id) continue;
            slot.bits = reinterpret_cast<uintptr_t>(slot.get()) | (muted ? kMuted : 0);
            return;
        }
    }

    template <class T>
    requires std::is_base_of_v<Object, T>
    void RemoveListener(T* target, void (T::*method)(Args...)) {
        unsigned char key[sizeof(Listener::methodKey)] = {};
        std::memcpy(key, &method, std::min(sizeof method, sizeof key));
        for (size_t i = 0; i < listeners_.size(); ++i) {
            const Listener& l = *listeners_[i].get();
            if (l.target == target && std::memcmp(l.methodKey, key, sizeof key) == 0) return RemoveAt(i);
        }
    }

    void RemoveAllListeners() {
        auto removed = std::move(listeners_);
        listeners_.clear();
        for (Slot slot : removed) Drop(*slot.get());
    }

    size_t GetListenerCount() const { return listeners_.size(); }

    // Nothing touches the signal after the first call: a listener may free it.
    void Invoke(Args... args) {
        if (listeners_.empty()) return;
        DropDead();
        Snapshot snapshot(listeners_);
        for (size_t i = 0; i < snapshot.count; ++i) {
            const Listener& l = *snapshot.listeners[i];
            if (l.removed || IsDead(l)) continue;
            l.call(l, args...);
        }
    }

private:
    // What an invoke reads of a listener comes first, in one cache line of its own; a
    // listener lives while the signal or a running invoke's snapshot holds it.
    struct alignas(64) Listener {
        void (*call)(const Listener&, Args...) = nullptr;
        const void* target = nullptr;  // member listeners only
        detail::LifeHold life;         // the target's; stays readable after its object died
        unsigned holders = 0;
        bool removed = false;
        unsigned char methodKey[16] = {};
        ListenerId id = 0;
        std::function<void(Args...)> callback;  // plain callables only
    };

    // A listed listener; the low bit of its (aligned) address says it is muted.
    static constexpr uintptr_t kMuted = 1;
    static_assert(alignof(Listener) > kMuted, "a listener's address leaves its low bit free");
    struct Slot {
        uintptr_t bits;
        Listener* get() const { return reinterpret_cast<Listener*>(bits & ~kMuted); }
        bool muted() const { return (bits & kMuted) != 0; }
    };

    // The unmuted listeners when an invoke began, held until it returns (on the stack for a few).
    struct Snapshot {
        static constexpr size_t kInline = 8;
        explicit Snapshot(const std::vector<Slot>& from) {
            if (from.size() > kInline) {
                heap = std::make_unique<Listener*[]>(from.size());
                listeners = heap.get();
            }
            for (Slot slot : from) {
                if (slot.muted()) continue;
                Listener* l = slot.get();
                ++l->holders;
                listeners[count++] = l;
            }
        }
        ~Snapshot() {
            for (size_t i = 0; i < count; ++i) Release(*listeners[i]);
        }
        Snapshot(const Snapshot&) = delete;
        Snapshot& operator=(const Snapshot&) = delete;

        size_t count = 0;
        Listener* inlined[kInline];
        std::unique_ptr<Listener*[]> heap;
        Listener** listeners = inlined;
    };

    static void CallFunction(const Listener& l, Args... args) { l.callback(args...); }

    template <class T>
    static void CallMember(const Listener& l, Args... args) {
        void (T::*method)(Args...);
        std::memcpy(&method, l.methodKey, sizeof method);
        (static_cast<T*>(const_cast<void*>(l.target))->*method)(args...);
    }

    static ListenerId NextId() {
        static ListenerId next = 1;
        return next++;
    }

    static bool IsDead(const Listener& l) { return l.target && !(l.life && l.life->object); }

    static void Release(Listener& l) {
        if (--l.holders == 0) delete &l;
    }
    // The signal lets go of a listener it no longer lists.
    static void Drop(Listener& l) {
        l.removed = true;
        Release(l);
    }

    ListenerId Add(Listener& listener) {
        listener.id = NextId();
        listener.holders = 1;
        listeners_.push_back(Slot{reinterpret_cast<uintptr_t>(&listener)});
        return listener.id;
    }

    void RemoveAt(size_t i) {
        Listener* l = listeners_[i].get();
        listeners_.erase(listeners_.begin() + static_cast<std::ptrdiff_t>(i));
        Drop(*l);
    }

    void DropDead() {
        std::erase_if(listeners_, [](Slot slot) {
            if (slot.muted() || !IsDead(*slot.get())) return false;
            Drop(*slot.get());
            return true;
        });
    }

    std::vector<Slot> listeners_;  // each holds one of its listener's holders
};

}  // namespace engine
