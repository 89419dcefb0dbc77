/*
 * Keeps a microbe's skills in separate lists as they move from provided to available, applied and
 * active. Providers decide the first two; applying a skill puts it on an action slot, while
 * activating it runs its actions, either until a coroutine ends them or permanently. Applying,
 * unapplying and activating check the lists first, so a repeated call does nothing. A skill that
 * stops being available is also taken off its slot.
 */
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/time/routine.h"
#include "microbe/influence.h"
#include "microbe/microbe.h"
#include "microbe/skill.h"

namespace Zorv::Microbes {

namespace {

using SkillList = std::vector<std::shared_ptr<Skill>>;

std::shared_ptr<Skill> FindByData(const SkillList& list, const SkillData* data) {
    for (const auto& skill : list) {
        if (skill->SkillData() == data) return skill;
    }
    return nullptr;
}

}  // namespace

void Microbe::ProvideSkill(const std::shared_ptr<SkillProvider>& provider) {
    SkillData* data = provider ? provider->skillData.Get() : nullptr;
    if (!data) return;
    // One Skill stands for each SkillData: a second provider of the same data joins the first
    // one's Skill, so removing either still leaves one provider.
    std::shared_ptr<Skill> skill = FindByData(providedSkills, data);
    if (!skill) {
        skill = std::make_shared<Skill>(data);
        providedSkills.push_back(skill);
    }
    skill->providers.push_back(provider);
    if (skill->IsAvailable() && !skill->IsIn(availableSkills)) {
        availableSkills.push_back(skill);
        OnSkillProvide.Invoke(skill.get());
    }
}

void Microbe::UnProvideSkill(const std::shared_ptr<SkillProvider>& provider) {
    SkillData* data = provider ? provider->skillData.Get() : nullptr;
    std::shared_ptr<Skill> skill = data ? FindByData(providedSkills, data) : nullptr;
    if (!skill) return;
    // One entry goes per call, so a provider added twice has to be removed twice.
    auto found = std::find(skill->providers.begin(), skill->providers.end(), provider);
    if (found != skill->providers.end()) skill->providers.erase(found);
    if (!skill->IsAvailable() && skill->IsIn(availableSkills)) {
        std::erase(availableSkills, skill);
        // The slot is given up before the signal, while the local pointer keeps the skill alive
        // for the listeners.
        if (skill->IsIn(appliedSkills)) UnApplySkill(skill, skill->controlActionID);
        OnSkillUnProvide.Invoke(skill.get());
    }
    if (skill->providers.empty()) std::erase(providedSkills, skill);
}

void Microbe::ApplySkill(const std::shared_ptr<Skill>& skill, int actionControlID) {
    if (!skill || skill->IsIn(appliedSkills)) return;
    if (actionControlID >= 0) {
        // Walks a copy because UnApplySkill erases from appliedSkills. Applying to slot 2 first
        // unapplies whatever holds slot 2; negative IDs skip this, so several skills can share -1.
        for (const auto& other : SkillList(appliedSkills)) {
            if (other->controlActionID == actionControlID) UnApplySkill(other, actionControlID);
        }
    }
    appliedSkills.push_back(skill);
    skill->Apply(*this, actionControlID);
}

void Microbe::UnApplySkill(const std::shared_ptr<Skill>& skill, int actionControlID) {
    if (!skill || !skill->IsIn(appliedSkills)) return;
    std::erase(appliedSkills, skill);
    skill->UnApply(*this, actionControlID);
}

void Microbe::ActivateSkill(const std::shared_ptr<Skill>& skill, bool permanently) {
    if (!skill || !isActiveAndEnabled()) return;
    if (skill->IsIn(activeSkills) || skill->IsIn(permanentlyActiveSkills)) return;
    (permanently ? permanentlyActiveSkills : activeSkills).push_back(skill);
    skill->ActivateActions(*this);
    const SkillData* data = skill->SkillData();
    if (data && data->isInfluence && isPlayer) {
        gameObject().AddComponent<Zorv::Mechanics::Influences::MicrobeInfluence>().SetData(
            skill->InfluenceData());
    }
    if (permanently) return;
    // The activation number ties the coroutine to this run: if it waits with 4 and the skill has
    // since reached 5, it leaves the newer run alone.
    StartCoroutine(SkillActivity(skill, skill->NextActivation()));
}

// The skill is taken by value so that the suspended coroutine keeps it alive.
engine::Routine Microbe::SkillActivity(std::shared_ptr<Skill> skill, uint64_t activation) {
    co_await engine::WaitForSeconds(skill->activeTime.Value());
    // Ended meanwhile (unapplied, or the microbe was switched off) or activated anew.
    if (skill->Activation() != activation || !skill->IsIn(activeSkills)) co_return;
    skill->DeactivateActions(*this);
    std::erase(activeSkills, skill);
}

void Microbe::DeactivatePermantentSkill(const std::shared_ptr<Skill>& skill) {
    if (!skill || !skill->IsIn(permanentlyActiveSkills)) return;
    skill->DeactivateActions(*this);
    std::erase(permanentlyActiveSkills, skill);
}

void Microbe::DeactivateActiveSkills() {
    // Emptying the member first lets the list change while actions end, without disturbing this
    // loop.
    const SkillList ending = std::move(activeSkills);
    activeSkills.clear();
    for (const auto& skill : ending) skill->DeactivateActions(*this);
}

void Microbe::DoActionControl(int actionID) {
    if (!HasActionControl(actionID)) return;
    actionControls[static_cast<size_t>(actionID)].OnActivate.Invoke();
}

void Microbe::ResetActionControls(int count) {
    // Unsubscribed from the old slots while they exist; a slot's signal starts empty.
    ClearSkinSkills();
    // A negative count gives no slots; cast directly, -1 would ask for an enormous vector.
    actionControls = std::vector<ActionControl>(static_cast<size_t>(std::max(0, count)));
}

}  // namespace Zorv::Microbes
