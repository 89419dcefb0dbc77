#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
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

// What every update of a running tween or sequence reads and writes, in one cache line. The
// records of all live tweens sit in one array in creation order, the order they are advanced
// in, so a frame's pass walks it front to back; the rest of a tween stays in its slot.
struct alignas(64) TweenState {
    uint32_t slot = kNone;    // the pooled slot its handles name
    uint32_t generation = 1;  // bumped on kill; handles carry the generation they were made with
    SlotState state = SlotState::Free;
    bool isSequence : 1 = false;
    bool nested : 1 = false;  // owned by a sequence
    bool playing : 1 = true;
    bool started : 1 = false;  // start value captured
    bool startFired : 1 = false;
    bool complete : 1 = false;
    bool realTime : 1 = false;
    bool relative : 1 = false;
    bool hasOnUpdate : 1 = false;
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;

    float duration = 0.0f;
    float delay = 0.0f;
    float timeScale = 1.0f;
    int loops = 1;  // -1 forever
    int completedLoops = 0;
    double delayElapsed = 0.0;
    double position = 0.0;  // within the current pass, 0..duration

    detail::Life* life = nullptr;  // the target's liveness, held by the slot; null for sequences
};
static_assert(sizeof(TweenState) == 64);

// The pooled slot of one tween or sequence. Slots never move (they live in fixed chunks) and
// a killed slot is only recycled between update passes. An update of a running tween reads
// the first line only: where its state is, its driver, its target and the driver's head (all
// of a blendable move).
struct alignas(64) TweenCore {
    uint32_t state = kNone;         // index of its TweenState; kNone while the slot is free
    uint32_t generation = 1;        // the next one to hand out while free (the state's is current)
    TweenDriver* driver = nullptr;  // lives in `storage`
    // What the state's `life` names, for as long as that lives; null for sequences.
    Object* target = nullptr;
    alignas(kDriverAlign) std::byte storage[kDriverBytes];
    uint32_t parent = kNone;  // the owning sequence's slot while nested

    detail::LifeHold life;  // keeps the state's `life` valid; empty for sequences
    Callback onUpdate, onStepComplete, onStart, onComplete, onKill;

    double timelineTime = 0.0;  // sequences: the timeline time last rendered
    bool timelineBegun = false;
    SequenceData* sequence = nullptr;
};

}  // namespace engine::tween_detail
