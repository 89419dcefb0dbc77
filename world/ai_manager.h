#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}
namespace Zorv::Microbes {
class Microbe;
}

namespace Zorv::Microbes::Control::AI {

class AIController;

// Keeps the AI controllers the spawners produce, so that a scene can switch all AI off and
// on, AI microbes that arrive while it is off included.
class AIManager : public engine::Component {
public:
    using AISetup = void (AIManager::*)(AIController* controller);

    std::vector<engine::Ref<AIController>> controllers;
    std::vector<engine::Ref<AIController>> disabledControllers;
    // Run on every controller that arrives: one DisableAI per DisableAllAI still in force.
    std::vector<AISetup> currentAISetups;

    // For a spawner's OnSpawn; the key is not used. Objects without an AI controller are
    // ignored.
    void AddFromSpawn(engine::GameObject* obj, std::string key);
    // A microbe that dies or is destroyed leaves both lists.
    void Remove(Microbe* microbe);
    void DisableAI(AIController* controller);
    void DisableAllAI();
    // Undoes one DisableAllAI for newcomers and wakes every controller it switched off.
    void EnableAllAI();

    void OnDestroy() override;

private:
    void Listen(Microbe& microbe);
    void StopListening(Microbe& microbe);

    std::vector<engine::Ref<Microbe>> heard;  // whose death and destruction Remove hears
};

}  // namespace Zorv::Microbes::Control::AI
