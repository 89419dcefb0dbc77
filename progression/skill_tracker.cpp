/*
 * Passes on activations of chosen skills as one signal. Start picks the microbe's actions whose
 * skill is in the list and records each listener with its action; OnDestroy uses those records to
 * unsubscribe.
 */
#include "progression/skill_tracker.h"

#include <algorithm>

#include "microbe/microbe.h"
#include "microbe/skill.h"

namespace Zorv::Player::Progress::Trackers {

void SkillTracker::Start() {
    const Microbes::Microbe* owner = microbe.Get();
    if (!owner) return;
    for (const std::shared_ptr<SkillAction>& action : owner->skillActions) {
        if (!action || !action->skill) continue;
        const bool listed = std::any_of(skillDatas.begin(), skillDatas.end(),
                                        [&](const auto& data) { return data.Get() == action->skill.Get(); });
        if (!listed) continue;
        // The listener holds a reference to the tracker and tests it, so an activation after the
        // tracker is gone does nothing.
        const engine::ListenerId id =
            action->OnActivate.AddListener([self = engine::Ref(this)](Skill* skill) {
                if (self) self->SkillActivated(skill);
            });
        heard.push_back({action, id});
    }
}

void SkillTracker::OnDestroy() {
    for (const Heard& entry : heard) {
        // The action is held weakly and may have died first, in which case there is nothing to
        // unsubscribe from.
        if (const auto action = entry.action.lock()) action->OnActivate.RemoveListener(entry.id);
    }
    heard.clear();
}

void SkillTracker::SkillActivated(Skill* skill) {
    OnSkillActivated.Invoke(skill);
}

}  // namespace Zorv::Player::Progress::Trackers
