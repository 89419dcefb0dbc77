#pragma once

namespace engine {

// Where a system stands in each pass of the frame. Within one hook systems run in this
// order, and those of one phase in the order they were made; a new kind of system takes
// its place in the frame here, not by when it happens to be asked for first.
enum class SystemPhase {
    Input,     // polls the devices
    Services,  // hands out what outside services answered (ad networks), after input
    Events,    // routes pointers to the UI, after input
    Physics,   // steps the world
    Tweens,    // advances tweens
    UI,        // lays out and hit-tests the canvases
    Draw,      // draws the frame, after everything that moves
};

// A service that takes part in the frame: input, physics, tweens, drawing … Each kind
// declares its phase as `static constexpr SystemPhase kPhase`, and there is at most one
// of each kind per runtime, made on first use (Runtime::GetSystem).
class System {
public:
    virtual ~System() = default;
    virtual void OnFrameStart() {}             // input, before fixed steps
    virtual void OnFixedStep(float /*dt*/) {}  // after every FixedUpdate pass
    virtual void OnTweens() {}                 // after routines
    virtual void OnDraw() {}                   // after LateUpdate
    virtual void OnEndOfFrame() {}             // after end-of-frame routines, before destruction
    virtual void OnSceneUnloading() {}         // before a scene's objects are destroyed
};

}  // namespace engine
