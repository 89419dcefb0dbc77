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

// The pooled state of one tween or sequence. Slots never move (they live in fixed chunks),
// and a killed slot is only recycled between update passes. What every update of a running
// tween reads comes first, so that thousands of them (a crowd's breathing) touch few cache
// lines: the first two, and the driver's first fields.
struct TweenCore {
    uint32_t generation = 1;  // bumped on kill; handles carry the generation they were made with
    SlotState state = SlotState::Free;
    bool isSequence = false;
    bool nested = false;  // owned by the sequence `parent`
    bool playing = true;
    uint32_t parent = kNone;
    bool started = false;  // start value captured
    bool startFired = false;
    bool complete = false;
    bool realTime = false;
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool relative = false;

    float duration = 0.0f;
    float delay = 0.0f;
    float timeScale = 1.0f;
    int loops = 1;  // -1 forever
    int completedLoops = 0;
    double delayElapsed = 0.0;
    double position = 0.0;  // within the current pass, 0..duration

    std::shared_ptr<detail::Life> life;  // the target's liveness; empty for sequences
    TweenDriver* driver = nullptr;       // lives in `storage`
    Callback onUpdate, onStepComplete;

    double timelineTime = 0.0;  // sequences: the timeline time last rendered
    bool timelineBegun = false;
    Callback onStart, onComplete, onKill;
    SequenceData* sequence = nullptr;
    alignas(std::max_align_t) std::byte storage[kDriverBytes];
};

}  // namespace engine::tween_detail
