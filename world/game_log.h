#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/time/routine.h"
#include "engine/ui/localized_text.h"

namespace engine {
class Transform;
}

namespace Zorv::Mechanics {
class Injurable;
}

namespace UI::Logs {

// One line of the feed: a localised phrase filled with its arguments.
class LogMessage : public engine::LocalizedText {
public:
    void Init(std::vector<std::string> args);
};

// The kill feed: one short-lived line per kill of the player, the newest first. Lines grow
// in, stay, shrink out and go, each on its own; nothing limits how many show at once.
class GameLog : public engine::Component {
public:
    // The scene's feed; null when it has none.
    static GameLog* Instance() { return instance.Get(); }

    engine::Ref<engine::Transform> parent;
    // Holds a LogMessage on its root.
    engine::Template killMessageOriginal;
    float birthDuration = 0.5f;
    float lifeTime = 3.0f;
    float deathDuration = 1.0f;

    // A line naming the killed body's object.
    void TrackKill(Zorv::Mechanics::Injurable* injurable);

    // A second feed in the scene removes itself.
    void Awake() override;

private:
    engine::Routine LineLife(std::vector<std::string> args);

    static engine::Ref<GameLog> instance;
};

}  // namespace UI::Logs
