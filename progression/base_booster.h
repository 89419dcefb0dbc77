#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/time/wall_clock.h"
#include "foundation/object_info.h"

namespace Zorv::Player::Progress::Boosters {

class BaseBooster;

class BaseBoosterSignal : public engine::Event<BaseBooster*> {};

// A timed bonus on the wall clock. Its start is stored under key + "/LastStart", so a booster
// keeps running across restarts until its duration has passed. The effect is applied once per
// run of the booster: a second activation while it runs restarts the time and nothing else.
class BaseBooster : public ObjectInfoImage {
public:
    std::string key;
    engine::Color color = engine::Color::white();
    int hours = 0;
    int minutes = 0;
    int seconds = 0;

    BaseBoosterSignal OnActivate;
    BaseBoosterSignal OnDeactivate;
    BaseBoosterSignal OnEnabled;
    BaseBoosterSignal OnDisabled;

    int Hours() const { return hours; }
    int Minutes() const { return minutes; }
    int Seconds() const { return seconds; }
    engine::TimeSpan Duration() const;
    engine::DateTime StartTime() const { return startTime; }
    bool IsActive() const { return isActive; }
    bool IsEnabled() const { return isEnabled; }
    void SetIsEnabled(bool value);
    // What is left of the duration, from the duration itself down to zero.
    engine::TimeSpan TimeRest() const;
    // 1 at the start, falling to 0.
    float Progress() const;

    // Starts now and stores the start.
    virtual void Activate();
    // Starts from the given moment, storing nothing.
    void Activate(engine::DateTime start);
    virtual void Deactivate();
    // Ends the booster once its duration has passed. A start the clock has gone back before
    // is moved to now, so a clock set back never lengthens the booster.
    void CheckContinuation();
    // Picks up the stored start: the booster runs on when it has not expired. A stored text
    // that cannot be read is logged and counts as none; it stays until the next activation.
    void Init();

protected:
    virtual void Apply() = 0;
    virtual void UnApply() = 0;
    // Init() at once when what the effect goes into has loaded, else at its first load: the
    // load starts a new multiplier list, which would lose an effect applied before it.
    void InitWhenLoaded(bool loaded, engine::Event<>& onLoaded);
    // Gives up waiting; null when what was waited for is gone.
    void StopWaitingForLoad(engine::Event<>* onLoaded);

private:
    std::string StartKey() const { return key + "/LastStart"; }

    engine::ListenerId loadListener = 0;

    engine::DateTime startTime;
    bool isActive = false;
    bool isEnabled = true;
};

}  // namespace Zorv::Player::Progress::Boosters
