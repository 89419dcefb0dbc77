#include "customisation/talent_tree.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <initializer_list>
#include <unordered_set>

#include "engine/analytics/analytics.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/store/preference_store.h"
#include "microbe/microbe.h"
#include "microbe/skill.h"

namespace Zorv::Microbes::Talents {

void TalentSkillData::Apply(Microbe& microbe) {
    if (!skillData) return;
    if (skillMode == TalentSkillMode::Provide) {
        auto provider = std::make_shared<SkillProvider>();
        provider->skillData = skillData;
        std::erase_if(provided, [](const Provided& p) { return !p.microbe; });
        provided.push_back({&microbe, provider});
        microbe.ProvideSkill(provider);
    } else {
        microbe.ApplySkill(std::make_shared<Skill>(skillData.Get()), -1);
    }
}

void TalentSkillData::UnApply(Microbe& microbe) {
    if (skillMode == TalentSkillMode::Provide) {
        auto given = std::find_if(provided.begin(), provided.end(),
                                  [&microbe](const Provided& p) { return p.microbe == &microbe; });
        if (given == provided.end()) return;
        std::shared_ptr<SkillProvider> provider = given->provider;
        provided.erase(given);
        microbe.UnProvideSkill(provider);
        return;
    }
    for (const auto& skill : microbe.appliedSkills) {
        if (skill->SkillData() == skillData.Get()) {
            microbe.UnApplySkill(skill, -1);
            return;
        }
    }
}

void TalentStep::Apply(Microbe& microbe) {
    for (auto& skill : skills) skill.Apply(microbe);
    for (auto& changer : parameterChangers) changer.Do(microbe);
    for (auto& changer : taggedParameterChangers) changer.Do(microbe);
}

void TalentStep::UnApply(Microbe& microbe) {
    for (auto& skill : skills) skill.UnApply(microbe);
    for (auto& changer : parameterChangers) changer.UnDo(microbe);
    for (auto& changer : taggedParameterChangers) changer.UnDo(microbe);
}

void Talent::Apply(Microbe& microbe, int count) {
    const int n = std::min(count, static_cast<int>(steps.size()));
    for (int i = 0; i < n; ++i) steps[static_cast<size_t>(i)].Apply(microbe);
}

void Talent::UnApply(Microbe& microbe, int count) {
    const int n = std::min(count, static_cast<int>(steps.size()));
    for (int i = 0; i < n; ++i) steps[static_cast<size_t>(i)].UnApply(microbe);
}

namespace {

using Branch = std::vector<engine::Ref<Talent>>;

// Every listed talent of the branches and every child of a reached, completed talent, each
// once over all walks that share the marks. A talent is marked before its children are
// visited, so a loop in the links cannot recurse forever.
void WalkBranches(std::initializer_list<const Branch*> branches, std::unordered_set<const Talent*>& marks,
                  const std::function<void(Talent&)>& action) {
    std::function<void(Talent&)> visit = [&](Talent& talent) {
        if (!marks.insert(&talent).second) return;
        action(talent);
        if (!talent.IsCompleted()) return;
        for (const auto& child : talent.children) {
            if (Talent* live = child.Get()) visit(*live);
        }
    };
    for (const Branch* branch : branches) {
        for (const auto& talent : *branch) {
            if (Talent* live = talent.Get()) visit(*live);
        }
    }
}

void WalkAvailable(const TalentTree& tree, const std::function<void(Talent&)>& action) {
    std::unordered_set<const Talent*> marks;
    WalkBranches({&tree.attackTalents, &tree.movingTalents, &tree.surviveTalents}, marks, action);
}

int Spent(const Talent& talent) {
    return talent.points * talent.pointCost;
}

}  // namespace

void TalentTree::SetPoints(int value) {
    points = value;
    engine::PlayerPrefs::SetInt(PointsTag(), points);
    OnPointsUpdated.Invoke(points, usedPoints);
}

void TalentTree::InitPoints() {
    points = engine::PlayerPrefs::GetInt(PointsTag(), 1);
    usedPoints = 0;
    WalkAvailable(*this, [this](Talent& talent) { usedPoints += Spent(talent); });
    UpdatePoints();
}

void TalentTree::UpdatePoints() {
    if (points < usedPoints) points = usedPoints;
    OnPointsUpdated.Invoke(points, usedPoints);
}

void TalentTree::SendLevelAnalyticsEvent(int levelID) {
    // A talent reached from two branches counts in the first one only.
    std::unordered_set<const Talent*> marks;
    int branchPoints[3] = {};
    const Branch* branches[3] = {&attackTalents, &movingTalents, &surviveTalents};
    for (int i = 0; i < 3; ++i)
        WalkBranches({branches[i]}, marks, [&](Talent& talent) { branchPoints[i] += Spent(talent); });
    engine::Analytics::CustomEvent("level_abilities", {{"level_id", levelID},
                                                       {"used_points", usedPoints},
                                                       {"attack_points", branchPoints[0]},
                                                       {"moving_points", branchPoints[1]},
                                                       {"survive_points", branchPoints[2]}});
    engine::Log::Info("Send level completing data about abilities");
}

void TalentTree::Apply(Microbe& microbe) {
    WalkAvailable(*this, [&microbe](Talent& talent) { talent.Apply(microbe); });
}

void TalentTree::UnApply(Microbe& microbe) {
    WalkAvailable(*this, [&microbe](Talent& talent) { talent.UnApply(microbe); });
}

void TalentTree::ApplyByRandom(Microbe& microbe, int points) {
    struct TalentStepID {
        engine::Ref<Talent> talent;
        int step = 0;
    };
    std::deque<TalentStepID> queue;
    for (const auto* branch : {&attackTalents, &movingTalents, &surviveTalents}) {
        for (const auto& talent : *branch) queue.push_back({talent, 0});
    }
    while (points > 0 && !queue.empty()) {
        TalentStepID entry = queue.front();
        queue.pop_front();
        Talent* talent = entry.talent.Get();
        if (!talent) continue;
        if (entry.step < static_cast<int>(talent->steps.size()) && engine::Random::Range(0, 2) == 1) {
            talent->steps[static_cast<size_t>(entry.step)].Apply(microbe);
            ++entry.step;
            --points;
        }
        if (entry.step < static_cast<int>(talent->steps.size())) {
            queue.push_back(entry);
        } else {
            for (const auto& child : talent->children) queue.push_back({child, 0});
        }
    }
}

}  // namespace Zorv::Microbes::Talents
