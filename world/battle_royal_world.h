#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "foundation/signals.h"
#include "world/area_round.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace Zorv::Microbes {
class Microbe;
}

namespace Zorv::World::Areas::BattleRoyal {

// The battle royale: a round world whose death radius shrinks by one unit a second. The
// microbes registered under the contestant key are the contestants; in the dead zone they
// lose HP while other content is removed, and those the active area has switched off move
// and fight in a coarse simulation once a second. The alive counter shows how many are left.
class BattleRoyalWorld : public Round::AreaRound {
public:
    static constexpr float kSimulationPeriod = 1.0f;
    static constexpr float kStepToTheWorldBeyond = 0.9f;  // of the death radius

    std::string microbeTag = "Player";  // the presence key of contestants
    float unActiveFightRadius = 0.0f;
    float unActivePhysycalRadius = 0.0f;
    std::vector<engine::Ref<engine::Transform>> objectsToRespawn;  // put on the spawn ring at the start
    std::string aliveFormat = "{0}/{1}";
    engine::Ref<engine::Text> aliveStatus;
    IntSignal OnMicrobeOut;  // with the place of the contestant that left

    float DeadZonePower() const { return deadZonePower; }
    void SetDeadZonePower(float power) { deadZonePower = power; }
    // Contestants ever registered.
    int MaxMicrobes() const { return maxMicrobes; }
    // Contestants still registered, in registration order; one that died and stays is listed.
    std::vector<Zorv::Microbes::Microbe*> Microbes() const;
    int ListedCount() const { return static_cast<int>(contestants.size()); }
    bool Lists(const Zorv::Microbes::Microbe& microbe) const;

    // Moves and fights the contestants switched off far from the camera.
    void Simulate();

    void RegisterPresence(AreaPresence& presence) override;
    void UnRegisterPresence(AreaPresence& presence) override;

    void Start() override;
    void Update() override;
    const engine::MethodTable* Methods() const override;

protected:
    void Initialize() override;
    // Contestants in the dead zone are hurt; anything else there is terminated.
    void ProcessDeadZoneStack(std::vector<engine::Ref<AreaPresence>>& deadZoneStack) override;

private:
    struct Contestant {
        engine::Ref<AreaPresence> presence;
        engine::Ref<Zorv::Microbes::Microbe> microbe;
    };

    void UpdateAliveStatus();
    // Where the presence's contestant is listed; contestants.end() when it is none.
    std::vector<Contestant>::iterator ContestantOf(const AreaPresence& presence);
    void Fight(Zorv::Microbes::Microbe& one, Zorv::Microbes::Microbe& other);

    float deadZonePower = 0.0f;
    int maxMicrobes = 0;
    std::vector<Contestant> contestants;  // in registration order
};

}  // namespace Zorv::World::Areas::BattleRoyal
