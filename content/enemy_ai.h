#pragma once

#include "content/play_data.h"

namespace engine {
class GameObject;
}
namespace Zorv::Microbes {
class Microbe;
}
namespace Zorv::Microbes::Control::AI {
class AIController;
}

namespace content {

// Makes the microbe think: an AI controller with the personality of the data, and a detector
// zone round the body whose found and lost microbes become the controller's enemies. The
// controller rests while the microbe is dead. Against a beginner (the microbe's level manager)
// it decides more slowly, and by chance it attacks reluctantly.
Zorv::Microbes::Control::AI::AIController& AddEnemyAI(Zorv::Microbes::Microbe& microbe,
                                                      const EnemyAISpec& ai);

// The same with the controller made by `make` on the microbe's object, at the moment the
// controller is added (after the modifiers): a subclass that measures itself, say.
using MakeAIController = Zorv::Microbes::Control::AI::AIController& (*)(engine::GameObject& object);
Zorv::Microbes::Control::AI::AIController& AddEnemyAI(Zorv::Microbes::Microbe& microbe, const EnemyAISpec& ai,
                                                      MakeAIController make);

}  // namespace content
