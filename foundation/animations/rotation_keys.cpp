/*
 * Plays relative turns in a ring: a finished key raises OnComplete, which moves the index on and
 * starts the next key.
 */
#include "foundation/animations/rotation_keys.h"

#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"

namespace Animations {

// Listeners and the life token are not taken over, so a copy does not report to the original's
// listeners.
RotationKey::RotationKey(const RotationKey& other)
    : delay(other.delay), angle(other.angle), time(other.time), ease(other.ease) {}

// Assignment likewise leaves this key's own listeners and life token in place.
RotationKey& RotationKey::operator=(const RotationKey& other) {
    delay = other.delay;
    angle = other.angle;
    time = other.time;
    ease = other.ease;
    return *this;
}

void RotationKey::Do(engine::Transform& transform) {
    engine::DOLocalRotate(transform, angle, time, engine::RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(ease)
        .SetDelay(delay)
        .OnComplete([this, alive = std::weak_ptr<char>(life)] {
            // The tween holds a raw pointer to the key; the token expires with the key, so a late
            // completion does not touch a destroyed one.
            if (!alive.expired()) OnComplete.Invoke();
        });
}

void RotationKeys::Start() {
    for (RotationKey& key : keys) key.OnComplete.AddListener(this, &RotationKeys::CompleteCurrentKey);
    DoCurrentKey();
}

void RotationKeys::CompleteCurrentKey() {
    if (keys.empty()) return;
    // With three keys the index runs 0, 1, 2 and back to 0.
    currentKeyID = (currentKeyID + 1) % static_cast<int>(keys.size());
    DoCurrentKey();
}

void RotationKeys::DoCurrentKey() {
    engine::Transform* turned = target.Get();
    if (!turned || keys.empty()) return;
    if (currentKeyID < 0 || currentKeyID >= static_cast<int>(keys.size())) currentKeyID = 0;
    keys[static_cast<size_t>(currentKeyID)].Do(*turned);
}

}  // namespace Animations
