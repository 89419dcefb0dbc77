/*
 * Runs a timed effect against the wall clock. Activation records the start and calls the
 * subclass's Apply once per run, and Deactivate takes it back with UnApply. No timer runs here, so
 * a booster ends only when something calls CheckContinuation after the duration has passed. Init
 * resumes a stored run, and InitWhenLoaded delays that until the effect's target has loaded.
 */
#include "progression/base_booster.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "engine/core/log.h"
#include "foundation/stored_date_time.h"

namespace Zorv::Player::Progress::Boosters {

engine::TimeSpan BaseBooster::Duration() const {
    return std::chrono::hours(hours) + std::chrono::minutes(minutes) + std::chrono::seconds(seconds);
}

void BaseBooster::SetIsEnabled(bool value) {
    isEnabled = value;
    if (isEnabled)
        OnEnabled.Invoke(this);
    else
        OnDisabled.Invoke(this);
}

// The upper bound is itself held at zero or more, because std::clamp needs ordered bounds and
// negative time fields would reverse them.
engine::TimeSpan BaseBooster::TimeRest() const {
    const engine::TimeSpan rest = startTime + Duration() - engine::WallClock::Now();
    return std::clamp(rest, engine::TimeSpan{0}, std::max(Duration(), engine::TimeSpan{0}));
}

// With a duration of 10 minutes and 150 seconds left this gives 0.25; a duration of zero or less
// gives 0 instead of a division by zero.
float BaseBooster::Progress() const {
    const auto duration = std::chrono::duration<double>(Duration()).count();
    if (duration <= 0.0) return 0.0f;
    return static_cast<float>(std::chrono::duration<double>(TimeRest()).count() / duration);
}

void BaseBooster::Activate() {
    const engine::DateTime now = engine::WallClock::Now();
    Activate(now);
    StoredDateTime::Store(StartKey(), now);
}

void BaseBooster::Activate(engine::DateTime start) {
    startTime = start;
    // A restart during a run skips Apply, so one UnApply still balances it, but OnActivate is
    // raised again.
    if (!isActive) {
        isActive = true;
        Apply();
    }
    OnActivate.Invoke(this);
}

// OnDeactivate is raised even when the booster was not running; only UnApply depends on a run.
void BaseBooster::Deactivate() {
    if (isActive) UnApply();
    isActive = false;
    OnDeactivate.Invoke(this);
}

void BaseBooster::CheckContinuation() {
    if (!isActive) return;
    const engine::DateTime now = engine::WallClock::Now();
    if (now < startTime) {
        engine::Log::WarningFormat("{0}: the clock went back before the booster's start; it counts from now.",
                                   key);
        startTime = now;
        StoredDateTime::Store(StartKey(), now);
    }
    if (startTime + Duration() < now) Deactivate();
}

void BaseBooster::Init() {
    std::optional<engine::DateTime> stored = StoredDateTime::Load(StartKey());
    if (!stored) return;
    const engine::DateTime now = engine::WallClock::Now();
    if (now < *stored) {
        engine::Log::WarningFormat(
            "{0}: the stored start lies ahead of the clock; the booster counts from now.", key);
        stored = now;
        StoredDateTime::Store(StartKey(), now);
    }
    // At the exact end the run is not resumed. The stored start is passed on, so time spent while
    // closed counts against the duration.
    if (*stored + Duration() > now) Activate(*stored);
}

void BaseBooster::InitWhenLoaded(bool loaded, engine::Event<>& onLoaded) {
    // Dropping an earlier wait first keeps repeated calls from running Init twice on one load.
    StopWaitingForLoad(&onLoaded);
    if (loaded) {
        Init();
        return;
    }
    loadListener = onLoaded.AddListener([this, &onLoaded] {
        StopWaitingForLoad(&onLoaded);
        Init();
    });
}

void BaseBooster::StopWaitingForLoad(engine::Event<>* onLoaded) {
    if (onLoaded && loadListener) onLoaded->RemoveListener(loadListener);
    loadListener = 0;
}

}  // namespace Zorv::Player::Progress::Boosters
