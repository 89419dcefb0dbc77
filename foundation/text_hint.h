#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Camera;
class TextMesh;
}  // namespace engine

namespace Zorv::Mechanics::Spawn {
class Spawner;
}

namespace Effects {

// Floating text over the world. The first hint that wakes in a scene without a living
// template becomes the template: it hides itself, and copies are spawned through its spawner.
class TextHint : public engine::Component {
public:
    static engine::Ref<TextHint> template_;  // `template` is a keyword

    engine::Ref<engine::TextMesh> text;
    engine::Ref<engine::Camera> main;
    engine::Ref<Zorv::Mechanics::Spawn::Spawner> spawner;

    // A copy of the template with this text, colour and the template's font size times
    // fontSizeCoef (truncated); none without a template that can spawn. The copy's lifetime
    // is its own components' business, so timeToDestroy is not used.
    static TextHint* SpawnFromTemplate(const std::string& text, float timeToDestroy, engine::Color color,
                                       float fontSizeCoef);
    // The same placed at worldPos, or none when the point is off the main camera's view.
    static TextHint* SpawnFromTemplate(const std::string& text, float timeToDestroy, engine::Color color,
                                       float fontSizeCoef, engine::Vector3 worldPos);

    engine::Vector3 SetWorldPosition(engine::Vector3 worldPos);

    void Awake() override;
};

}  // namespace Effects
