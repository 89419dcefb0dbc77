/*
 * Runs a countdown toward a stored wall-clock moment. `Start` either finishes at once, resumes the
 * stored countdown or begins a new one; the other ways to start meet in `StartAt`, which stores
 * both the finish and the start. `FixedUpdate` then paces `Tick`, which measures the rest anew
 * from the clock instead of summing up steps, so lost frames cause no drift. `Finish` stops the
 * ticking but leaves the stored moments in place, so a later `Start` finds the countdown finished.
 */
#include "foundation/time_remaining.h"

#include <chrono>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/time/date_time_text.h"
#include "engine/time/time.h"
#include "foundation/stored_date_time.h"

void TimeRemaining::Awake() {
    FixLength();
}

void TimeRemaining::FixLength() {
    // Whichever entry point comes first fixes the length; later changes to `hours`, `minutes` or
    // `seconds` do not reach `time`.
    if (lengthFixed) return;
    lengthFixed = true;
    time = std::chrono::hours{hours} + std::chrono::minutes{minutes} + std::chrono::seconds{seconds};
}

void TimeRemaining::Start() {
    FixLength();
    const engine::DateTime now = engine::WallClock::Now();
    const std::optional<engine::DateTime> stored = StoredDateTime::Load(timerName);
    const engine::DateTime finish = stored ? *stored : skipFirst ? now : now + time;
    // This path raises `OnFinish` without `OnStart`, and stores nothing.
    if (finish <= now) {
        nextFinish = finish;
        Finish();
        return;
    }
    if (!stored) {
        StartAt(finish);
        return;
    }
    // A countdown taken up again keeps the start it was given; without one it had a plain start.
    const std::optional<engine::DateTime> startedAt = StoredDateTime::Load(StartedKey());
    nextFinish = finish;
    lastStart = startedAt ? *startedAt : finish - time;
    // Must come before `rest` is taken, as it may move `nextFinish`.
    RebaseIfClockWentBack(now);
    state = RemainingState::Remaining;
    rest = nextFinish - now;
    ticking = true;
    OnStart.Invoke();
}

void TimeRemaining::StartTimer() {
    FixLength();
    StartAt(engine::WallClock::Now() + time);
}

void TimeRemaining::StartTimerFrom(engine::DateTime start) {
    FixLength();
    StartAt(FinishForStart(start));
}

void TimeRemaining::Skip(engine::TimeSpan span) {
    // With 10 minutes left, a span of 3 leaves 7. A span longer than the rest puts the finish in
    // the past, and the next tick ends the countdown.
    StartAt(nextFinish - span);
}

void TimeRemaining::StartAt(engine::DateTime finish) {
    const engine::DateTime now = engine::WallClock::Now();
    nextFinish = finish;
    lastStart = now;
    StoreCountdown();
    state = RemainingState::Remaining;
    rest = finish - now;
    ticking = true;
    OnStart.Invoke();
}

void TimeRemaining::StoreCountdown() const {
    StoredDateTime::Store(timerName, nextFinish);
    StoredDateTime::Store(StartedKey(), lastStart);
}

void TimeRemaining::RebaseIfClockWentBack(engine::DateTime now) {
    if (now >= lastStart) return;
    // Started at 12:00 to finish at 13:00, with the clock now at 11:00: the length is one hour, so
    // the finish becomes 12:00 instead of staying two hours away.
    const engine::TimeSpan length = nextFinish - lastStart;
    engine::Log::WarningFormat(
        "{0}: the clock went back to {1}, before the countdown's start at {2}; it starts "
        "over with its length.",
        timerName, engine::DateTimeToText(now), engine::DateTimeToText(lastStart));
    lastStart = now;
    nextFinish = now + length;
    StoreCountdown();
}

void TimeRemaining::FixedUpdate() {
    if (!ticking) return;
    if (timer <= 0.0f) {
        // Added, not assigned, so an overshoot carries over: at -0.2 the next wait is 0.8. As
        // `timer` begins at 0, the first running step ticks at once.
        timer += 1.0f;
        Tick();
    } else {
        timer -= engine::Time::fixedDeltaTime();
    }
}

void TimeRemaining::Tick() {
    engine::Log::Info("tick");
    const engine::DateTime now = engine::WallClock::Now();
    if (state == RemainingState::Remaining) RebaseIfClockWentBack(now);
    rest = nextFinish - now;
    if (rest > engine::TimeSpan::zero()) {
        OnTick.Invoke(rest);
    } else {
        Finish();
    }
}

void TimeRemaining::Finish() {
    // Cleared before the event, so a listener may start the next countdown without having it
    // switched off again afterwards.
    ticking = false;
    state = RemainingState::Idle;
    OnFinish.Invoke();
}
