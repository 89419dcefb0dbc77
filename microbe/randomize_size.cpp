/*
 * Draws one factor and multiplies the microbe's scale and the body's mass by it, then passes it to
 * the damage and health changers.
 */
#include "microbe/randomize_size.h"

#include <any>

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody2d.h"
#include "microbe/microbe.h"

void RandomizeSize::Start() {
    Randomize();
}

void RandomizeSize::Randomize() {
    Zorv::Microbes::Microbe* target = microbe.Get();
    const std::any pick = ranges.GetValue();
    if (!target || !pick.has_value()) return;
    // The pick must hold a float; any other type makes any_cast throw.
    const float a = std::any_cast<float>(pick);
    if (!rigidbody) rigidbody = GetComponent<engine::Rigidbody2D>();
    engine::Transform& body = target->transform();
    body.SetLocalScale(body.localScale() * a);
    if (engine::Rigidbody2D* mass = rigidbody.Get()) mass->SetMass(mass->mass() * a);
    damageChanger = MicrobeParameterChanger{};
    damageChanger.parameter = MicrobeParameter::Damage;
    // Strength is the difference from 1: a factor of 1.2 gives 0.2, and 0.8 gives -0.2.
    damageChanger.valueMultiplier = a - 1.0f;
    damageChanger.Do(*target);
    healthChanger = MicrobeParameterChanger{};
    healthChanger.parameter = MicrobeParameter::Health;
    healthChanger.valueMultiplier = a - 1.0f;
    healthChanger.Do(*target);
}
