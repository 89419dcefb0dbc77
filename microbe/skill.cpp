/*
 * Runs one microbe's skill from being applied to being taken off. Apply gathers the matching
 * actions of the owner and its items, then hooks Activate to the trigger named by the skill data.
 * Activate only asks the owner to activate the skill; the actions themselves run in
 * ActivateActions and end in DeactivateActions. Three lists keep this reversible: actions holds
 * what reacts to the skill, gathered what Apply added to it, and activated what is running now.
 */
#include "microbe/skill.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "foundation/tap_owner.h"
#include "microbe/injurable.h"
#include "microbe/item.h"
#include "microbe/microbe.h"
#include "microbe/motion.h"

namespace {

// Takes the tags by value, so each time parameter gets its own copy with one extra tag and the
// data's list stays unchanged.
std::vector<std::string> WithTag(std::vector<std::string> tags, const char* tag) {
    tags.emplace_back(tag);
    return tags;
}

void EndAction(SkillAction& action, Skill* skill, Zorv::Microbes::Microbe& owner) {
    // Listeners hear of the end while the changers are still in force; the changers are undone
    // afterwards.
    action.OnDeactivate.Invoke(skill);
    for (auto& changer : action.parameterChangers) changer.UnDo(owner);
}

}  // namespace

void SkillProvider::Provide(Zorv::Microbes::Microbe& microbe) {
    microbe.ProvideSkill(shared_from_this());
}

void SkillProvider::UnProvide(Zorv::Microbes::Microbe& microbe) {
    microbe.UnProvideSkill(shared_from_this());
}

Skill::Skill(::SkillData* data) : skillData(data) {
    // Without data both times start at 0 and carry only their own tag.
    const std::vector<std::string> tags = data ? data->tags : std::vector<std::string>{};
    activeTime.SetBaseValue(data ? data->activeTime : 0.0f);
    activeTime.tags = WithTag(tags, "ActiveTime");
    rechargingTime.SetBaseValue(data ? data->rechargingTime : 0.0f);
    rechargingTime.tags = WithTag(tags, "RechargingTime");
}

bool Skill::IsIn(const std::vector<std::shared_ptr<Skill>>& list) const {
    return std::any_of(list.begin(), list.end(),
                       [this](const std::shared_ptr<Skill>& entry) { return entry.get() == this; });
}

bool Skill::IsAvailable() const {
    const ::SkillData* data = skillData.Get();
    // With requiredProviders at 2, one provider is not enough and the second makes the skill
    // available. A skill without data is unavailable whatever its providers.
    return data && static_cast<int>(providers.size()) >= data->requiredProviders;
}

std::shared_ptr<Zorv::Mechanics::Influences::MicrobeInfluenceData> Skill::InfluenceData() const {
    using namespace Zorv::Mechanics::Influences;
    auto data = std::make_shared<MicrobeInfluenceData>();
    if (::SkillData* skill = skillData.Get()) {
        data->icon = skill->image;
        data->keys.emplace_back(skill);
    }
    data->mode = InfluenceMode::Permanent;
    data->time = activeTime;
    data->isGood = true;
    data->parameter = MicrobeInfluenceParameter::Abstract;
    return data;
}

void Skill::Apply(Zorv::Microbes::Microbe& owner, int id) {
    controlActionID = id;
    microbe = &owner;
    gathered.clear();
    auto gather = [this](const std::vector<std::shared_ptr<SkillAction>>& list) {
        for (const auto& action : list) {
            // The test for skillData matters: without it, a skill with no data would match every
            // action that names no skill.
            if (action && action->skill.Get() == skillData.Get() && skillData) gathered.push_back(action);
        }
    };
    gather(owner.skillActions);
    for (const auto& place : owner.places) {
        if (auto* item = place.item.Get()) gather(item->skillActions);
    }
    // Appended rather than assigned, so actions put in the list by other code stay. UnApply relies
    // on gathered to tell the two apart.
    actions.insert(actions.end(), gathered.begin(), gathered.end());
    TAPOwner::RegisterIfOwner(&owner, activeTime);
    TAPOwner::RegisterIfOwner(&owner, rechargingTime);
    Subscribe(owner, id);
    // A permanent skill has no trigger to wait for, so it is activated here, once its actions and
    // times are in place.
    if (skillData && skillData->activationAction == SkillActivationAction::Permanent) {
        owner.ActivateSkill(shared_from_this(), true);
    }
    OnApply.Invoke(this);
}

