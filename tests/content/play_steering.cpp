/*
 * Steers a microbe by pressing arrow keys, and picks food to steer for. The key choice reflects
 * position and velocity at the moment of the call, so it has to be made again as the body moves.
 */
#include "tests/content/play_steering.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody2d.h"
#include "microbe/food.h"
#include "microbe/microbe.h"

namespace playtest {

using engine::KeyCode;
using engine::Vector2;

void HoldKeysToward(engine::InputSystem& input, const Zorv::Microbes::Microbe& player, Vector2 target) {
    // Clears the previous choice first, so opposite arrows are not left held together.
    ReleaseKeys(input);
    const engine::Vector3 at = player.transform().position();
    const Vector2 wanted = (target - Vector2{at.x, at.y}).normalized() * 5.0f;
    const Vector2 steer = wanted - player.GetComponent<engine::Rigidbody2D>()->velocity();
    // The threshold scales with the correction: steer (3, 4) gives 2, pressing Right and Up; (1,
    // 4) gives about 1.65, pressing Up alone. Zero steer presses nothing.
    const float deadband = 0.4f * steer.magnitude();
    if (steer.x > deadband) input.PressKey(KeyCode::RightArrow);
    if (steer.x < -deadband) input.PressKey(KeyCode::LeftArrow);
    if (steer.y > deadband) input.PressKey(KeyCode::UpArrow);
    if (steer.y < -deadband) input.PressKey(KeyCode::DownArrow);
}

void ReleaseKeys(engine::InputSystem& input) {
    for (KeyCode key : {KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::RightArrow})
        input.ReleaseKey(key);
}

Food* NearestFood(const Zorv::Microbes::Microbe& player, const std::function<bool(const Food&)>& wanted) {
    Food* nearest = nullptr;
    float best = 1e9f;
    const engine::Vector3 at = player.transform().position();
    for (engine::GameObject* object : engine::GameObject::FindGameObjectsWithTag("Food")) {
        Food* food = object->GetComponent<Food>();
        // An empty filter accepts any food; calling it would throw.
        if (!food || food->Activated() || (wanted && !wanted(*food))) continue;
        const engine::Vector3 there = object->transform().position();
        const float distance = Vector2::Distance({at.x, at.y}, {there.x, there.y});
        // Ties keep the earlier find; with no match the result stays null.
        if (distance < best) {
            best = distance;
            nearest = food;
        }
    }
    return nearest;
}

}  // namespace playtest
