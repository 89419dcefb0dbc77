#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "engine/core/math.h"

namespace engine {

// Where the global random numbers come from: a uniform value in [0, 1], both ends included.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double NextUnit() = 0;
};

// A seedable generator (xoshiro128**).
class SeededRandomSource : public RandomSource {
public:
    explicit SeededRandomSource(uint64_t seed);
    double NextUnit() override;
    uint32_t NextU32();

private:
    uint32_t s_[4];
};

// Hands out the queued values in order, then falls back to a seeded generator.
class ScriptedRandomSource : public RandomSource {
public:
    explicit ScriptedRandomSource(uint64_t fallbackSeed = 1) : fallback_(fallbackSeed) {}
    void Push(double unit) { queue_.push_back(unit); }
    size_t Pending() const { return queue_.size(); }
    double NextUnit() override;

private:
    std::deque<double> queue_;
    SeededRandomSource fallback_;
};

// The one global uniform source. Integer ranges exclude the top, float ranges include both ends.
class Random {
public:
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float value();
    static Vector2 insideUnitCircle();
    static Vector2 onUnitCircle();

    static void InitState(uint64_t seed);
    // Replaces the source; returns the previous one so a test can put it back.
    static std::unique_ptr<RandomSource> SetSource(std::unique_ptr<RandomSource> source);
    static RandomSource& Source();
};

}  // namespace engine
