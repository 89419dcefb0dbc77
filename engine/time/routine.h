/*
 * Defines the coroutine type for timed routines, the values they can wait on and the handle that
 * watches them. A co_await passes through await_transform, which has MakeWait build a RoutineWait;
 * WaitAwaiter then stores it in the promise and the coroutine suspends. Whoever resumed it reads
 * the promise to learn when to go on. Routine owns the frame until Release hands it over, while
 * RoutineHandle only watches the scheduler's state through a weak pointer.
 */
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {

class Component;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind {
        None,
        GameSeconds,
        RealSeconds,
        NextFrame,
        EndOfFrame,
        FixedUpdate,
        Condition,
        Routine
    };
    Kind kind = Kind::None;
    double until = 0.0;               // game or real time
    // For a FixedUpdate wait this holds the fixed step count instead.
    uint64_t frame = 0;               // frame in which the wait began
    std::function<bool()> condition;  // true when the wait is over
};

struct RoutineState;

// A timed routine: a C++20 coroutine started with Component::StartCoroutine.
//   engine::Routine Blink() { while (true) { Toggle(); co_await engine::WaitForSeconds(0.5f); } }
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        // The body doesn't run on the call itself; a Routine dropped unstarted just frees its
        // frame.
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Stays suspended at the end so that done() and the promise can still be read; the frame
        // must then be destroyed by its holder.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        // Kept rather than thrown out of resume(), so the scheduler can log it and end just this
        // routine.
        void unhandled_exception() { error = std::current_exception(); }

        // Defined below the MakeWait overloads it chooses from; an awaitable with no matching
        // overload doesn't compile.
        template <class Awaitable>
        auto await_transform(Awaitable&& awaitable);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            // Frees the frame held so far, which would otherwise leak once the handle is
            // overwritten.
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    // After this the destructor frees nothing: the caller must destroy the frame.
    std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

// A running routine as seen from outside; harmless once the routine has ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}
    bool IsRunning() const;
    const std::weak_ptr<RoutineState>& state() const { return state_; }
    explicit operator bool() const { return IsRunning(); }

private:
    std::weak_ptr<RoutineState> state_;
};

// The waits. Each is a plain value; the routine's promise turns it into a wait record.
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
};
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
};
struct NextFrame {};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
};
struct WaitWhile {
    std::function<bool()> condition;
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
};

namespace detail {
RoutineWait MakeWait(const WaitForSeconds& w);
RoutineWait MakeWait(const WaitForSecondsRealtime& w);
RoutineWait MakeWait(const NextFrame& w);
RoutineWait MakeWait(const WaitForEndOfFrame& w);
RoutineWait MakeWait(const WaitForFixedUpdate& w);
RoutineWait MakeWait(const WaitUntil& w);
RoutineWait MakeWait(const WaitWhile& w);
RoutineWait MakeWait(const RoutineHandle& w);

struct WaitAwaiter {
    RoutineWait wait;
    // Suspends even for a wait of 0 seconds, so a routine looping on one still gives way.
    bool await_ready() const noexcept { return false; }
    // Runs with the coroutine already suspended, so the record is in place when resume() returns.
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

template <class Awaitable>
auto Routine::promise_type::await_transform(Awaitable&& awaitable) {
    return detail::WaitAwaiter{detail::MakeWait(awaitable)};
}

}  // namespace engine