void Skill::UnApply(Zorv::Microbes::Microbe& owner, int /*id*/) {
    // Holds the skill alive to the end of this method, even if the owner's lists drop their last
    // reference to it on the way.
    auto self = shared_from_this();
    if (IsIn(owner.activeSkills)) {
        DeactivateActions(owner);
        std::erase(owner.activeSkills, self);
    }
    owner.DeactivatePermantentSkill(self);
    microbe.Reset();
    for (const auto& action : gathered) {
        // Erases one entry for each gathered action, so if the same action was also added from
        // elsewhere, that second entry remains.
        auto found = std::find(actions.begin(), actions.end(), action);
        if (found != actions.end()) actions.erase(found);
    }
    gathered.clear();
    TAPOwner::UnRegisterIfOwner(&owner, activeTime);
    TAPOwner::UnRegisterIfOwner(&owner, rechargingTime);
    Unsubscribe();
    OnUnApply.Invoke(this);
}

void Skill::Subscribe(Zorv::Microbes::Microbe& owner, int id) {
    // Dropping the earlier subscription first keeps a repeated Apply from leaving two listeners
    // that both fire.
    Unsubscribe();
    if (!skillData) return;
    // The listeners hold the skill weakly: a subscription neither keeps it alive nor calls it once
    // it is gone.
    std::weak_ptr<Skill> weak = weak_from_this();
    switch (skillData->activationAction) {
        case SkillActivationAction::Controller:
            // Without a control for this id the skill stays applied but listens to nothing, so it
            // fires only when Activate is called directly.
            if (!owner.HasActionControl(id)) return;
            slotOwner = &owner;
            slot = id;
            listener = owner.actionControls[static_cast<size_t>(id)].OnActivate.AddListener([weak] {
                if (auto skill = weak.lock()) skill->Activate();
            });
            return;
        case SkillActivationAction::Jerk:
            jerkSource = owner.motion;
            if (MicrobeMotion* motion = jerkSource.Get()) {
                listener = motion->OnJerk.AddListener([weak] {
                    if (auto skill = weak.lock()) skill->Activate();
                });
            }
            return;
        case SkillActivationAction::LowHP:
            hpSource = owner.mainInjuring;
            if (auto* injurable = hpSource.Get()) {
                listener = injurable->OnHPChanged.AddListener([weak](float hp) {
                    if (auto skill = weak.lock()) skill->OnHPChanged(hp);
                });
            }
            return;
        case SkillActivationAction::Permanent:
            return;
    }
}

void Skill::Unsubscribe() {
    // Subscribe sets at most one of the three sources, so the single listener id belongs to
    // whichever is set. The references are reset afterwards, which makes a second call harmless.
    if (auto* owner = slotOwner.Get(); owner && owner->HasActionControl(slot))
        owner->actionControls[static_cast<size_t>(slot)].OnActivate.RemoveListener(listener);
    if (auto* motion = jerkSource.Get()) motion->OnJerk.RemoveListener(listener);
    if (auto* injurable = hpSource.Get()) injurable->OnHPChanged.RemoveListener(listener);
    slotOwner.Reset();
    jerkSource.Reset();
    hpSource.Reset();
    slot = -1;
    listener = 0;
}

void Skill::Activate() {
    if (auto* owner = microbe.Get()) owner->ActivateSkill(shared_from_this(), false);
}

void Skill::ActivateActions(Zorv::Microbes::Microbe& owner) {
    // A snapshot, because actions can change while the skill is active and the end must undo what
    // was started here.
    activated = actions;
    for (const auto& action : activated) {
        action->OnActivate.Invoke(this);
        for (auto& changer : action->parameterChangers) changer.Do(owner);
    }
}

void Skill::DeactivateActions(Zorv::Microbes::Microbe& owner) {
    // The list is emptied before any signal is sent, so a listener that ends the skill again finds
    // nothing left to undo a second time.
    const auto ending = std::move(activated);
    activated.clear();
    for (const auto& action : ending) EndAction(*action, this, owner);
}

void Skill::ReleaseActions(const std::vector<std::shared_ptr<SkillAction>>& leaving,
                           Zorv::Microbes::Microbe& owner) {
    for (const auto& action : leaving) {
        auto active = std::find(activated.begin(), activated.end(), action);
        // Only an action that is running gets its end signal and its changers undone; an idle one
        // is just dropped from the lists.
        if (active != activated.end()) {
            activated.erase(active);
            EndAction(*action, this, owner);
        }
        std::erase(actions, action);
        std::erase(gathered, action);
    }
}

void Skill::OnHPChanged(float /*hp*/) {
    auto* owner = microbe.Get();
    auto* injurable = owner ? owner->mainInjuring.Get() : nullptr;
    if (!injurable) return;
    // The reported value is ignored and the injurable is asked instead. Each change of HP repeats
    // the request, to activate while HP is low and to deactivate otherwise.
    if (injurable->LowHP()) {
        owner->ActivateSkill(shared_from_this(), true);
    } else {
        owner->DeactivatePermantentSkill(shared_from_this());
    }
}
