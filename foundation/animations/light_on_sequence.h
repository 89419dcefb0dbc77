#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {
class Image;
}

namespace Animations {

// Lights that go dark at once and then come on one after another.
class LightOnSequence : public engine::Component {
public:
    std::vector<engine::Ref<engine::Image>> lights;
    float delay = 1.0f;  // seconds before the first starts lighting
    float timeSpace = 0.2f;
    float duration = 0.5f;
    bool autoAppear = false;
    engine::Color offColor = engine::Color::black();
    engine::Color onColor = engine::Color::white();

    void On();
    // Every light goes dark; the first count come on (count is kept within the lights).
    void On(int count);

    void Start() override;

private:
    std::vector<engine::Tween> tweens;
};

}  // namespace Animations
