#include "engine/tween/tween_system.h"

#include <algorithm>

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
        if (core.driver) core.driver->~TweenDriver();
        core.driver = nullptr;
    }
}

TweenSystem* TweenSystem::Resolve(uint32_t serial) {
    if (serial == 0) return nullptr;
    for (const auto& [key, system] : Registry()) {
        if (key == serial) return system;
    }
    return nullptr;
}

TweenSystem::Core* TweenSystem::Live(uint32_t id, uint32_t generation) {
    if (id >= slotCount_) return nullptr;
    Core& core = At(id);
    if (core.generation != generation || core.state != SlotState::Active) return nullptr;
    // A tween whose target was freed is dead to its handles; the next pass drops it silently.
    return core.life && !core.life->object ? nullptr : &core;
}

const TweenSystem::Core* TweenSystem::Live(uint32_t id, uint32_t generation) const {
    return const_cast<TweenSystem*>(this)->Live(id, generation);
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
    while (sequenceBlocks_.size() < static_cast<size_t>(std::max(0, sequences))) {
        sequenceBlocks_.push_back(std::make_unique<SequenceData>());
        freeSequences_.push_back(sequenceBlocks_.back().get());
    }
    active_.reserve(wantedSlots);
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

uint32_t TweenSystem::Allocate(std::shared_ptr<detail::Life> life, float duration, bool sequence) {
    if (freeSlots_.empty()) AddChunk();
    uint32_t id = freeSlots_.back();
    freeSlots_.pop_back();
    Core& core = At(id);
    core.state = SlotState::Active;
    core.isSequence = sequence;
    core.life = std::move(life);
    if (core.life) byTarget_[core.life.get()].push_back(id);
    core.duration = tween_detail::ValidSeconds(duration);
    if (sequence) {
        core.ease = Ease::Linear;
        core.sequence = TakeSequenceBlock();
    }
    (updating_ ? pending_ : active_).push_back(id);
    return id;
}

void TweenSystem::Free(uint32_t id) {
    Core& core = At(id);
    if (core.state == SlotState::Free) return;
    if (core.sequence) {
        for (const auto& item : core.sequence->items) {
            if (item.tween != tween_detail::kNone) Free(item.tween);
        }
        core.sequence->items.clear();
        core.sequence->lastInsert = 0.0;
        freeSequences_.push_back(core.sequence);
    }
    if (core.driver) core.driver->~TweenDriver();
    if (core.life) Unindex(id, core.life.get());
    uint32_t generation = core.generation + 1;
    core.~Core();
    new (&core) Core();
    core.generation = generation;
    freeSlots_.push_back(id);
}

void TweenSystem::Unindex(uint32_t id, const detail::Life* target) {
    auto found = byTarget_.find(target);
    if (found == byTarget_.end()) return;
    std::erase(found->second, id);
    if (found->second.empty()) byTarget_.erase(found);
}

// Drops what left the top level (killed, or now inside a sequence) and frees the killed.
void TweenSystem::Compact() {
    active_.insert(active_.end(), pending_.begin(), pending_.end());
    pending_.clear();
    size_t write = 0;
    for (uint32_t id : active_) {
        Core& core = At(id);
        if (core.nested || core.state == SlotState::Free) continue;  // a sequence owns or freed it
        if (core.state == SlotState::Killed) {
            Free(id);
            continue;
        }
        active_[write++] = id;
    }
    active_.resize(write);
}

void TweenSystem::OnTweens() {
    const float scaled = Time::deltaTime();
    const float real = Time::unscaledDeltaTime();
    updating_ = true;
    for (size_t i = 0; i < active_.size(); ++i) {
        uint32_t id = active_[i];
        Core& core = At(id);
        if (core.state != SlotState::Active || core.nested) continue;
        if (core.life && !core.life->object) {
            KillNow(id, false);  // the target was freed: end without a word
            continue;
        }
        Advance(id, core.realTime ? real : scaled);
    }
    updating_ = false;
    Compact();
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
        const Core& core = At(id);
        if (core.state != SlotState::Active || core.nested) continue;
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
        if (complete && At(token.id).loops >= 0) CompleteNow(token.id);
        if (IsLive(token)) KillNow(token.id, true);
        ++killed;
    }
    return killed;
}

bool TweenSystem::IsTweening(const Object& target) const {
    auto found = byTarget_.find(target.life().get());
    if (found == byTarget_.end()) return false;
    return std::any_of(found->second.begin(), found->second.end(), [&](uint32_t id) {
        const Core& core = At(id);
        return core.state == SlotState::Active && !core.nested;
    });
}

int TweenSystem::activeCount() const {
    auto count = [&](const std::vector<uint32_t>& ids) {
        return std::count_if(ids.begin(), ids.end(), [&](uint32_t id) {
            const Core& core = At(id);
            return core.state == SlotState::Active && !core.nested;
        });
    };
    return static_cast<int>(count(active_) + count(pending_));
}

Sequence TweenSystem::CreateSequence() {
    uint32_t id = Allocate(nullptr, 0.0f, true);
    return Sequence(serial_, id, At(id).generation);
}

}  // namespace engine
