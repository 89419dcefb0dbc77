/*
 * Runs timed status effects as coroutines: a wait for the data's delay, then one action or one per
 * frame until the time is used up, then removal of the component. SetData and the coroutine meet
 * in the shared time field, so new data lengthens an effect that is already running. The microbe
 * variant adds registration with its microbe at Start, damage through the microbe's main
 * Injurable, and a single unregistering whichever of disabling and destruction comes first.
 */
#include "microbe/influence.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/time/time.h"
#include "microbe/microbe.h"

namespace Zorv::Mechanics::Influences {

// The test is one-sided: keys {A} match other keys {A, B}, but {A, B} do not match {A}.
bool InfluenceData::HasSameKeys(const InfluenceData& other) const {
    return std::all_of(keys.begin(), keys.end(), [&other](const engine::Ref<engine::Object>& key) {
        return std::find(other.keys.begin(), other.keys.end(), key) != other.keys.end();
    });
}

void MicrobeInfluenceData::DoChangers(Zorv::Microbes::Microbe& microbe) {
    for (MicrobeParameterChanger& changer : additionalParameterChangers) changer.Do(microbe);
}

void MicrobeInfluenceData::UnDoChangers(Zorv::Microbes::Microbe& microbe) {
    for (MicrobeParameterChanger& changer : additionalParameterChangers) changer.UnDo(microbe);
}

void Influence::SetData(std::shared_ptr<InfluenceData> value) {
    data = std::move(value);
    if (data) time = data->time.Value();
}

void Influence::Start() {
    StartCoroutine(Life());
}

engine::Routine Influence::Life() {
    co_await engine::WaitForSeconds(data ? data->delay : 0.0f);
    if (data && data->mode == InfluenceMode::Permanent) {
        // Read again after the delay, so the effect gets its full time from here, at the
        // parameter's present value.
        time = data->time.Value();
        // SetData refreshes the time left, so a refreshed effect runs on.
        while (time > 0.0f) {
            // Time is taken off before acting, so the last frame still acts in full: 1 s at 0.4 s
            // a frame goes 0.6, 0.2, -0.2 and acts three times.
            time -= engine::Time::deltaTime();
            DoInfluence();
            if (time > 0.0f) co_await engine::NextFrame{};
        }
    } else if (data) {
        DoInfluence();
    }
    engine::Destroy(this);
}

void MicrobeInfluence::Start() {
    microbe = GetComponent<Zorv::Microbes::Microbe>();
    if (Zorv::Microbes::Microbe* owner = microbe.Get()) {
        registered = true;
        owner->RegisterInfluence(this);
    }
    Influence::Start();
}

void MicrobeInfluence::SetData(std::shared_ptr<InfluenceData> value) {
    // A copy, not a reference: the base call overwrites the member Data() refers to, and the old
    // data must outlive it for its changers to be undone.
    const std::shared_ptr<InfluenceData> old = Data();
    Influence::SetData(std::move(value));
    effect = dynamic_cast<const MicrobeInfluenceData*>(Data().get());
    Zorv::Microbes::Microbe* owner = microbe.Get();
    // The same data object again is a plain refresh and leaves the changers alone. Before Start
    // has registered the influence there is nothing to swap.
    if (!registered || !owner || old == Data()) return;
    if (auto* before = dynamic_cast<MicrobeInfluenceData*>(old.get())) before->UnDoChangers(*owner);
    if (auto* after = dynamic_cast<MicrobeInfluenceData*>(Data().get())) after->DoChangers(*owner);
}

void MicrobeInfluence::DoInfluence() {
    Zorv::Microbes::Microbe* owner = microbe.Get();
    // Speed and Abstract effects have no action of their own here.
    if (!effect || !owner || effect->parameter != MicrobeInfluenceParameter::Health) return;
    Injurable* health = owner->mainInjuring.Get();
    if (!health) return;
    float damage = effect->value.Value();
    // A value of 10 in a 0.02 s frame deals 0.2 before resistances; a Once effect deals the whole
    // 10.
    if (effect->mode == InfluenceMode::Permanent) damage *= engine::Time::deltaTime();
    Injurable* target = nullptr;
    float received = 0.0f;
    float hp = 0.0f;
    health->Damage(damage, target, received, hp, effect->value.tags, nullptr);
    OnDamaged.Invoke(target, received, hp);
}

void MicrobeInfluence::Unregister() {
    if (!registered) return;
    // Cleared before the call, so OnDisable followed by OnDestroy unregisters once.
    registered = false;
    if (Zorv::Microbes::Microbe* owner = microbe.Get()) owner->UnRegisterInfluence(this);
}

void MicrobeInfluence::OnDisable() {
    Unregister();
    engine::Destroy(this);
}

void MicrobeInfluence::OnDestroy() {
    Unregister();
}

}  // namespace Zorv::Mechanics::Influences
