#pragma once

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_core.h"

namespace engine {

// Owns and advances every tween of a runtime, after routines and before LateUpdate, by the
// frame's game time (or real time for tweens set to it). Tweens made during that pass, by a
// callback, start on the next frame. Storage is pooled: slots are reserved by SetCapacity and
// the pool grows past it whenever more are needed. The order they are advanced in is one
// dense list of slots, compacted after each pass; a step reads its slot's first line.
class TweenSystem : public System {
public:
    static constexpr SystemPhase kPhase = SystemPhase::Tweens;

    TweenSystem();
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // The current runtime's system, made on first use.
    static TweenSystem& Current() { return Runtime::Current().GetSystem<TweenSystem>(); }

    void OnTweens() override;

    template <class Driver, class... Args>
    Tween Create(Object& target, float duration, Args&&... args) {
        static_assert(sizeof(Driver) <= tween_detail::kDriverBytes, "the driver does not fit a pooled slot");
        static_assert(alignof(Driver) <= tween_detail::kDriverAlign);
        uint32_t id = Allocate(target.life(), duration, false);
        tween_detail::TweenCore& core = At(id);
        tween_detail::TweenDriver* made = new (core.storage) Driver(std::forward<Args>(args)...);
        core.target = &target;
        // A driver derives from TweenDriver alone, so that base starts the storage.
        if (static_cast<void*>(made) != static_cast<void*>(core.storage)) std::abort();
        target.Watch();
        return Tween(serial_, id, core.state.generation);
    }
    Sequence CreateSequence();

    // Kills every tween whose target is `target` (sequences have none), completing the ones
    // that can complete when asked; returns how many were killed. Tweens inside sequences
    // belong to their sequence and are left alone.
    int Kill(const Object& target, bool complete = false);
    bool IsTweening(const Object& target) const;

    // Reserves pooled slots; the pool never shrinks and grows on demand past this.
    void SetCapacity(int tweens, int sequences);
    int tweenCapacity() const { return static_cast<int>(slotCount_); }
    int sequenceCapacity() const { return static_cast<int>(sequenceBlocks_.size()); }
    // Tweens and sequences alive and not inside a sequence.
    int activeCount() const;

private:
    friend class Tween;
    friend class Sequence;
    using Core = tween_detail::TweenCore;
    using State = tween_detail::TweenState;

    struct Token {
        uint32_t id;
        uint32_t generation;
    };

    static TweenSystem* Resolve(uint32_t serial);
    // The record of a live tween, or null; every update asks, so it is inline.
    State* Live(uint32_t id, uint32_t generation) {
        if (id >= slotCount_) return nullptr;
        Core& core = At(id);
        if (core.state.generation != generation || core.state.state != tween_detail::SlotState::Active)
            return nullptr;
        // A tween whose target was freed is dead to its handles; the next pass drops it silently.
        return TargetAlive(core) ? &core.state : nullptr;
    }
    // Whether the tween's target (if it has one) is still alive. Its liveness block is read
    // only when a watched object has been freed since the last pass found every target of a
    // tween not in a sequence alive; the ones inside sequences are not checked by the pass.
    bool TargetAlive(const Core& core) const {
        if (!core.state.nested && Object::WatchedFrees() == checkedFrees_) return true;
        const detail::Life* life = core.life.get();
        return !life || life->object;
    }
    // The live target of a value tween, or null.
    Object* TargetOf(uint32_t id) {
        const Core& core = At(id);
        return !core.IsSequence() && TargetAlive(core) ? core.target : nullptr;
    }
    const State* Live(uint32_t id, uint32_t generation) const {
        return const_cast<TweenSystem*>(this)->Live(id, generation);
    }
    Core& At(uint32_t id) { return chunks_[id >> kChunkBits][id & kChunkMask]; }
    const Core& At(uint32_t id) const { return chunks_[id >> kChunkBits][id & kChunkMask]; }
    State& StateOf(uint32_t id) { return At(id).state; }
    const State& StateOf(uint32_t id) const { return At(id).state; }
    Token TokenOf(uint32_t id) const { return {id, At(id).state.generation}; }
    bool IsLive(Token token) const { return Live(token.id, token.generation) != nullptr; }

