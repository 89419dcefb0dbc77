/*
 * The part of a component that talks to the rest of the engine. It holds its own flags, but
 * timers, routines and the update lists belong to the current Runtime, so most calls pass the
 * component on as the owner of the request. Methods asked for by name are looked up in the table
 * that Methods() returns, which is null unless a class overrides it.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/method_table.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/time/routine_state.h"

namespace engine {

// The owner comes from ConstructingOwner, so derived constructors need not pass it along.
// gameObject_ must stay declared before transform_, whose initialiser reads it. Without an owner
// both are null, and tag() or isActiveAndEnabled() must not be called.
Component::Component()
    : gameObject_(detail::ConstructingOwner()), transform_(gameObject_ ? gameObject_->transform_ : nullptr) {}

Component::~Component() = default;

const std::string& Component::tag() const {
    return gameObject_->tag;
}

bool Component::CompareTag(std::string_view other) const {
    return gameObject_->tag == other;
}

bool Component::isActiveAndEnabled() const {
    // False as soon as destruction reaches the component, although enabled_ stays as it was.
    return enabled_ && !dying_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    // The runtime hears of real changes only, and after the flag is stored, so what it calls sees
    // the new value.
    if (enabled_ == value) return;
    enabled_ = value;
    Runtime::Current().OnEnabledChanged(*this);
}

void Component::SetUpdateIdle(bool idle) {
    if (updateIdle_ == idle) return;
    updateIdle_ = idle;
    // Works without a runtime too: the flag is kept and there is no list to refresh.
    if (Runtime* runtime = Runtime::TryCurrent()) runtime->RefreshDue(*this);
}

void Component::Invoke(std::string_view method, float delay) {
    Runtime& runtime = Runtime::Current();
    // The delay counts from the current game time; the zero period goes with the false that marks
    // a single call.
    runtime.timers_.Add(*this, std::string(method), runtime.time().time, delay, 0.0f, false);
}

void Component::InvokeRepeating(std::string_view method, float delay, float period) {
    Runtime& runtime = Runtime::Current();
    runtime.timers_.Add(*this, std::string(method), runtime.time().time, delay, period, true);
}

void Component::CancelInvoke(std::string_view method) {
    Runtime::Current().timers_.Cancel(*this, method);
}

void Component::CancelInvoke() {
    Runtime::Current().timers_.Cancel(*this);
}

bool Component::IsInvoking(std::string_view method) const {
    return Runtime::Current().timers_.Has(*this, method);
}

bool Component::IsInvoking() const {
    return Runtime::Current().timers_.Has(*this);
}

RoutineHandle Component::StartCoroutine(Routine routine, std::string name) {
    return RoutineHandle(Runtime::Current().routines_.Start(*this, std::move(routine), std::move(name)));
}

RoutineHandle Component::StartCoroutine(std::string_view methodName) {
    const MethodTable* table = Methods();
    // A component without a table and a table without the name end the same way: an error in the
    // log and an empty handle.
    const MethodTable::RoutineMethod* make = table ? table->FindRoutine(methodName) : nullptr;
    if (!make) {
        Log::ErrorFormat("Coroutine '{0}' couldn't be started: {1} has no routine of that name", methodName,
                         gameObject_->name);
        return {};
    }
    // The method name becomes the routine's name, which lets StopCoroutine(name) find it later.
    return StartCoroutine((*make)(*this), std::string(methodName));
}

void Component::StopCoroutine(const RoutineHandle& handle) {
    // The handle does not keep the routine's state alive, so stopping one whose state is gone does
    // nothing.
    if (auto state = handle.state().lock()) Runtime::Current().routines_.Stop(state);
}

void Component::StopCoroutine(std::string_view name) {
    Runtime::Current().routines_.Stop(*this, name);
}

void Component::StopAllCoroutines() {
    Runtime::Current().routines_.Stop(*this);
}

// The result tells whether the method was found and called, not how it fared.
bool CallMethodByName(Component& component, std::string_view method) {
    const MethodTable* table = component.Methods();
    const MethodTable::Method* call = table ? table->FindMethod(method) : nullptr;
    if (!call) {
        Log::ErrorFormat("Trying to Invoke method: {0}.{1} couldn't be called.", component.gameObject().name,
                         method);
        return false;
    }
    (*call)(component);
    return true;
}

}  // namespace engine
