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

    ::SkillData* SkillData() const { return skillData.Get(); }
    TalentSkillMode SkillMode() const { return skillMode; }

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

    const std::vector<TalentSkillData>& Skills() const { return skills; }
    const std::vector<MicrobeParameterChanger>& ParameterChangers() const { return parameterChangers; }
    const std::vector<MicrobeTaggedParameterChanger>& TaggedParameterChangers() const {
        return taggedParameterChangers;
    }

    // The skills, then the parameter changers, then the tagged ones.
    void Apply(Microbe& microbe);
    void UnApply(Microbe& microbe);
};

class TalentStepSignal : public engine::Event<TalentStep*> {};

// A sequence of steps bought one at a time under tag + "/Points". A talent is available
// when it has no parents or one of them is completed and available; completing it unlocks
// its children.
class Talent : public ObjectInfoImage {
public:
    ~Talent() override;

    std::string tag;
    int pointCost = 1;  // talent points per step
    std::vector<TalentStep> steps;
    std::vector<engine::Ref<Talent>> children;
    IntSignal OnPointsChanged;
    engine::Event<> OnCompleted;
    engine::Event<> OnUnCompleted;
    engine::Event<> OnAvailable;
    engine::Event<> OnUnAvailable;

    const std::string& Tag() const { return tag; }
    int PointCost() const { return pointCost; }
    const std::vector<TalentStep>& Steps() const { return steps; }
    // Built from the other talents' children when the tree loads.
    const std::vector<engine::Ref<Talent>>& Parents() const { return parents; }
    std::string PointsTag() const { return tag + "/Points"; }

    // Steps bought.
    int Points() const { return points; }
    // Stores the value, runs Check and announces it.
    void SetPoints(int value);
    bool IsCompleted() const { return points == static_cast<int>(steps.size()); }
    // Climbs the parents; the tree's load keeps them free of loops.
    bool IsAvailable() const;
    bool IsCompletedAndAvailable() const { return IsCompleted() && IsAvailable(); }
    // Available: OnAvailable, then OnCompleted or OnUnCompleted. Otherwise OnUnCompleted only.
    void Check();
    void InvokeUnAvailable() { OnUnAvailable.Invoke(); }

    // Listens to the parent: its completion makes this talent available, its
    // uncompletion makes this one Check. A parent is taken once.
    void AddParent(Talent& parent);
    void InitChildren();
    // The stored steps (0 when none are), without signals, held to 0 to the step count.
    void InitPoints();

    // Steps 0 up to count - 1, never past the last.
    void Apply(Microbe& microbe, int count);
    void Apply(Microbe& microbe) { Apply(microbe, points); }
    void UnApply(Microbe& microbe, int count);
    void UnApply(Microbe& microbe) { UnApply(microbe, points); }

    // One row per kind of change over all steps: what the bought steps give, and what the
    // next step adds.
    std::vector<ParameterProgression> ParameterProgressions() const;

    // Stops listening to the parents and forgets them.
    void OnDisable() override;

private:
    void OnParentCompleted();
    void ClearParents();

    int points = 0;
    std::vector<engine::Ref<Talent>> parents;
};

// The player's talents in three branches that every walk starts from, and the further
// talents of achievements, which no walk reaches. Earned points are stored under
// tag + "/Points"; spent points are worked out from the bought steps at load.
class TalentTree : public engine::DataAsset {
public:
    // An entry of the random spending: a talent and the next step to apply.
    struct TalentStepID {
        engine::Ref<Talent> talent;
        int step = 0;
    };

    std::string tag = "TalentTree";
    std::vector<engine::Ref<Talent>> attackTalents;
    std::vector<engine::Ref<Talent>> movingTalents;
    std::vector<engine::Ref<Talent>> surviveTalents;
    std::vector<engine::Ref<Talent>> achieveTalents;
    IntIntSignal OnPointsUpdated;  // earned points, spent points
    TalentStepSignal OnTalentStepCompleted;
    TalentStepSignal OnTalentStepReseted;

    std::string PointsTag() const { return tag + "/Points"; }
    // Earned points; setting stores them under PointsTag and announces them.
    int Points() const { return points; }
    void SetPoints(int value);
    // Spent points, kept in memory only.
    int UsedPoints() const { return usedPoints; }
    void SetUsedPoints(int value);
    int RestPoints() const { return points - usedPoints; }
    // Every talent reached from the four lists at load.
    const std::vector<engine::Ref<Talent>>& AllTalents() const { return allTalents; }

    // The stored earned points (1 when none are stored) and the spent ones of the reached
    // talents; the earned points never read below the spent ones.
    void InitPoints();
    void UpdatePoints();
    // Gathers the talents, learns their parents and reads their steps, then the points. A
    // talent without steps is logged; a child link that would close a loop is logged and
    // dropped, so that the walks and the climbs end.
    void OnEnable() override;

    // Buys the talent's next step; the caller checks that it is available and affordable.
    // A completed talent has no next step: it is refused with a warning.
    void Upgrade(Talent& talent);
    // Takes back every bought step of the one talent.
    void Reset(Talent& talent);
    // Resets every reached talent, then reports the points that were spent.
    void ResetAll();
    void SendResetAllEvent(int usedCount);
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
    void Gather(Talent& talent, std::vector<Talent*>& path);

    int points = 0;
    int usedPoints = 0;
    std::vector<engine::Ref<Talent>> allTalents;
};

}  // namespace Zorv::Microbes::Talents
