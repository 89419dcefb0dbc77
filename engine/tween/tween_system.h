#pragma once

#include <cstdint>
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
// the pool grows past it whenever more are needed.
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
        static_assert(alignof(Driver) <= alignof(std::max_align_t));
        uint32_t id = Allocate(target.life(), duration, false);
        tween_detail::TweenCore& core = At(id);
        core.driver = new (core.storage) Driver(std::forward<Args>(args)...);
        return Tween(serial_, id, core.generation);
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

    struct Token {
        uint32_t id;
        uint32_t generation;
    };

    static TweenSystem* Resolve(uint32_t serial);
    Core* Live(uint32_t id, uint32_t generation);
    const Core* Live(uint32_t id, uint32_t generation) const;
    Core& At(uint32_t id) { return chunks_[id >> kChunkBits][id & kChunkMask]; }
    const Core& At(uint32_t id) const { return chunks_[id >> kChunkBits][id & kChunkMask]; }
    Token TokenOf(uint32_t id) const { return {id, At(id).generation}; }
    bool IsLive(Token token) const { return Live(token.id, token.generation) != nullptr; }

    // Pool.
    uint32_t Allocate(std::shared_ptr<detail::Life> life, float duration, bool sequence);
    void AddChunk();
    void Free(uint32_t id);
    void Compact();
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
    std::vector<uint32_t> active_;   // top-level tweens in creation order
    std::vector<uint32_t> pending_;  // made during the update pass
    // The tweens of each target in creation order, so killing a target's tweens does not
    // walk every tween; those since nested in a sequence stay listed until freed.
    std::unordered_map<const detail::Life*, std::vector<uint32_t>> byTarget_;
    bool updating_ = false;
};

}  // namespace engine
