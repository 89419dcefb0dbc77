/*
 * Serves the program's random numbers from one replaceable source. Ranges, unit values and circle
 * points are all scaled from that source's NextUnit, so swapping or reseeding it affects every
 * later draw. It starts as a generator seeded from the steady clock, made on first use.
 */
#include "engine/core/random.h"

#include <chrono>
#include <cmath>

namespace engine {

namespace {
uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

uint64_t SplitMix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::unique_ptr<RandomSource>& GlobalSource() {
    static std::unique_ptr<RandomSource> source = std::make_unique<SeededRandomSource>(
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return source;
}
}  // namespace

SeededRandomSource::SeededRandomSource(uint64_t seed) {
    uint64_t state = seed;
    // Two successive SplitMix outputs always differ, so the four words can't all be zero, a state
    // the generator would never leave.
    uint64_t a = SplitMix(state), b = SplitMix(state);
    s_[0] = static_cast<uint32_t>(a);
    s_[1] = static_cast<uint32_t>(a >> 32);
    s_[2] = static_cast<uint32_t>(b);
    s_[3] = static_cast<uint32_t>(b >> 32);
}

uint32_t SeededRandomSource::NextU32() {
    uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

double SeededRandomSource::NextUnit() {
    // Dividing by 2^32 - 1, not 2^32, lets the largest draw reach exactly 1.
    return static_cast<double>(NextU32()) / 4294967295.0;
}

double ScriptedRandomSource::NextUnit() {
    if (queue_.empty()) return fallback_.NextUnit();
    double v = queue_.front();
    queue_.pop_front();
    return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    int64_t span = static_cast<int64_t>(maxExclusive) - minInclusive;
    // Range(3, 7) has span 4: a draw of 0.6 gives floor(2.4) = 2, so 5. The 64-bit span can't
    // overflow even for the full int range.
    auto offset = static_cast<int64_t>(std::floor(Source().NextUnit() * static_cast<double>(span)));
    if (offset >= span) offset = span - 1;  // a draw of exactly 1 stays below the top
    return static_cast<int>(minInclusive + offset);
}

float Random::Range(float minInclusive, float maxInclusive) {
    double u = Source().NextUnit();
    return static_cast<float>(minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * u);
}

float Random::value() {
    return static_cast<float>(Source().NextUnit());
}

Vector2 Random::insideUnitCircle() {
    float angle = Range(0.0f, 2.0f * Mathf::PI);
    // The square root spreads points evenly over the area: a value of 0.25 gives radius 0.5, which
    // encloses a quarter of the disc.
    float radius = std::sqrt(value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Vector2 Random::onUnitCircle() {
    float angle = Range(0.0f, 2.0f * Mathf::PI);
    return {std::cos(angle), std::sin(angle)};
}

void Random::InitState(uint64_t seed) {
    GlobalSource() = std::make_unique<SeededRandomSource>(seed);
}

std::unique_ptr<RandomSource> Random::SetSource(std::unique_ptr<RandomSource> source) {
    auto previous = std::move(GlobalSource());
    // The new source must not be null, since Source() dereferences it on the next draw.
    GlobalSource() = std::move(source);
    return previous;
}

RandomSource& Random::Source() {
    return *GlobalSource();
}

}  // namespace engine
