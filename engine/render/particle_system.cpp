/*
 * Emits, moves and draws particles. Simulate ages the living ones first, then turns the rates into
 * a debt of particles owed and pays the whole part of it through EmitOne, which Emit also uses.
 * Two flags carry the state: emitting_ says new particles are born, while playing_ lasts until the
 * last one has died. Draw adds one quad per particle, all under a single draw record.
 */
#include "engine/render/particle_system.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/time/time.h"

namespace engine {

namespace {
// More particles than this in one step means a runaway rate; the rest are dropped.
constexpr int kMaxEmitPerStep = 10000;
}  // namespace

// Equal bounds return without a draw, so a constant leaves the random sequence untouched.
float ParticleRange::Draw() const {
    return min == max ? min : Random::Range(min, max);
}

Color ColorGradient::Evaluate(float t) const {
    if (keys.empty()) return Color::white();
    if (t <= keys.front().time) return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            // The share of the way between the two keys: for keys at 0.2 and 0.6, t 0.3 gives
            // 0.25.
            float f = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
            return Color::LerpUnclamped(keys[i - 1].color, keys[i].color, f);
        }
    }
    return keys.back().color;
}

ParticleSystem::ParticleSystem() {
    sprite_ = Sprites::Get("blob");
}

void ParticleSystem::SetSprite(std::string_view name) {
    SetSprite(Sprites::Get(name));
}

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    // Playing again while particles are still alive resumes emission without resetting the clock,
    // the debt or the last position.
    if (!playing_) {
        time_ = 0.0f;
        emitDebt_ = 0.0f;
        hasLastPosition_ = false;
    }
    playing_ = true;
    emitting_ = true;
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) particles_.clear();
    if (particles_.empty()) playing_ = false;
}

// Works without Play: Simulate moves and ages particles even when the system isn't playing.
void ParticleSystem::Emit(int count) {
    const Affine2& toWorld = transform().localToWorldMatrix();
    for (int i = 0; i < std::min(count, kMaxEmitPerStep); ++i) EmitOne(toWorld);
}

void ParticleSystem::EmitOne(const Affine2& toWorld) {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Particle p;
    Vector2 offset = shapeRadius > 0.0f ? Random::insideUnitCircle() * shapeRadius : Vector2{};
    Vector2 direction = Random::onUnitCircle();
    // The floor keeps the lifetime above zero, as Draw divides the age by it.
    p.lifetime = std::max(1e-3f, startLifetime.Draw());
    float speed = startSpeed.Draw();
    p.size = startSize.Draw();
    p.color = startColor_;
    if (simulationSpace == ParticleSimulationSpace::World) {
        p.position = toWorld.MultiplyPoint(offset);
        // Normalizing after the transform keeps the emitter's scale out of the speed. In local
        // space the transform is applied in Draw instead, so there it scales the motion too.
        p.velocity = toWorld.MultiplyVector(direction).normalized() * speed;
    } else {
        p.position = offset;
        p.velocity = direction * speed;
    }
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0.0f || !std::isfinite(dt)) return;
    // Runs before emission, so a particle born in this step starts at age 0 and isn't moved until
    // the next.
    for (Particle& p : particles_) {
        p.age += dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;

    const Affine2& toWorld = transform().localToWorldMatrix();
    Vector2 here = transform().position();
    if (emitting_) {
        time_ += dt;
        float emitTime = dt;
        if (!looping && time_ > duration) {
            // Only the part of the step inside the duration counts: with duration 5, a step of
            // 0.25 that ends at 5.1 emits for 0.15.
            emitTime = std::max(0.0f, dt - (time_ - duration));
            emitting_ = false;
        }
        emitDebt_ += rateOverTime_ * emitTime;
        // The first step after a fresh Play has no earlier position to measure from and adds
        // nothing for distance.
        if (rateOverDistance_ > 0.0f && hasLastPosition_) {
            emitDebt_ += rateOverDistance_ * Vector2::Distance(here, lastPosition_);
        }
        int count = std::min(static_cast<int>(emitDebt_), kMaxEmitPerStep);
        // The fraction is carried over: at 10 a second and steps of 0.016 the debt grows by 0.16,
        // so the seventh step emits one particle and keeps 0.12.
        emitDebt_ -= static_cast<float>(count);
        if (emitDebt_ > kMaxEmitPerStep) emitDebt_ = 0.0f;
        for (int i = 0; i < count; ++i) EmitOne(toWorld);
    }
    // Kept up to date while not emitting too, so distance covered in the meantime isn't charged
    // when emission resumes.
    lastPosition_ = here;
    hasLastPosition_ = true;
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

void ParticleSystem::Draw(DrawContext& context) {
    Color tint = materialColor();
    int record = BeginRecord(context, DrawKind::Particles, startColor_ * tint);
    if (sprite_) context.list.records[record].sprite = sprite_->name;
    const Affine2& toWorld = transform().localToWorldMatrix();
    Vector2 origin = context.ToScreen(toWorld, {});
    // With no particles the record keeps this empty rectangle at the emitter; otherwise the first
    // particle's box replaces it.
    Rect bounds{origin.x, origin.y, 0.0f, 0.0f};
    bool first = true;
    Vector2 uvMin = sprite_ ? sprite_->uvMin() : Vector2{};
    Vector2 uvMax = sprite_ ? sprite_->uvMax() : Vector2{1.0f, 1.0f};
    // In the order of the corners below, bottom-left first; the bottom takes uvMax.y because
    // texture v runs downward.
    const Vector2 uvs[4] = {{uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}, {uvMin.x, uvMin.y}};
    for (const Particle& p : particles_) {
        Vector2 world = simulationSpace == ParticleSimulationSpace::World ? p.position
                                                                          : toWorld.MultiplyPoint(p.position);
        Vector2 center = context.worldToScreen.MultiplyPoint(world);
        float half = p.size * 0.5f * context.pixelsPerUnit;
        Color c = p.color * tint;
        if (colorOverLifetimeEnabled) c = c * colorOverLifetime.Evaluate(p.age / p.lifetime);
        const Vector2 corners[4] = {center + Vector2{-half, -half}, center + Vector2{half, -half},
                                    center + Vector2{half, half}, center + Vector2{-half, half}};
        Rect r = BoundsOf(corners, 4);
        if (first) {
            bounds = r;
            first = false;
        } else {
            Vector2 lo = Vector2::Min(bounds.min(), r.min());
            Vector2 hi = Vector2::Max(bounds.max(), r.max());
            bounds = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        }
        context.list.AddQuad(sprite_ ? sprite_->texture : nullptr, corners, uvs, c, record);
    }
    context.list.records[record].screenRect = bounds;
}

}  // namespace engine
