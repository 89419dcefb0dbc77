#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

// A value drawn uniformly between min and max (both included) for each new particle.
struct ParticleRange {
    float min = 0.0f;
    float max = 0.0f;
    ParticleRange() = default;
    ParticleRange(float constant) : min(constant), max(constant) {}  // NOLINT
    ParticleRange(float lo, float hi) : min(lo), max(hi) {}
    float Draw() const;
};

// Colours over a particle's life (0 at birth, 1 at death), blended between keys.
struct ColorGradient {
    struct Key {
        float time;
        Color color;
    };
    std::vector<Key> keys;  // by increasing time
    Color Evaluate(float t) const;
};

enum class ParticleSimulationSpace { Local, World };

// A simple emitter: particles are born at a rate over time and over distance travelled,
// at a random point within shapeRadius, flying in a random direction, and drawn as
// tinted sprites whose colour follows the gradient over their life. Random draws use
// the global source; time is game time.
class ParticleSystem : public Renderer {
public:
    ParticleSystem();

    struct Particle {
        Vector2 position;  // in the simulation space
        Vector2 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;
        Color color;
    };

    // Settings (public fields, like an editor would set them).
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    ParticleRange startLifetime{5.0f};
    ParticleRange startSpeed{5.0f};
    ParticleRange startSize{1.0f};
    float shapeRadius = 0.0f;
    int maxParticles = 1000;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    bool colorOverLifetimeEnabled = false;
    ColorGradient colorOverLifetime;

    // The colour each new particle starts with.
    Color startColor() const { return startColor_; }
    void SetStartColor(Color c) { startColor_ = c; }
    Color color() const { return startColor_; }
    void SetColor(Color c) { startColor_ = c; }
    // Particles per second, and per world unit the emitter moves.
    float rateOverTime() const { return rateOverTime_; }
    void SetRateOverTime(float rate) { rateOverTime_ = std::max(0.0f, rate); }
    float rateOverDistance() const { return rateOverDistance_; }
    void SetRateOverDistance(float rate) { rateOverDistance_ = std::max(0.0f, rate); }
    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
    void SetSprite(std::string_view name);

    void Play();
    // Stops emitting; the living particles play out unless cleared.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }

    // Advances by dt seconds (Update calls it with the frame's game time).
    void Simulate(float dt);

    void Awake() override;
    void Update() override;
    void Draw(DrawContext& context) override;

private:
    void EmitOne(const Affine2& toWorld);

    Color startColor_ = Color::white();
    float rateOverTime_ = 10.0f;
    float rateOverDistance_ = 0.0f;
    std::shared_ptr<const Sprite> sprite_;
    std::vector<Particle> particles_;
    float time_ = 0.0f;
    float emitDebt_ = 0.0f;
    bool playing_ = false;
    bool emitting_ = false;
    bool hasLastPosition_ = false;
    Vector2 lastPosition_;
};

}  // namespace engine
