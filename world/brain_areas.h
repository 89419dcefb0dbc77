#pragma once

#include <memory>

#include "foundation/object_factor.h"
#include "world/neurons.h"

namespace Zorv::Microbes {
class Microbe;
}

namespace Zorv::Microbes::Control::AI {

class AIController;
class DefenceBrainArea;
class HuntingBrainArea;

using Record = std::shared_ptr<ObjectFactor>;
using RecordNode = Neurons::AiModule<Record>;
using RecordInput = Neurons::AiModuleRef<Record>;
using SingleRecordNode = Neurons::SingleConnectedAiModule<Record>;
using DoubleRecordNode = Neurons::DoubleConnectedAiModule<Record>;

// A part of an AI microbe's brain: its output, invalidated with everything below it once
// per decision.
class BrainArea {
public:
    virtual ~BrainArea() = default;

    std::shared_ptr<Neurons::ICacheable> mainOutput;

    void UncashAll() { mainOutput->Uncache(true); }
};

// The root: the microbe's personality as constants (copied when the brain is built) and its
// own health, power and revenge, read afresh each decision.
class SelfBrainArea : public BrainArea {
public:
    explicit SelfBrainArea(AIController& controller);

    std::shared_ptr<RecordNode> frightPoint;
    std::shared_ptr<RecordNode> fearFactor;
    std::shared_ptr<RecordNode> greed;
    std::shared_ptr<RecordNode> aggresionPoint;
    std::shared_ptr<RecordNode> n_self;
    std::shared_ptr<RecordNode> n_selfAI;
    std::shared_ptr<RecordNode> n_provocativeDistance;
    std::shared_ptr<SingleRecordNode> n_health;
    std::shared_ptr<SingleRecordNode> n_revenge;
    std::shared_ptr<SingleRecordNode> n_power;
    std::shared_ptr<DefenceBrainArea> defenceBrainArea;
    std::shared_ptr<HuntingBrainArea> huntingBrainArea;
};

// The enemies to fear: those whose win factor is at most frightPoint, weighted by fearFactor.
class DefenceBrainArea : public BrainArea {
public:
    explicit DefenceBrainArea(SelfBrainArea& self);

    std::shared_ptr<Neurons::MultiConnectedMultiAiModule<Record>> dangers;
    std::shared_ptr<Neurons::SingleConnectedMultiAiModule<Record>> fearEffect;
};

// The enemy to attack: the best win factor times greed, 0 below aggresionPoint.
class HuntingBrainArea : public BrainArea {
public:
    explicit HuntingBrainArea(SelfBrainArea& self);

    std::shared_ptr<Neurons::MultiConnectedAiModule<Record>> priorityVictim;
    std::shared_ptr<DoubleRecordNode> greedFactor;
    std::shared_ptr<DoubleRecordNode> aggresion;
};

// One known enemy: (power advantage + health advantage) x closeness, lifted by revenge.
// Every record on its path carries the enemy.
class EnemyBrainArea : public BrainArea {
public:
    EnemyBrainArea(Microbe& enemy, SelfBrainArea& self);

    std::shared_ptr<RecordNode> n_enemy;
    std::shared_ptr<SingleRecordNode> n_health;
    std::shared_ptr<SingleRecordNode> n_visibility;
    std::shared_ptr<DoubleRecordNode> n_distance;
    std::shared_ptr<DoubleRecordNode> n_visibilityFactor;
    std::shared_ptr<DoubleRecordNode> n_distanceFactor;
    std::shared_ptr<DoubleRecordNode> n_healthFactor;
    std::shared_ptr<SingleRecordNode> n_power;
    std::shared_ptr<DoubleRecordNode> n_powerFactor;
    std::shared_ptr<DoubleRecordNode> n_winFactor;
    std::shared_ptr<DoubleRecordNode> n_winFactorByDistance;
    std::shared_ptr<DoubleRecordNode> n_winFactorByRevenge;

    // The enemy this area is about; empty once it is gone.
    Microbe* Enemy() const;
    // Takes the output out of the hunting and defence nodes.
    void Free();

private:
    std::shared_ptr<Neurons::MultiConnectedAiModule<Record>> victims;
    std::shared_ptr<Neurons::MultiConnectedMultiAiModule<Record>> dangers;
};

}  // namespace Zorv::Microbes::Control::AI
