#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/core/log.h"
#include "engine/tween/tween_system.h"

namespace engine {

using tween_detail::SlotState;

namespace {

using State = tween_detail::TweenState;

// A step that spans more passes than this (a long stall under a very short loop) skips the
// callbacks and timeline walks of the passes in between rather than hanging the frame.
constexpr int kMaxPassesPerStep = 1000;

double FullDuration(const State& core) {
    if (core.loops < 0) return core.duration > 0.0f ? std::numeric_limits<double>::infinity() : 0.0;
    return static_cast<double>(core.duration) * core.loops;
}

double Elapsed(const State& core) {
    return static_cast<double>(core.duration) * core.completedLoops + core.position;
}

// Puts the tween at `time` seconds after its delay: passes completed, place in the pass,
// complete or not. A zero-length tween completes at once, endless or not.
void Place(State& core, double time) {
    time = std::max(time, 0.0);
    const double duration = core.duration;
    if (duration <= 0.0) {
        core.completedLoops = core.loops < 0 ? 1 : core.loops;
        core.position = 0.0;
        core.complete = true;
        return;
    }
    if (core.loops > 0 && time >= duration * core.loops) {
        core.completedLoops = core.loops;
        core.position = duration;
        core.complete = true;
        return;
    }
    double passes = std::floor(time / duration);
    double position = time - passes * duration;
    if (position >= duration) {
        passes += 1.0;
        position = 0.0;
    }
    core.completedLoops =
        static_cast<int>(std::min(passes, static_cast<double>(std::numeric_limits<int>::max())));
    core.position = position;
    core.complete = false;
}

// The pass being shown and the progress through it (0..1, before easing).
void ShownPass(const State& core, int& pass, double& progress) {
    if (core.complete) {
        pass = std::max(0, core.completedLoops - 1);
        progress = 1.0;
        return;
    }
    pass = core.completedLoops;
    progress = core.duration > 0.0f ? core.position / core.duration : 0.0;  // a rewound zero-length part
}

bool AtStart(const State& core) {
    return core.completedLoops == 0 && core.position == 0.0 && !core.complete;
}

bool Backward(const State& core, int pass) {
    return core.loopType == LoopType::Yoyo && pass % 2 == 1;
}

// A sequence's timeline time at `position` in pass `pass`.
double Timeline(const State& core, int pass, double position) {
    const double duration = core.duration;
    if (duration <= 0.0) return 0.0;
    double progress = std::clamp(position / duration, 0.0, 1.0);
    if (Backward(core, pass)) progress = 1.0 - progress;
    const Ease ease = static_cast<Ease>(core.ease);
    if (ease == Ease::Linear) return duration * progress;
    return duration * static_cast<double>(EaseValue(ease, static_cast<float>(progress)));
}

}  // namespace

bool TweenSystem::Fire(const tween_detail::Callback& callback, Token token) {
    if (callback) {
        tween_detail::Callback keep = callback;
        try {
            (*keep)();
        } catch (const std::exception& e) {
            Log::ErrorFormat("A tween callback failed: {0}", e.what());
        } catch (...) {
            Log::Error("A tween callback failed");
        }
    }
    return IsLive(token);
}

void TweenSystem::Advance(uint32_t id, float dt) {
    Core& core = At(id);
    State& state = core.state;
    if (!state.playing || state.complete) return;
    double step = static_cast<double>(dt) * state.timeScale;
    if (state.waiting) {
        core.delayElapsed += step;
        if (core.delayElapsed < core.delay) return;
        step = core.delayElapsed - core.delay;
        core.delayElapsed = core.delay;
        state.waiting = false;
    }
    if (!(state.started && state.startFired) && !Begin(id)) return;
    GotoTime(id, Elapsed(state) + step, true);
}

// Captures the start value on first use and fires OnStart once; false when that ended it.
bool TweenSystem::Begin(uint32_t id) {
    State& state = StateOf(id);
    if (state.startFired && state.started) return true;
    Core& core = At(id);
    const Token token = TokenOf(id);
    if (!state.started) {
        state.started = true;
        if (!core.IsSequence()) {
            Object* target = TargetOf(id);
            if (!target) {
                DiscardRoot(id);
                return false;
            }
            core.driver()->Start(*target, core.relative);
        }
    }
    if (state.startFired) return true;
    state.startFired = true;
    return Fire(core.onStart, token);
}

void TweenSystem::GotoTime(uint32_t id, double time, bool fire) {
    State& core = StateOf(id);
    const Token token = TokenOf(id);
    const int oldLoops = core.completedLoops;
    const double oldPosition = core.position;
    const bool wasComplete = core.complete;
    Place(core, time);
    bool alive = At(id).IsSequence() ? RenderSequence(id, oldLoops, oldPosition, fire) : RenderValue(id);
    if (!alive || !IsLive(token) || !fire) return;
    // Without a callback nothing could have ended it since the check above.
    if (core.hasOnUpdate && !Fire(At(id).onUpdate, token)) return;
    for (int pass = std::max(oldLoops, core.completedLoops - kMaxPassesPerStep); pass < core.completedLoops;
         ++pass) {
        if (!Fire(At(id).onStepComplete, token)) return;
    }
    if (!core.complete || wasComplete) return;
    if (!Fire(At(id).onComplete, token)) return;
    if (!core.nested && core.complete) KillNow(id, true);
}

bool TweenSystem::RenderValue(uint32_t id) {
    const State& core = StateOf(id);
    Object* target = TargetOf(id);
    if (!target) {
        DiscardRoot(id);
        return false;
    }
    int pass = 0;
    double progress = 0.0;
    ShownPass(core, pass, progress);
    if (Backward(core, pass)) progress = 1.0 - progress;
    int passes = core.loopType == LoopType::Incremental ? pass : 0;
    At(id).driver()->Render(*target, EaseValue(static_cast<Ease>(core.ease), static_cast<float>(progress)),
                            passes);
    return true;
}

// Walks the timeline from its last rendered time to the new place, pass by pass, so every
// part and callback on the way is reached in order. Moving back (a restart) rewinds to the
// start and replays quietly.
bool TweenSystem::RenderSequence(uint32_t id, int oldLoops, double oldPosition, bool fire) {
    const State& core = StateOf(id);
    int endPass = 0;
    double endProgress = 0.0;
    ShownPass(core, endPass, endProgress);
    const double endPosition = endProgress * core.duration;

    Core& timeline = At(id);
    bool fromStart = !timeline.timelineBegun;
    if (!timeline.timelineBegun) {
        timeline.timelineBegun = true;
        timeline.timelineTime = 0.0;
    }
    int pass = oldLoops;
    if (endPass < pass || (endPass == pass && endPosition < oldPosition)) {
        if (!SpanTo(id, 0.0, false, false)) return false;
        pass = 0;
        fromStart = true;
        fire = false;
    }
    if (endPass - pass > kMaxPassesPerStep) pass = endPass - kMaxPassesPerStep;
    while (true) {
        const bool last = pass >= endPass;
        if (!SpanTo(id, Timeline(core, pass, last ? endPosition : core.duration), fromStart, fire))
            return false;
        if (last) return true;
        ++pass;
        fromStart = false;
        if (core.loopType != LoopType::Yoyo) {
            if (!SpanTo(id, 0.0, false, false)) return false;
            fromStart = true;
        } else if (pass % 2 == 0) {
            fromStart = true;  // a forward yoyo pass sets off from the start again
        }
    }
}

// Moves the timeline to `time`. Forward, parts are played in start order and callbacks
// fire; backward, parts are set back in reverse order and nothing fires.
bool TweenSystem::SpanTo(uint32_t id, double time, bool fromStart, bool fire) {
    Core& core = At(id);
    const Token token = TokenOf(id);
    const double previous = core.timelineTime;
    const auto& items = core.sequence->items;
    if (time == previous && !fromStart) return true;
    if (time >= previous) {
        for (size_t i = 0; i < items.size(); ++i) {
            const double start = items[i].start;
            if (start > time) break;
            if (items[i].callback) {
                bool reached = fromStart ? start >= previous : start > previous;
                if (fire && reached && !Fire(items[i].callback, token)) return false;
                continue;
            }
            if (!RenderChild(id, items[i].tween, time - start, true, fire)) return false;
        }
    } else {
        for (size_t i = items.size(); i-- > 0;) {
            if (items[i].callback) continue;
            if (!RenderChild(id, items[i].tween, std::max(0.0, time - items[i].start), false, false))
                return false;
        }
    }
    if (!IsLive(token)) return false;
    core.timelineTime = time;
    return true;
}

bool TweenSystem::RenderChild(uint32_t sequence, uint32_t child, double local, bool forward, bool fire) {
    const State& core = StateOf(child);
    const Token token = TokenOf(child);
    const Core& slot = At(child);
    if (slot.life && !slot.life->object) {
        DiscardRoot(sequence);
        return false;
    }
    const double time = local - slot.delay;
    if (forward) {
        if (core.complete || time < 0.0) return true;
        if (!Begin(child)) return false;
        GotoTime(child, std::min(time, FullDuration(core)), fire);
    } else {
        // Parts left at their end or at their start stay there, so they do not overwrite the
        // parts before them that are being set back.
        if (!core.started || (core.complete && time >= FullDuration(core))) return true;
        if (time <= 0.0) return AtStart(core) || Rewind(child);
        GotoTime(child, time, false);
    }
    return IsLive(token);
}

// Sets a started tween or part back to its start value, not complete.
bool TweenSystem::Rewind(uint32_t id) {
    State& core = StateOf(id);
    const Token token = TokenOf(id);
    core.completedLoops = 0;
    core.position = 0.0;
    core.complete = false;
    if (!At(id).IsSequence()) return RenderValue(id) && IsLive(token);
    if (!SpanTo(id, 0.0, false, false)) return false;
    At(id).timelineBegun = false;
    return IsLive(token);
}

void TweenSystem::CompleteNow(uint32_t id) {
    State& core = StateOf(id);
    if (core.loops < 0 && core.duration > 0.0f) return;  // endless: there is no end to reach
    Core& slot = At(id);
    slot.delayElapsed = slot.delay;
    NoteDelay(core, slot);
    if (!Begin(id)) return;
    GotoTime(id, FullDuration(StateOf(id)), true);
}

void TweenSystem::RestartNow(uint32_t id, bool includeDelay) {
    State& core = StateOf(id);
    Core& slot = At(id);
    slot.delayElapsed = includeDelay ? 0.0 : slot.delay;
    NoteDelay(core, slot);
    core.playing = true;
    if (core.started) Rewind(id);
}

void TweenSystem::MarkKilled(uint32_t id) {
    State& state = StateOf(id);
    if (state.state != SlotState::Active) return;
    state.state = SlotState::Killed;
    ++state.generation;
    killed_.push_back(id);
    const Core& core = At(id);
    if (!core.sequence) return;
    for (const auto& item : core.sequence->items) {
        if (item.tween != tween_detail::kNone) MarkKilled(item.tween);
    }
}

void TweenSystem::KillNow(uint32_t id, bool fireKill) {
    if (StateOf(id).state != SlotState::Active) return;
    MarkKilled(id);
    Core& core = At(id);
    if (!fireKill || !core.onKill) return;
    tween_detail::Callback callback = std::move(core.onKill);
    Fire(callback, TokenOf(id));
}

// A part whose target was freed takes its whole sequence with it, silently.
void TweenSystem::DiscardRoot(uint32_t id) {
    while (StateOf(id).nested && At(id).parent != tween_detail::kNone) id = At(id).parent;
    KillNow(id, false);
}

}  // namespace engine
