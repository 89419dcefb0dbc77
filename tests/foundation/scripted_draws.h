#pragma once

#include <memory>

#include "engine/core/random.h"

namespace foundationtest {

// Puts a scripted source in place of the global random source while it lives.
class ScriptedDraws {
public:
    explicit ScriptedDraws(uint64_t fallbackSeed = 1) {
        auto source = std::make_unique<engine::ScriptedRandomSource>(fallbackSeed);
        script_ = source.get();
        previous_ = engine::Random::SetSource(std::move(source));
    }
    ~ScriptedDraws() { engine::Random::SetSource(std::move(previous_)); }
    ScriptedDraws(const ScriptedDraws&) = delete;
    ScriptedDraws& operator=(const ScriptedDraws&) = delete;

    void Push(double unit) { script_->Push(unit); }
    size_t Pending() const { return script_->Pending(); }

private:
    engine::ScriptedRandomSource* script_;
    std::unique_ptr<engine::RandomSource> previous_;
};

}  // namespace foundationtest
