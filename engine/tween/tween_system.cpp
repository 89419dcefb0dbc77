#include "engine/tween/tween_system.h"

#include <algorithm>

#include "engine/core/watched_frees.h"
#include "engine/time/time.h"

namespace engine {

using tween_detail::SequenceData;
using tween_detail::SlotState;

namespace {

// Live systems by serial, so a handle can find its system (or learn that it is gone)
// without holding a pointer that might dangle.
std::vector<std::pair<uint32_t, TweenSystem*>>& Registry() {
    static std::vector<std::pair<uint32_t, TweenSystem*>> systems;
    return systems;
}
uint32_t nextSerial = 1;

}  // namespace

TweenSystem::TweenSystem() : serial_(nextSerial++) {
    Registry().emplace_back(serial_, this);
}

TweenSystem::~TweenSystem() {
    std::erase_if(Registry(), [this](const auto& entry) { return entry.second == this; });
    for (uint32_t id = 0; id < slotCount_; ++id) {
        Core& core = At(id);
        if (core.state.state != SlotState::Free && !core.IsSequence()) core.driver()->~TweenDriver();
    }
}

TweenSystem* TweenSystem::Resolve(uint32_t serial) {
    if (serial == 0) return nullptr;
    for (const auto& [key, system] : Registry()) {
        if (key == serial) return system;
    }
    return nullptr;
}

void TweenSystem::AddChunk() {
    chunks_.push_back(std::make_unique<Core[]>(kChunkSize));
    uint32_t first = slotCount_;
    slotCount_ += kChunkSize;
    // Lowest index on top, so slots are handed out in order.
    for (uint32_t id = slotCount_; id-- > first;) freeSlots_.push_back(id);
}

void TweenSystem::SetCapacity(int tweens, int sequences) {
    size_t wantedSlots =
        static_cast<size_t>(std::max(0, tweens)) + static_cast<size_t>(std::max(0, sequences));
    while (slotCount_ < wantedSlots) AddChunk();
    order_.reserve(wantedSlots);
    orderLives_.reserve(wantedSlots);
    while (sequenceBlocks_.size() < static_cast<size_t>(std::max(0, sequences))) {
        sequenceBlocks_.push_back(std::make_unique<SequenceData>());
        freeSequences_.push_back(sequenceBlocks_.back().get());
    }
}

SequenceData* TweenSystem::TakeSequenceBlock() {
    if (freeSequences_.empty()) {
        sequenceBlocks_.push_back(std::make_unique<SequenceData>());
        return sequenceBlocks_.back().get();
    }
    SequenceData* block = freeSequences_.back();
    freeSequences_.pop_back();
    return block;
}

uint32_t TweenSystem::Allocate(detail::LifeHold life, float duration, bool sequence) {
    if (freeSlots_.empty()) AddChunk();
    uint32_t id = freeSlots_.back();
    freeSlots_.pop_back();
    Core& core = At(id);
    State& state = core.state;
    const uint32_t generation = state.generation;
    state = State{};
    state.generation = generation;
    state.state = SlotState::Active;
    core.life = std::move(life);
    if (core.life) byTarget_[core.life.get()].push_back(id);
    order_.push_back(id);
    orderLives_.push_back(core.life.get());
    state.duration = tween_detail::ValidSeconds(duration);
    if (sequence) {
        state.ease = tween_detail::PackEase(Ease::Linear);
        core.sequence = TakeSequenceBlock();
    }
    return id;
}

// Empties the slot; the compaction that frees it takes it from the order, then returns it to the pool.
void TweenSystem::Free(uint32_t id) {
    Core& core = At(id);
    if (core.state.state == SlotState::Free) return;
    core.state.state = SlotState::Free;
    if (core.sequence) {
        for (const auto& item : core.sequence->items) {
            if (item.tween != tween_detail::kNone) Free(item.tween);
        }
        core.sequence->items.clear();
        core.sequence->lastInsert = 0.0;
        freeSequences_.push_back(core.sequence);
    }
    if (!core.IsSequence()) core.driver()->~TweenDriver();
    if (core.life) Unindex(id, core.life.get());
    const uint32_t generation = core.state.generation + 1;
    core.~Core();
    new (&core) Core();
    core.state.generation = generation;
    // Back in the pool once the compaction has taken it from the order.
    dropped_.push_back(id);
}

void TweenSystem::Unindex(uint32_t id, const detail::Life* target) {
    auto found = byTarget_.find(target);
    if (found == byTarget_.end()) return;
    std::erase(found->second, id);
    if (found->second.empty()) byTarget_.erase(found);
}

// Frees the tweens killed since the last pass, then closes the gaps they leave, keeping the
// order. A pass after no kill reads nothing; one after kills reads the killed slots and the
// dense order, never the slots of the tweens that go on.
void TweenSystem::Compact() {
    if (killed_.empty()) return;
    // Taken whole: freeing runs the callbacks' destructors, and a tween they kill waits for
    // the next pass.
    killing_.swap(killed_);
    for (uint32_t id : killing_) {
        // A part of a sequence goes with its sequence; the sequence may have gone already.
        const State& state = StateOf(id);
        if (state.state == SlotState::Killed && !state.nested) Free(id);
    }
    killing_.clear();
    if (dropped_.empty()) return;
    dropMarks_.resize(slotCount_, 0);
    for (uint32_t id : dropped_) dropMarks_[id] = 1;
    size_t write = 0;
    for (size_t index = 0; index < order_.size(); ++index) {
        if (dropMarks_[order_[index]]) continue;
        if (write != index) {
            order_[write] = order_[index];
            orderLives_[write] = orderLives_[index];
        }
        ++write;
    }
    order_.resize(write);
    orderLives_.resize(write);
    for (uint32_t id : dropped_) {
        dropMarks_[id] = 0;
        freeSlots_.push_back(id);
    }
    dropped_.clear();
}

// Ends, silently, the tweens whose target was freed since the last pass began (frees); the
// pass after it can then trust every target as a pass after no free does. While the objects
// freed since are all still known by address, only their tweens are looked at; otherwise the
// dense liveness list is read whole.
void TweenSystem::DropOrphans(size_t count, uint64_t frees) {
    if (detail::RecentWatchedFreesCover(checkedFrees_)) {
        for (uint64_t n = checkedFrees_; n != frees; ++n) {
            auto found = byTarget_.find(detail::RecentWatchedFree(n));
            // A listed block is held by its tweens, so it is readable; it may be a newer
            // object's, made after the one freed let go of it.
            if (found == byTarget_.end() || found->first->object) continue;
            for (uint32_t id : found->second) EndOrphan(id);
        }
        return;
    }
    for (size_t index = 0; index < count; ++index) {
        const detail::Life* life = orderLives_[index];
        if (life && !life->object) EndOrphan(order_[index]);
    }
}

void TweenSystem::EndOrphan(uint32_t id) {
    const State& state = StateOf(id);
    if (state.state == SlotState::Active && !state.nested) KillNow(id, false);
}

void TweenSystem::OnTweens() {
    const float scaled = Time::deltaTime();
    const float real = Time::unscaledDeltaTime();
    updating_ = true;
    const uint64_t frees = Object::WatchedFrees();
    const size_t count = order_.size();  // those made during the pass wait for the next
    if (frees != checkedFrees_) DropOrphans(count, frees);
    // Every tween not in a sequence now has a live target, until a free during the pass.
    checkedFrees_ = frees;
    for (size_t index = 0; index < count; ++index) {
        // The slots and their targets lie all over memory: ask for them some tweens ahead, so
        // that the pass does not wait for each one in turn.
        if (index + kSlotsAhead < count) PrefetchRead(&At(order_[index + kSlotsAhead]));
        if (index + kTargetsAhead < count) PrefetchTarget(order_[index + kTargetsAhead]);
        const uint32_t id = order_[index];  // read again each time: a callback may add to the list
        const Core& core = At(id);
        if (core.state.state != SlotState::Active || core.state.nested) continue;
        if (!TargetAlive(core)) {
            KillNow(id, false);  // the target was freed: end without a word
            continue;
        }
        Advance(id, core.state.realTime ? real : scaled);
    }
    updating_ = false;
    Compact();
}

void TweenSystem::PrefetchTarget(uint32_t id) {
    Core& core = At(id);
    if (core.state.state != SlotState::Active || core.state.nested || core.IsSequence()) return;
    // A free during the pass may have taken the target: then the pass finds out when it gets
    // there, and nothing is asked for.
    if (Object::WatchedFrees() != checkedFrees_) return;
    core.driver()->Prefetch(*core.target);
}

int TweenSystem::Kill(const Object& target, bool complete) {
    auto found = byTarget_.find(target.life().get());
    if (found == byTarget_.end()) return 0;
    // Taken first: the kill callbacks may start tweens on the same target. A target seldom
    // has more than a few (a bar is killed and tweened again on every hit), kept on the stack.
    constexpr size_t kFew = 8;
    Token few[kFew];
    std::vector<Token> more;
    size_t count = 0;
    for (uint32_t id : found->second) {
        const State& state = StateOf(id);
        if (state.state != SlotState::Active || state.nested) continue;
        if (count < kFew) {
            few[count] = TokenOf(id);
        } else {
            more.push_back(TokenOf(id));
        }
        ++count;
    }
    int killed = 0;
    for (size_t i = 0; i < count; ++i) {
        const Token token = i < kFew ? few[i] : more[i - kFew];
        if (!IsLive(token)) continue;  // a callback of an earlier one ended it
        if (complete && StateOf(token.id).loops >= 0) CompleteNow(token.id);
        if (IsLive(token)) KillNow(token.id, true);
        ++killed;
    }
    return killed;
}

bool TweenSystem::IsTweening(const Object& target) const {
    auto found = byTarget_.find(target.life().get());
    if (found == byTarget_.end()) return false;
    return std::any_of(found->second.begin(), found->second.end(), [&](uint32_t id) {
        const State& state = StateOf(id);
        return state.state == SlotState::Active && !state.nested;
    });
}

int TweenSystem::activeCount() const {
    int count = 0;
    for (uint32_t id : order_) {
        const State& state = StateOf(id);
        if (state.state == SlotState::Active && !state.nested) ++count;
    }
    return count;
}

Sequence TweenSystem::CreateSequence() {
    uint32_t id = Allocate(nullptr, 0.0f, true);
    return Sequence(serial_, id, At(id).state.generation);
}

}  // namespace engine
