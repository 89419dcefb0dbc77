#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {
class GameObject;
}

namespace Animations {

// Objects that grow from nothing to their own size one after another.
class AppearingSequence : public engine::Component {
public:
    float delay = 1.0f;  // seconds before the first starts growing
    float timeSpace = 0.2f;
    float duration = 0.5f;
    std::vector<engine::Ref<engine::GameObject>> objects;
    bool autoAppear = false;

    // Again while growing, each object grows back to the size it had the first time.
    void Appear();

    void Start() override;

private:
    struct Appearing {
        engine::Ref<engine::GameObject> object;
        engine::Vector3 scale;
        engine::Tween tween;
    };
    Appearing& Entry(engine::GameObject& object);

    std::vector<Appearing> appearing;
};

}  // namespace Animations
