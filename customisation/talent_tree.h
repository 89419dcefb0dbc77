#pragma once

#include <memory>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "foundation/object_info.h"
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
    int points = 0;  // steps bought

    bool IsCompleted() const { return points == static_cast<int>(steps.size()); }
    // Steps 0 up to points - 1, never past the last.
    void Apply(Microbe& microbe, int count);
    void Apply(Microbe& microbe) { Apply(microbe, points); }
    void UnApply(Microbe& microbe, int count);
    void UnApply(Microbe& microbe) { UnApply(microbe, points); }
};

// The player's talents in three branches. So far the walks and the random spending; the
// points, buying, resetting, storage and analytics are still to come.
class TalentTree : public engine::DataAsset {
public:
    std::vector<engine::Ref<Talent>> attackTalents;
    std::vector<engine::Ref<Talent>> movingTalents;
    std::vector<engine::Ref<Talent>> surviveTalents;
    TalentStepSignal OnTalentStepCompleted;
    TalentStepSignal OnTalentStepReseted;

    // The bought steps of every talent the branches reach.
    void Apply(Microbe& microbe);
    void UnApply(Microbe& microbe);
    // An enemy's talents: as many steps as points, each taken on a successful draw, branch
    // by branch; nothing is stored.
    void ApplyByRandom(Microbe& microbe, int points);
};

}  // namespace Zorv::Microbes::Talents
