#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/time/wall_clock.h"

// A countdown on the wall clock that outlives the process: the finish moment is stored under
// timerName, so a new component of that name picks the countdown up, finished or not. While
// it runs it ticks about once a second of physics steps, each tick measuring the rest on the
// wall clock. Beside the finish it stores when the countdown was started (timerName +
// "/Started"): a clock set back before that moment restarts the countdown at once with the
// length it was given, rather than lengthening it by however far the clock went back.
class TimeRemaining : public engine::Component {
public:
    enum class RemainingState { NotInitialized = 0, Idle = 1, Remaining = 2 };

    RemainingState state = RemainingState::NotInitialized;
    std::string timerName;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    // With nothing stored the countdown starts finished rather than running a first time.
    bool skipFirst = true;

    engine::Event<> OnStart;
    engine::Event<> OnFinish;
    engine::Event<engine::TimeSpan> OnTick;  // the rest

    // The configured length in whole seconds, whatever the rest.
    int TotalRemainingSeconds() const { return hours * 3600 + minutes * 60 + seconds; }
    engine::TimeSpan Rest() const { return rest; }
    engine::DateTime NextFinish() const { return nextFinish; }
    engine::DateTime FinishForStart(engine::DateTime start) const { return start + time; }

    // Starts (or restarts) a countdown that finishes one length after now.
    void StartTimer();
    // Starts one that finishes one length after start, which may lie ahead: a queued finish.
    void StartTimerFrom(engine::DateTime start);
    // Moves the finish earlier by span and starts again from there.
    void Skip(engine::TimeSpan span);
    // Measures the rest now: OnTick while some is left, else the end.
    void Tick();

    // The length is fixed here, so a start requested before the first frame has it.
    void Awake() override;
    // Picks up the stored finish, or starts as skipFirst says.
    void Start() override;
    void FixedUpdate() override;

private:
    std::string StartedKey() const { return timerName + "/Started"; }
    void FixLength();
    void StartAt(engine::DateTime finish);
    void StoreCountdown() const;
    // A clock set back before the start: the countdown starts over at now with its length.
    void RebaseIfClockWentBack(engine::DateTime now);
    void Finish();

    engine::DateTime nextFinish;
    engine::DateTime lastStart;  // the wall-clock moment of the last start
    engine::TimeSpan time{0};
    engine::TimeSpan rest{0};
    float timer = 0.0f;
    bool ticking = false;
    bool lengthFixed = false;
};
