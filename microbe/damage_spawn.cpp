/*
 * Spawns effects at the strike point when the watched Injurable raises OnStrike. Start subscribes
 * OnDamage and OnDestroy takes it off again. For each spawn entry OnDamage picks one template at
 * random, places and scales the instance, hands it to a FollowingTarget on the victim and colours
 * its particles.
 */
#include "microbe/damage_spawn.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/render/particle_system.h"
#include "foundation/color_setting.h"
#include "microbe/following_target.h"
#include "microbe/microbe.h"

namespace Zorv::Mechanics {

namespace {

constexpr float kTowardCentre = 0.125f;
constexpr float kFollowSpeed = 10.0f;
constexpr float kEffectAlpha = 0.75f;

// The victim's body colour: its microbe's colour setting, else any on the victim.
GraphicsWorks::ColorSettings::ColorSetting* VictimColor(Injurable& victim) {
    if (auto* microbe = victim.GetComponent<Microbes::Microbe>()) {
        if (auto* setting = microbe->colorSetting.Get()) return setting;
    }
    return victim.GetComponentInChildren<GraphicsWorks::ColorSettings::ColorSetting>();
}

// Halves the saturation and keeps hue and brightness: pure red (1, 0, 0) becomes (1, 0.5, 0.5),
// with the alpha replaced by kEffectAlpha.
engine::Color EffectColor(engine::Color body) {
    float h = 0.0f, s = 0.0f, v = 0.0f;
    engine::Color::RGBToHSV(body, h, s, v);
    engine::Color tinted = engine::Color::HSVToRGB(h, s * 0.5f, v);
    tinted.a = kEffectAlpha;
    return tinted;
}

}  // namespace

void DamageSpawn::Start() {
    // Remembered apart from injurable, so that OnDestroy unsubscribes from the same source even if
    // the field has changed since.
    subscribed = injurable;
    if (Injurable* source = subscribed.Get()) source->OnStrike.AddListener(this, &DamageSpawn::OnDamage);
}

void DamageSpawn::OnDestroy() {
    if (Injurable* source = subscribed.Get()) source->OnStrike.RemoveListener(this, &DamageSpawn::OnDamage);
}

void DamageSpawn::OnDamage(Injurable* victim, float /*damage*/, float rest, engine::Transform* point) {
    if (!victim || !point) return;
    engine::Transform& body = victim->transform();
    const engine::Vector3 at = point->position();
    const engine::Vector2 outward = engine::Vector2(at) - engine::Vector2(body.position());
    const float maxHealth = victim->MaxHealth();
    // Runs from 0.5 when rest equals the maximum to 1 when it is 0: 25 of 100 gives (2 - 0.25) *
    // 0.5 = 0.875. Without a maximum the size is 1 and nothing is divided.
    const float size = maxHealth > 0.0f ? (2.0f - rest / maxHealth) * 0.5f : 1.0f;
    for (const auto& entry : spawn) {
        if (entry.originals.empty()) continue;
        const auto pick =
            static_cast<size_t>(engine::Random::Range(0, static_cast<int>(entry.originals.size())));
        engine::GameObject& effect = engine::Instantiate(entry.originals[pick], at, 0.0f);
        engine::Transform& placed = effect.transform();
        placed.SetUp(outward);
        // outward is not normalised, so the shift is an eighth of the distance to the centre: a
        // strike 2 units out moves in by 0.25.
        placed.SetPosition(placed.position() - engine::Vector3(outward) * kTowardCentre);
        placed.SetLocalScale(placed.localScale() * size);

        auto& follower = effect.AddComponent<FollowingTarget>();
        follower.target = &body;
        follower.local = true;
        // Taken after the placing and in the body's space, so the follower holds the effect where
        // it was put while the body moves and turns.
        follower.offset = body.InverseTransformPoint(placed.position());
        follower.followRotation = true;
        follower.rotationOffset = body.InverseTransformDirection(engine::Vector3(placed.up()));
        follower.speed = kFollowSpeed;

        auto* particles = effect.GetComponentInChildren<engine::ParticleSystem>();
        auto* color = VictimColor(*victim);
        if (particles && color) particles->SetStartColor(EffectColor(color->GetColor()));
    }
}

}  // namespace Zorv::Mechanics
