#pragma once

#include <string>

#include "engine/core/math.h"
#include "microbe/microbe.h"
#include "microbe/team.h"
#include "tests/support/headless.h"
#include "world/ai_controller.h"

namespace Zorv::Microbes::Items {
class ItemPoint;
}

namespace aitest {

struct MicrobeOptions {
    engine::Vector2 position{};
    float hp = 100.0f;
    // The attack power of one item point: the combat power is 1 + power.
    float power = 0.0f;
    Zorv::Mechanics::Teams::Team* team = nullptr;
    bool physics = false;  // a dynamic body the motion can drive
    int bones = 0;         // bones on a ring of radius 1 round the centre, the first on +x
};

// Microbes with the parts the AI reads (health, motion, combat power, team), and AI
// controllers on them, in a headless run.
class AiTest : public testsupport::HeadlessTest {
protected:
    Zorv::Microbes::Microbe& MakeMicrobe(const std::string& name, const MicrobeOptions& options = {});
    Zorv::Mechanics::Teams::Team& MakeTeam(const std::string& name);
    // An AI controller on the microbe; the brain is built once the microbe has its skin.
    Zorv::Microbes::Control::AI::AIController& AddAI(Zorv::Microbes::Microbe& microbe);
    // Gives the microbe an empty skin at once, which raises its OnSkinInitialized.
    static void Dress(Zorv::Microbes::Microbe& microbe);
    // A Point-type item point of an item attached to the microbe, offset from its centre; it
    // adds nothing to the combat power, which MicrobeOptions sets apart.
    Zorv::Microbes::Items::ItemPoint& AddPoint(Zorv::Microbes::Microbe& microbe, engine::Vector2 offset,
                                               float radius, float power);
};

}  // namespace aitest
