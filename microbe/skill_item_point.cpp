/*
 * Links an item point to its owner's skill in two directions. Activate fires the skill through
 * microbeSkill, which FindSkill looks up once the owner is ready. In return, Initialize listens to
 * the item's action for that skill, so the point locks when the action is activated, whoever fired
 * the skill. OnDestroy takes the subscriptions back.
 */
#include "microbe/skill_item_point.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "microbe/item.h"
#include "microbe/microbe.h"
#include "microbe/skill.h"
#include "world/ai_controller.h"

namespace Zorv::Microbes::Items {

void SkillItemPoint::Start() {
    Microbe* owner = Item::OwnerOf(item);
    if (!owner) return;
    auto* brain = owner->GetComponent<Control::AI::AIController>();
    // An owner without an AIController counts as ready when it has a skin, one with a controller
    // when that controller is initialised. Looking earlier could miss skills not yet applied.
    if (!brain) {
        if (owner->Skin()) {
            FindSkill();
        } else {
            waitingOnSkin = owner;
            owner->OnSkinInitialized.AddListener(this, &SkillItemPoint::OnOwnerSkin);
        }
        return;
    }
    if (brain->IsInitialized()) {
        FindSkill();
        return;
    }
    waitingOnBrain = brain;
    engine::Ref<SkillItemPoint> self(this);
    // This subscription lasts until StopWaiting, so a later initialisation signal repeats the
    // lookup.
    brainListener = brain->OnInitialized.AddListener([self] {
        if (SkillItemPoint* live = self.Get()) live->FindSkill();
    });
}

void SkillItemPoint::OnOwnerSkin(Microbe* /*microbe*/, Skins::Skin* /*skin*/) {
    FindSkill();
}

void SkillItemPoint::FindSkill() {
    Microbe* owner = Item::OwnerOf(item);
    if (!owner) return;
    for (const auto& skill : owner->appliedSkills) {
        // Skills are matched by their data, and the first match wins. When none matches,
        // microbeSkill keeps its earlier value.
        if (skill->SkillData() && skill->SkillData() == targetSkill.Get()) {
            microbeSkill = skill;
            return;
        }
    }
}

void SkillItemPoint::Initialize() {
    SkillData* data = targetSkill.Get();
    Items::Item* holder = item.Get();
    if (!data || !holder) return;
    countDown = data->rechargingTime;
    auto found =
        std::find_if(holder->skillActions.begin(), holder->skillActions.end(),
                     [data](const std::shared_ptr<SkillAction>& a) { return a && a->skill.Get() == data; });
    if (found == holder->skillActions.end()) {
        auto made = std::make_shared<SkillAction>();
        made->skill = data;
        holder->skillActions.push_back(made);
        found = std::prev(holder->skillActions.end());
    }
    // The old listener goes before the new one is added, so a repeated Initialize does not lock
    // the point twice for one activation.
    if (lockingAction) lockingAction->OnActivate.RemoveListener(actionListener);
    lockingAction = *found;
    engine::Ref<SkillItemPoint> self(this);
    actionListener = lockingAction->OnActivate.AddListener([self](Skill*) {
        if (SkillItemPoint* live = self.Get()) live->Lock();
    });
}

void SkillItemPoint::Activate() {
    ItemPoint::Activate();
    if (auto skill = microbeSkill.lock()) skill->Activate();
}

bool SkillItemPoint::IsAvailable() const {
    if (!ItemPoint::IsAvailable()) return false;
    Microbe* owner = Item::OwnerOf(item);
    if (!owner || !targetSkill) return false;
    // Being applied is not enough: the skill must also be among the owner's available ones.
    return std::any_of(
        owner->availableSkills.begin(), owner->availableSkills.end(),
        [this](const std::shared_ptr<Skill>& s) { return s->SkillData() == targetSkill.Get(); });
}

void SkillItemPoint::StopWaiting() {
    if (Microbe* owner = waitingOnSkin.Get())
        owner->OnSkinInitialized.RemoveListener(this, &SkillItemPoint::OnOwnerSkin);
    if (auto* brain = waitingOnBrain.Get()) brain->OnInitialized.RemoveListener(brainListener);
    waitingOnSkin.Reset();
    waitingOnBrain.Reset();
}

void SkillItemPoint::OnDestroy() {
    StopWaiting();
    if (lockingAction) lockingAction->OnActivate.RemoveListener(actionListener);
    lockingAction.reset();
}

}  // namespace Zorv::Microbes::Items
