#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"

namespace engine {
class Transform;
}

namespace Animations {

// One turn: after delay, add angle degrees over time seconds, then raise OnComplete.
class RotationKey {
public:
    RotationKey() = default;
    // A copy is a key of its own: the turns the original started do not complete it.
    RotationKey(const RotationKey& other);
    RotationKey& operator=(const RotationKey& other);

    float delay = 0.0f;
    float angle = 0.0f;  // degrees
    float time = 0.0f;   // seconds
    engine::Ease ease = engine::Ease::Linear;
    engine::Event<> OnComplete;

    void Do(engine::Transform& transform);

private:
    std::shared_ptr<char> life = std::make_shared<char>();
};

// Turns its target through the keys one after another, forever.
class RotationKeys : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    int currentKeyID = 0;
    std::vector<RotationKey> keys;

    void CompleteCurrentKey();

    void Start() override;

private:
    void DoCurrentKey();
};

}  // namespace Animations
