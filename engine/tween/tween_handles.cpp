/*
 * Carries out the calls made on tween and sequence handles. Each call turns its handle into a slot
 * through Lookup, which yields null pointers for a dead handle, so queries answer with zeros and
 * settings fall through. Simple settings write the slot's state directly, while completing,
 * killing and restarting go on to the playback functions of TweenSystem. Sequence calls build a
 * timeline of items sorted by start and keep the sequence's duration in step with it; playback
 * walks that list later.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"

namespace engine {

using tween_detail::Callback;
using tween_detail::SequenceData;
using tween_detail::SequenceItem;
using tween_detail::TweenCore;
using tween_detail::TweenState;
using tween_detail::ValidSeconds;

namespace {

// An empty function becomes a null pointer, so clearing OnUpdate also clears hasOnUpdate; a
// pointer to an empty function would still count as set.
Callback Wrap(std::function<void()> callback) {
    if (!callback) return nullptr;
    return std::make_shared<const std::function<void()>>(std::move(callback));
}

// Keeps the items ordered by start; an item goes after those starting at the same time.
void InsertItem(std::vector<SequenceItem>& items, SequenceItem item) {
    // With starts 0, 1, 1, 2 a new item at 1 lands at index 3. SpanTo stops at the first item that
    // starts after its time, so an unsorted list would leave due parts unplayed.
    auto place = std::upper_bound(items.begin(), items.end(), item.start,
                                  [](double time, const SequenceItem& other) { return time < other.start; });
    items.insert(place, std::move(item));
}

}  // namespace

// The system can be set while state and core are null, so callers must test state or core. Those
// two are null together.
TweenSystem::Slot TweenSystem::Lookup(const Tween& handle) {
    TweenSystem* system = Resolve(handle.system_);
    State* state = system ? system->Live(handle.index_, handle.generation_) : nullptr;
    return {system, state, state ? &system->At(handle.index_) : nullptr};
}

void TweenSystem::SetCallback(const Tween& handle, Callback Core::*field, std::function<void()> callback) {
    auto [system, state, core] = Lookup(handle);
    if (!core) return;
    core->*field = Wrap(std::move(callback));
    // Recomputed whichever field was set, because GotoTime trusts this flag instead of looking at
    // onUpdate itself.
    state->hasOnUpdate = static_cast<bool>(core->onUpdate);
}

// For calls a sequence must decide on behalf of its parts. Clearing the two pointers in the
// returned copy makes a nested tween look dead to the caller; the slot itself is untouched.
TweenSystem::Slot TweenSystem::Lookup(const Tween& handle, std::string_view what) {
    Slot slot = Lookup(handle);
    if (slot.state && slot.state->nested) {
        Log::WarningFormat("{0} of a tween inside a sequence is up to the sequence; ignored.", what);
        slot.state = nullptr;
        slot.core = nullptr;
    }
    return slot;
}

bool Tween::IsActive() const {
    TweenState* core = TweenSystem::Lookup(*this).state;
    return core != nullptr;
}

bool Tween::IsPlaying() const {
    TweenState* core = TweenSystem::Lookup(*this).state;
    // A tween can be live and complete at once: while its OnComplete runs, or as a finished part
    // of a sequence.
    return core && core->playing && !core->complete;
}

float Tween::Elapsed(bool includeLoops) const {
    TweenState* core = TweenSystem::Lookup(*this).state;
    if (!core) return 0.0f;
    // A completed tween stands at the end of its last pass, which is counted in completedLoops.
    int done = core->complete ? std::max(0, core->completedLoops - 1) : core->completedLoops;
    // Three passes of 2 seconds end with completedLoops 3 and position 2: done is 2, giving 2 * 2
    // + 2 = 6. Counting all three would give 8.
    double passes = includeLoops ? static_cast<double>(done) * core->duration : 0.0;
    return static_cast<float>(passes + core->position);
}

float Tween::Duration(bool includeLoops) const {
    TweenState* core = TweenSystem::Lookup(*this).state;
    if (!core) return 0.0f;
    if (!includeLoops) return core->duration;
    // Must come before the product, where the -1 of an endless loop would give a negative length.
    if (core->loops < 0) return std::numeric_limits<float>::infinity();
    return core->duration * static_cast<float>(core->loops);
}

int Tween::CompletedLoops() const {
    TweenState* core = TweenSystem::Lookup(*this).state;
    return core ? core->completedLoops : 0;
}

float Tween::timeScale() const {
    TweenState* core = TweenSystem::Lookup(*this).state;
    return core ? core->timeScale : 0.0f;
}

Tween& Tween::SetEase(Ease ease) {
    TweenState* core = TweenSystem::Lookup(*this).state;
    if (core) core->ease = tween_detail::PackEase(ease);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto [system, state, core] = TweenSystem::Lookup(*this, "The delay"); core) {
        core->delay = ValidSeconds(seconds);
        // The waiting flag caches delayElapsed < delay, and Advance looks only at the flag, so it
        // has to follow every change of the delay.
        TweenSystem::NoteDelay(*state, *core);
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenState* core = TweenSystem::Lookup(*this, "Looping").state) {
        core->loops = loops < 0 ? -1 : std::max(1, loops);
        core->loopType = type;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    // Begin hands this flag to the driver once, when the start value is read; a change after that
    // does not move an end already settled.
    if (TweenCore* core = TweenSystem::Lookup(*this).core) core->relative = relative;
    return *this;
}

Tween& Tween::SetUpdate(bool realTime) {
    if (TweenState* core = TweenSystem::Lookup(*this, "The clock").state) core->realTime = realTime;
    return *this;
}

Tween& Tween::SetTimeScale(float scale) {
    // Zero passes and holds the tween where it is, since each step is multiplied by the scale.
    if (!std::isfinite(scale) || scale < 0.0f) return *this;
    if (TweenState* core = TweenSystem::Lookup(*this, "The time scale").state) core->timeScale = scale;
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    TweenSystem::SetCallback(*this, &TweenCore::onStart, std::move(callback));
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    TweenSystem::SetCallback(*this, &TweenCore::onUpdate, std::move(callback));
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
    TweenSystem::SetCallback(*this, &TweenCore::onStepComplete, std::move(callback));
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    TweenSystem::SetCallback(*this, &TweenCore::onComplete, std::move(callback));
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    TweenSystem::SetCallback(*this, &TweenCore::onKill, std::move(callback));
    return *this;
}

void Tween::Complete() {
    if (auto [system, state, core] = TweenSystem::Lookup(*this, "Completing"); core)
        system->CompleteNow(index_);
}

void Tween::Kill(bool complete) {
    auto [system, state, core] = TweenSystem::Lookup(*this, "Killing");
    if (!core) return;
    if (complete) system->CompleteNow(index_);
    // Completing normally kills the tween already, and a callback may have done so too; the
    // generation check keeps OnKill from firing twice. An endless tween ignores CompleteNow and is
    // killed here.
    if (system->Live(index_, generation_)) system->KillNow(index_, true);
}

void Tween::Restart(bool includeDelay) {
    // Called from OnComplete this keeps the tween alive: the rewind clears complete, which
    // GotoTime checks again before killing.
    if (auto [system, state, core] = TweenSystem::Lookup(*this, "Restarting"); core)
        system->RestartNow(index_, includeDelay);
}

void Tween::Pause() {
    if (TweenState* core = TweenSystem::Lookup(*this, "Pausing").state) core->playing = false;
}

void Tween::Play() {
    if (TweenState* core = TweenSystem::Lookup(*this, "Playing").state) core->playing = true;
}

bool Tween::RetargetTo(const tween_detail::EndValue& to) {
    auto [system, state, core] = TweenSystem::Lookup(*this, "Retargeting");
    if (!core || core->IsSequence()) return false;
    Object* target = core->life ? core->life->object : nullptr;
    // The driver checks the type of the end before it changes anything, so a refusal leaves the
    // tween as it was.
    if (!target || !core->driver()->Retarget(*target, to, state->started)) return false;
    // The new end is absolute. Left relative, a waiting tween at 10 sent to 5 would end at 15.
    core->relative = false;
    if (!state->started) return true;  // still waiting: it starts from the value it finds then
    // The driver has taken the present value as its start, so time 0 shows no jump. A linear 0 to
    // 10 over 2 seconds, sent to 20 halfway, runs from 5 to 20 in a fresh 2 seconds.
    state->completedLoops = 0;
    state->position = 0.0;
    state->complete = false;
    return true;
}

// Puts `tween` on the sequence's timeline at `at`, or reports why it cannot go there.
bool TweenSystem::Add(uint32_t sequence, uint32_t generation, const Tween& tween, double at,
                      bool setLastInsert) {
    State* owner = Live(sequence, generation);
    if (!owner || !At(sequence).IsSequence()) return false;
    // Slot indices mean something only within one system, so a tween of another system counts as
    // not alive.
    State* part = tween.system_ == serial_ ? Live(tween.index_, tween.generation_) : nullptr;
    const char* problem = nullptr;
    if (owner->started) {
        problem = "the sequence has already started";
    } else if (owner->nested) {
        // The outer sequence has already counted this one's length, so it may no longer grow.
        problem = "the sequence itself belongs to a sequence";
    } else if (!part) {
        problem = "the tween is not alive";
    } else if (part == owner || part->nested) {
        // Adding a sequence to itself would make it its own parent, and the walks over parents and
        // parts would not end.
        problem = "the tween already belongs to a sequence";
    } else if (part->started || At(tween.index_).delayElapsed > 0.0) {
        problem = "the tween has already started";
    }
    if (problem) {
        Log::WarningFormat("A tween was not added to a sequence: {0}.", problem);
        return false;
    }
    part->nested = true;
    // DiscardRoot climbs these links to end the whole sequence when a part's target is freed.
    At(tween.index_).parent = sequence;
    if (part->loops < 0) part->loops = 1;  // an endless part would never let the sequence end
    SequenceData& timeline = *At(sequence).sequence;
    InsertItem(timeline.items, SequenceItem{at, tween.index_, nullptr});
    // A part at 2 with a delay of 0.5 and three passes of 1 second ends at 5.5. Its own time scale
    // does not count, here or in RenderChild.
    double end = at + At(tween.index_).delay + static_cast<double>(part->duration) * part->loops;
    owner->duration = static_cast<float>(std::max(static_cast<double>(owner->duration), end));
    if (setLastInsert) timeline.lastInsert = at;
    return true;
}

namespace {

// True for a live sequence that has not started (its timeline is then fixed).
bool Editable(const TweenState* state, const TweenCore* core) {
    if (!state || !core->IsSequence()) return false;
    if (state->started || state->nested) {
        Log::Warning("A sequence cannot change once it has started or joined another; ignored.");
        return false;
    }
    return true;
}

void InsertCallbackItem(TweenState& state, SequenceData& sequence, double at, Callback callback) {
    InsertItem(sequence.items, SequenceItem{at, tween_detail::kNone, std::move(callback)});
    // A callback has no length: one at 4 stretches a 3 second timeline to 4, one at 2 leaves it at
    // 3.
    state.duration = std::max(state.duration, static_cast<float>(at));
    sequence.lastInsert = at;
}

}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
    auto [system, state, core] = TweenSystem::Lookup(*this);
    // The present duration is the end of the timeline: after a 2 second part, a 1 second one
    // starts at 2 and the length becomes 3.
    if (state) system->Add(index_, generation_, tween, state->duration, true);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    auto [system, state, core] = TweenSystem::Lookup(*this);
    if (core && core->sequence) system->Add(index_, generation_, tween, core->sequence->lastInsert, true);
    return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
    auto [system, state, core] = TweenSystem::Lookup(*this);
    if (state) system->Add(index_, generation_, tween, ValidSeconds(at), true);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    auto [system, state, core] = TweenSystem::Lookup(*this);
    if (Editable(state, core)) {
        // Taken before the duration grows, so a following Join starts together with the interval.
        // With length 2 and an interval of 1, Join lands at 2 and Append at 3.
        core->sequence->lastInsert = state->duration;
        state->duration += ValidSeconds(seconds);
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    auto [system, state, core] = TweenSystem::Lookup(*this);
    if (Editable(state, core)) {
        const float shift = ValidSeconds(seconds);
        // Shifting every start by the same amount keeps the items sorted; lastInsert moves along
        // so that Join still meets its partner.
        for (auto& item : core->sequence->items) item.start += shift;
        core->sequence->lastInsert += shift;
        state->duration += shift;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    auto [system, state, core] = TweenSystem::Lookup(*this);
    if (Editable(state, core))
        InsertCallbackItem(*state, *core->sequence, state->duration, Wrap(std::move(callback)));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    auto [system, state, core] = TweenSystem::Lookup(*this);
    if (Editable(state, core))
        InsertCallbackItem(*state, *core->sequence, ValidSeconds(at), Wrap(std::move(callback)));
    return *this;
}

}  // namespace engine
