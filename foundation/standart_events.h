#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace Events {

namespace detail {
// The life-cycle signals both standard event components raise.
class LifeCycleSignals : public engine::Component {
public:
    engine::Event<> OnAwake;
    engine::Event<> OnStart;
    engine::Event<> OnEnabled;
    engine::Event<> OnDisabled;

    void Awake() override { OnAwake.Invoke(); }
    void Start() override { OnStart.Invoke(); }
    void OnEnable() override { OnEnabled.Invoke(); }
    void OnDisable() override { OnDisabled.Invoke(); }
};
}  // namespace detail

// Turns creation, the first frame, every frame, enabling and disabling into signals.
class StandartEvents : public detail::LifeCycleSignals {
public:
    engine::Event<> OnUpdate;

    void Update() override { OnUpdate.Invoke(); }
};

// The same without the per-frame signal.
class BaseStandartEvents : public detail::LifeCycleSignals {};

}  // namespace Events
