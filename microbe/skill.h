#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "foundation/object_info.h"
#include "foundation/tagged_parameter.h"
#include "microbe/influence.h"
#include "microbe/microbe_parameter_changer.h"
#include "microbe/microbe_signals.h"

class MicrobeMotion;
namespace Zorv::Mechanics {
class Injurable;
}

enum class SkillActivationAction { Controller = 0, Jerk = 1, Permanent = 2, LowHP = 3 };

// When the AI fires a skill.
enum class SkillActivatingTrigger {
    Custom = 0,
    StartingAttack = 1,
    StartingEscape = 2,
    DirectedToAttack = 3,
    DirectedToEscape = 4,
    Idle = 5,
};

// A timed ability as data: its times, how many providers make it available, how it fires.
class SkillData : public ObjectInfoImage {
public:
    float rechargingTime = 10.0f;
    float activeTime = 5.0f;
    int requiredProviders = 1;
    SkillActivationAction activationAction = SkillActivationAction::Controller;
    std::vector<SkillActivatingTrigger> triggers;
    bool isInfluence = false;  // shown as a status icon while active
    std::vector<std::string> tags;

    const Zorv::Mechanics::Influences::MicrobeInfluenceData& InfluenceData() const { return influenceData; }

private:
    Zorv::Mechanics::Influences::MicrobeInfluenceData influenceData;
};

// What happens on a microbe (or one of its items) while a skill is active.
class SkillAction {
public:
    engine::Ref<SkillData> skill;
    std::vector<MicrobeParameterChanger> parameterChangers;
    SkillSignal OnActivate;
    SkillSignal OnDeactivate;
};

// One source of a skill: an item or a talent step. Held shared so that a skill can count it.
class SkillProvider : public std::enable_shared_from_this<SkillProvider> {
public:
    engine::Ref<SkillData> skillData;

    void Provide(Zorv::Microbes::Microbe& microbe);
    void UnProvide(Zorv::Microbes::Microbe& microbe);
};

// One microbe's instance of a skill data: its providers, the actions that react to it and
// its tagged active and recharging times.
class Skill : public std::enable_shared_from_this<Skill> {
public:
    explicit Skill(::SkillData* data);
    Skill(const Skill&) = delete;
    Skill& operator=(const Skill&) = delete;

    int controlActionID = -1;  // negative: on no slot
    std::vector<std::shared_ptr<SkillAction>> actions;
    std::vector<std::shared_ptr<SkillProvider>> providers;
    TaggedAdvancedParameter activeTime;
    TaggedAdvancedParameter rechargingTime;
    SkillSignal OnApply;
    SkillSignal OnUnApply;

    ::SkillData* SkillData() const { return skillData.Get(); }
    Zorv::Microbes::Microbe* Owner() const { return microbe.Get(); }
    bool IsAvailable() const;
    // A new status icon record for this skill while it is active.
    std::shared_ptr<Zorv::Mechanics::Influences::MicrobeInfluenceData> InfluenceData() const;

    void Apply(Zorv::Microbes::Microbe& owner, int id);
    // Ends the skill's activity first, so that nothing it applied outlives it.
    void UnApply(Zorv::Microbes::Microbe& owner, int id);
    void Activate();
    void ActivateActions(Zorv::Microbes::Microbe& owner);
    // Takes back exactly what the last ActivateActions did.
    void DeactivateActions(Zorv::Microbes::Microbe& owner);
    // Actions that leave with their item: deactivated when active, and dropped.
    void ReleaseActions(const std::vector<std::shared_ptr<SkillAction>>& leaving,
                        Zorv::Microbes::Microbe& owner);
    void OnHPChanged(float hp);

    // True when the list holds this very skill.
    bool IsIn(const std::vector<std::shared_ptr<Skill>>& list) const;

    // Timed activations are numbered, so that a routine can tell whether its own still runs.
    uint64_t Activation() const { return activation; }
    uint64_t NextActivation() { return ++activation; }

private:
    void Subscribe(Zorv::Microbes::Microbe& owner, int id);
    void Unsubscribe();

    engine::Ref<::SkillData> skillData;
    engine::Ref<Zorv::Microbes::Microbe> microbe;
    std::vector<std::shared_ptr<SkillAction>> gathered;
    std::vector<std::shared_ptr<SkillAction>> activated;

    engine::Ref<Zorv::Microbes::Microbe> slotOwner;
    int slot = -1;
    engine::Ref<MicrobeMotion> jerkSource;
    engine::Ref<Zorv::Mechanics::Injurable> hpSource;
    engine::ListenerId listener = 0;
    uint64_t activation = 0;
};

// A sequence of skills; it has no behaviour.
class Combo : public engine::DataAsset {
public:
    std::vector<engine::Ref<SkillData>> steps;
};
