#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_driver.h"

namespace engine::tween_detail {

// Shared so that a callback replaced (or its tween freed) while it runs stays alive.
using Callback = std::shared_ptr<const std::function<void()>>;

inline constexpr uint32_t kNone = 0xffffffffu;
// Room for the largest driver, so a pooled slot never allocates for it.
inline constexpr size_t kDriverBytes = 192;
inline constexpr size_t kDriverAlign = 8;

// A duration, delay or time on a timeline as given by a caller: negative, NaN and infinite
// count as zero.
inline float ValidSeconds(float seconds) {
    return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}

enum class SlotState : uint8_t { Free, Active, Killed };

// One thing on a sequence's timeline: a tween (or nested sequence) or a callback.
struct SequenceItem {
    double start = 0.0;
    uint32_t tween = kNone;
    Callback callback;
};

struct SequenceData {
    std::vector<SequenceItem> items;  // ordered by start; equal starts keep insertion order
    double lastInsert = 0.0;
};

// An ease in one byte: every listed ease keeps its number; any other is stored as 0, which
// eases linearly as every number outside the list does.
inline uint8_t PackEase(Ease ease) {
    const int number = static_cast<int>(ease);
    return number >= static_cast<int>(Ease::Linear) && number <= static_cast<int>(Ease::InOutFlash)
               ? static_cast<uint8_t>(number)
               : uint8_t{0};
}

// What every step of a running tween or sequence reads and writes, at the head of its slot.
struct TweenState {
    double position = 0.0;  // within the current pass, 0..duration
    float duration = 0.0f;
    float timeScale = 1.0f;
    int loops = 1;  // -1 forever
    int completedLoops = 0;
    // The current one while in use (handles carry the one they were made with, and a kill
    // bumps it); the next one to hand out while free.
    uint32_t generation = 1;
    SlotState state = SlotState::Free;
    bool nested : 1 = false;  // owned by a sequence
    bool playing : 1 = true;
    bool started : 1 = false;  // start value captured
    bool startFired : 1 = false;
    bool complete : 1 = false;
    bool realTime : 1 = false;
    bool hasOnUpdate : 1 = false;
    bool waiting : 1 = false;  // the slot's delayElapsed < delay, kept with every change of either
    LoopType loopType = LoopType::Restart;
    uint8_t ease = PackEase(kDefaultEase);
};
static_assert(sizeof(TweenState) == 32);

// Room for a driver in a slot's first cache line, after the step's state and the target.
inline constexpr size_t kFirstLineDriverBytes = 24;

// The pooled slot of one tween or sequence. Slots never move (they live in fixed chunks) and
// a killed slot is only recycled between update passes. A step of a running tween, and a
// handle's question whether it lives, read the first line only: the step's state, the target
// and the head of the driver (all of a blendable move).
struct alignas(64) TweenCore {
    TweenState state;
    Object* target = nullptr;  // what `life` names, for as long as that lives; null for sequences
    // The driver of a value tween. Every driver derives from TweenDriver alone, so that base
    // starts the storage (checked as each is made) and no pointer to it takes room here.
    alignas(kDriverAlign) std::byte storage[kDriverBytes];
    detail::LifeHold life;    // the target's liveness; empty for sequences
    uint32_t parent = kNone;  // the owning sequence's slot while nested

    float delay = 0.0f;
    double delayElapsed = 0.0;
    bool relative = false;
    Callback onUpdate, onStepComplete, onStart, onComplete, onKill;

    double timelineTime = 0.0;  // sequences: the timeline time last rendered
    bool timelineBegun = false;
    SequenceData* sequence = nullptr;

    // Of a slot in use.
    bool IsSequence() const { return target == nullptr; }
    TweenDriver* driver() {
        return IsSequence() ? nullptr : std::launder(reinterpret_cast<TweenDriver*>(storage));
    }
};
static_assert(offsetof(TweenCore, storage) + kFirstLineDriverBytes == 64);

}  // namespace engine::tween_detail
