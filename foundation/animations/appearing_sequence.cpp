/*
 * Shrinks the listed objects to nothing and tweens each back to its remembered scale, with
 * staggered starts.
 */
#include "foundation/animations/appearing_sequence.h"

#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"

namespace Animations {

void AppearingSequence::Start() {
    if (autoAppear) Appear();
}

// The returned reference holds only until the next call, which may move the entries.
AppearingSequence::Appearing& AppearingSequence::Entry(engine::GameObject& object) {
    std::erase_if(appearing, [](const Appearing& entry) { return !entry.object; });
    for (Appearing& entry : appearing) {
        if (entry.object == &object) return entry;
    }
    // The scale is stored once, before Appear zeroes it; reading it again during growth would keep
    // a partial size.
    return appearing.emplace_back(Appearing{&object, object.transform().localScale(), {}});
}

void AppearingSequence::Appear() {
    float start = delay;
    for (const engine::Ref<engine::GameObject>& listed : objects) {
        if (engine::GameObject* object = listed.Get()) {
            Appearing& entry = Entry(*object);
            entry.tween.Kill();
            engine::Transform& transform = object->transform();
            transform.SetLocalScale(engine::Vector3::zero());
            entry.tween = engine::DOScale(transform, entry.scale, duration).SetDelay(start);
        }
        // Missing objects still use up their slot: with delay 1 and timeSpace 0.2 the third starts
        // at 1.4 regardless.
        start += timeSpace;
    }
}

}  // namespace Animations
