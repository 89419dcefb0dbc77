#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "foundation/object_info.h"
#include "foundation/signals.h"
#include "microbe/microbe_parameter_changer.h"

class SkillData;
class SkillProvider;

namespace Zorv::Microbes {
class Microbe;
}

namespace Zorv::Microbes::Talents {

// Apply: the skill is put into use at once, on no action control. Provide: it becomes
// available to bind to an action control.
enum class TalentSkillMode { Apply = 0, Provide = 1 };

class TalentSkillData {
public:
    engine::Ref<::SkillData> skillData;
    TalentSkillMode skillMode = TalentSkillMode::Apply;

    void Apply(Microbe& microbe);
    void UnApply(Microbe& microbe);

private:
    // One provider per microbe: a tree's steps reach every microbe that takes them.
    struct Provided {
        engine::Ref<Microbe> microbe;
        std::shared_ptr<SkillProvider> provider;
    };
    std::vector<Provided> provided;
};

// What one bought step gives a microbe.
class TalentStep {
public:
    std::vector<TalentSkillData> skills;
    std::vector<MicrobeParameterChanger> parameterChangers;
    std::vector<MicrobeTaggedParameterChanger> taggedParameterChangers;

    void Apply(Microbe& microbe);
    void UnApply(Microbe& microbe);
};

class TalentStepSignal : public engine::Event<TalentStep*> {};

// A sequence of steps bought one at a time; completing it unlocks its children.
// So far the bought steps are kept in memory only; storing them is still to come.
class Talent : public ObjectInfoImage {
public:
    std::vector<TalentStep> steps;
    std::vector<engine::Ref<Talent>> children;
    int points = 0;     // steps bought
    int pointCost = 1;  // talent points per step

    bool IsCompleted() const { return points == static_cast<int>(steps.size()); }
    // Steps 0 up to points - 1, never past the last.
    void Apply(Microbe& microbe, int count);
    void Apply(Microbe& microbe) { Apply(microbe, points); }
    void UnApply(Microbe& microbe, int count);
    void UnApply(Microbe& microbe) { UnApply(microbe, points); }
};

// The player's talents in three branches: the walks, the random spending, the earned points
// and the level analytics. Buying, resetting and storing the bought steps are still to come.
class TalentTree : public engine::DataAsset {
public:
    std::string tag = "TalentTree";
    std::vector<engine::Ref<Talent>> attackTalents;
    std::vector<engine::Ref<Talent>> movingTalents;
    std::vector<engine::Ref<Talent>> surviveTalents;
    TalentStepSignal OnTalentStepCompleted;
    TalentStepSignal OnTalentStepReseted;
    IntIntSignal OnPointsUpdated;  // earned points, spent points

    std::string PointsTag() const { return tag + "/Points"; }
    // Earned points; setting stores them under PointsTag and announces them.
    int Points() const { return points; }
    void SetPoints(int value);
    // Spent points, worked out from the bought steps at load.
    int UsedPoints() const { return usedPoints; }
    int RestPoints() const { return points - usedPoints; }
    // The stored earned points (1 when none are stored) and the spent ones of the reached
    // talents; the earned points never read below the spent ones.
    void InitPoints();
    void UpdatePoints();
    void OnEnable() override { InitPoints(); }

    // The custom event "level_abilities": the level, the spent points and the points spent
    // in each branch.
    void SendLevelAnalyticsEvent(int levelID);

    // The bought steps of every talent the branches reach.
    void Apply(Microbe& microbe);
    void UnApply(Microbe& microbe);
    // An enemy's talents: as many steps as points, each taken on a successful draw, branch
    // by branch; nothing is stored.
    void ApplyByRandom(Microbe& microbe, int points);

private:
    int points = 0;
    int usedPoints = 0;
};

}  // namespace Zorv::Microbes::Talents