    // Keeps the state's `waiting` as the slot's delay and time waited stand.
    static void NoteDelay(State& state, const Core& core) { state.waiting = core.delayElapsed < core.delay; }

    // Pool.
    uint32_t Allocate(detail::LifeHold life, float duration, bool sequence);
    void AddChunk();
    void Free(uint32_t id);
    void Compact();
    void DropOrphans(size_t count, uint64_t frees);
    // How far ahead of itself the update pass asks for a slot, and for what its tween writes:
    // the target is named in the slot, so the slot is asked for first.
    static constexpr size_t kSlotsAhead = 8;
    static constexpr size_t kTargetsAhead = 4;
    void PrefetchTarget(uint32_t id);
    void EndOrphan(uint32_t id);
    void Unindex(uint32_t id, const detail::Life* target);
    tween_detail::SequenceData* TakeSequenceBlock();

    // Playback (tween_playback.cpp).
    void Advance(uint32_t id, float dt);
    bool Begin(uint32_t id);
    void GotoTime(uint32_t id, double time, bool fire);
    bool RenderValue(uint32_t id);
    bool RenderSequence(uint32_t id, int oldLoops, double oldPosition, bool fire);
    bool SpanTo(uint32_t id, double time, bool fromStart, bool fire);
    bool RenderChild(uint32_t sequence, uint32_t child, double local, bool forward, bool fire);
    bool Rewind(uint32_t id);
    void CompleteNow(uint32_t id);
    void RestartNow(uint32_t id, bool includeDelay);
    void KillNow(uint32_t id, bool fireKill);
    void MarkKilled(uint32_t id);
    void DiscardRoot(uint32_t id);
    bool Fire(const tween_detail::Callback& callback, Token token);

    // Handle operations (tween_handles.cpp).
    struct Slot {
        TweenSystem* system;
        State* state;
        Core* core;
    };
    static Slot Lookup(const Tween& handle);
    // As above, refusing (with a warning) a tween that belongs to a sequence.
    static Slot Lookup(const Tween& handle, std::string_view what);
    static void SetCallback(const Tween& handle, tween_detail::Callback Core::*field,
                            std::function<void()> callback);
    bool Add(uint32_t sequence, uint32_t generation, const Tween& tween, double at, bool setLastInsert);

    static constexpr uint32_t kChunkBits = 8;
    static constexpr uint32_t kChunkSize = 1u << kChunkBits;
    static constexpr uint32_t kChunkMask = kChunkSize - 1;

    uint32_t serial_;
    std::vector<std::unique_ptr<Core[]>> chunks_;
    uint32_t slotCount_ = 0;
    std::vector<uint32_t> freeSlots_;
    std::vector<std::unique_ptr<tween_detail::SequenceData>> sequenceBlocks_;
    std::vector<tween_detail::SequenceData*> freeSequences_;
    // The slot of every tween not yet freed, nested ones included, in creation order: the
    // order a pass advances them in. Beside each, its target's liveness (null for sequences),
    // read only by a pass after more watched frees than engine/core keeps by address.
    std::vector<uint32_t> order_;
    std::vector<const detail::Life*> orderLives_;
    // The slots killed since the last compaction, in the order they were killed; those it is
    // working through; those it freed, back in the pool once gone from the order; and beside
    // every slot, whether it is one of those (zero between compactions).
    std::vector<uint32_t> killed_;
    std::vector<uint32_t> killing_;
    std::vector<uint32_t> dropped_;
    std::vector<uint8_t> dropMarks_;
    // The tweens of each target in creation order, so killing a target's tweens does not
    // walk every tween; those since nested in a sequence stay listed until freed.
    std::unordered_map<const detail::Life*, std::vector<uint32_t>> byTarget_;
    // Object::WatchedFrees() as the last pass began; once it had ended the tweens of freed
    // targets, every tween not in a sequence had a live target (so at first, with no tweens).
    uint64_t checkedFrees_ = Object::WatchedFrees();
    bool updating_ = false;
};

}  // namespace engine
