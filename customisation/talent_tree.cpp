/*
 * Lets microbes take on skills and parameter changes from bought talent steps, and keeps count of
 * what was bought and spent. OnEnable gathers the talents depth first, links children to parents,
 * loads their stored steps and only then adds up the spent points. Later changes go through
 * Upgrade and Reset, whose SetPoints calls store the new count and pass completion down to the
 * children by signals. Apply, UnApply, ResetAll and the level report share one walk, which goes
 * below a talent only when it is completed. ApplyByRandom stands apart: it runs steps on a microbe
 * without touching the stored points.
 */
#include "customisation/talent_tree.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <initializer_list>
#include <type_traits>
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
        // Records of microbes that are gone are dropped here, so the list does not grow as
        // microbes come and go.
        std::erase_if(provided, [](const Provided& p) { return !p.microbe; });
        // The provider is remembered with its microbe because UnApply has to hand back this very
        // object.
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
        // The copy keeps the provider alive and reachable once its record is erased.
        std::shared_ptr<SkillProvider> provider = given->provider;
        provided.erase(given);
        microbe.UnProvideSkill(provider);
        return;
    }
    // An applied skill is found by its data, since Apply keeps no reference to the one it made.
    // The walk stops right after UnApplySkill, so one call takes back one skill and does not go on
    // over a list that may have changed.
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

Talent::~Talent() {
    ClearParents();
}

// The new value is in place before Check, because Check and its listeners read it to decide on
// completion. The value is not held to the step count here, so callers pass one in range.
void Talent::SetPoints(int value) {
    points = value;
    engine::PlayerPrefs::SetInt(PointsTag(), value);
    Check();
    OnPointsChanged.Invoke(value);
}

// One completed and available parent is enough. The question climbs recursively until it meets a
// talent without parents. A parent that is gone counts as not completed, so a talent whose parents
// are all gone is unavailable.
bool Talent::IsAvailable() const {
    if (parents.empty()) return true;
    return std::any_of(parents.begin(), parents.end(), [](const engine::Ref<Talent>& parent) {
        const Talent* live = parent.Get();
        return live && live->IsCompletedAndAvailable();
    });
}

void Talent::Check() {
    if (!IsAvailable()) {
        // The signal also goes out for an unavailable talent, so that its children run their own
        // Check and the loss travels down the tree.
        OnUnCompleted.Invoke();
        return;
    }
    OnAvailable.Invoke();
    if (IsCompleted()) {
        OnCompleted.Invoke();
    } else {
        OnUnCompleted.Invoke();
    }
}

// Skips the climb that Check makes: the parent raised OnCompleted as an available talent, and one
// such parent is enough.
void Talent::OnParentCompleted() {
    OnAvailable.Invoke();
    if (IsCompleted()) {
        OnCompleted.Invoke();
    } else {
        OnUnCompleted.Invoke();
    }
}

void Talent::AddParent(Talent& parent) {
    // A second entry for the same parent would register the listeners twice and run each reaction
    // twice.
    if (std::any_of(parents.begin(), parents.end(),
                    [&parent](const engine::Ref<Talent>& p) { return p == &parent; }))
        return;
    parents.emplace_back(&parent);
    parent.OnCompleted.AddListener(this, &Talent::OnParentCompleted);
    // Losing one parent calls for a full Check, since another parent may still keep this talent
    // available.
    parent.OnUnCompleted.AddListener(this, &Talent::Check);
}

// The parents' events hold this talent as a listener, so it must be taken off them before it goes
// away. Parents already gone have nothing to detach from.
void Talent::ClearParents() {
    for (const auto& parent : parents) {
        if (Talent* live = parent.Get()) {
            live->OnCompleted.RemoveListener(this, &Talent::OnParentCompleted);
            live->OnUnCompleted.RemoveListener(this, &Talent::Check);
        }
    }
    parents.clear();
}

void Talent::InitChildren() {
    for (const auto& child : children) {
        if (Talent* live = child.Get()) live->AddParent(*this);
    }
}

void Talent::InitPoints() {
    const int stored = engine::PlayerPrefs::GetInt(PointsTag(), 0);
    const int count = static_cast<int>(steps.size());
    // With 5 steps stored for a talent of 3, points becomes 3 and the talent counts as completed.
    // The stored 5 stays until SetPoints next writes.
    points = std::clamp(stored, 0, count);
    if (points != stored)
        engine::Log::WarningFormat("{0} holds {1} steps of a talent of {2}: {3} are taken", PointsTag(),
                                   stored, count, points);
}

void Talent::OnDisable() {
    ClearParents();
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

// Every changer of a step, in the order the description lists them.
template <class Action>
void ForEachChanger(const TalentStep& step, Action action) {
    for (const auto& changer : step.parameterChangers) action(changer);
    for (const auto& changer : step.taggedParameterChangers) action(changer);
}

// The pointer leads into rows, so it holds only until the next row is added.
template <class Changer>
ParameterProgression* RowOf(std::vector<ParameterProgression>& rows, const Changer& changer) {
    for (auto& row : rows) {
        if (row.parameterChanger && row.parameterChanger->IsEquivalentOf(changer)) return &row;
    }
    return nullptr;
}

}  // namespace

// Works in two passes: the first makes one empty row per kind of change over all steps, the second
// fills in the numbers. If three steps change the same parameter by 1, 2 and 4 and two are bought,
// its row gets value 3 and progression 4.
std::vector<ParameterProgression> Talent::ParameterProgressions() const {
    std::vector<ParameterProgression> rows;
    for (const TalentStep& step : steps) {
        ForEachChanger(step, [&rows](const auto& changer) {
            using Changer = std::decay_t<decltype(changer)>;
            if (!RowOf(rows, changer)) rows.push_back({std::make_shared<Changer>(changer), 0.0f, 0.0f});
        });
    }
    const int bought = std::min(points, static_cast<int>(steps.size()));
    for (int i = 0; i < bought; ++i) {
        ForEachChanger(steps[static_cast<size_t>(i)], [&rows](const auto& changer) {
            // The row is used without a null check because the first pass made one for each
            // changer of each step.
            RowOf(rows, changer)->value += changer.valueMultiplier;
        });
    }
    // With the last step bought there is no next one, and every progression stays 0.
    if (bought < static_cast<int>(steps.size())) {
        ForEachChanger(steps[static_cast<size_t>(bought)], [&rows](const auto& changer) {
            RowOf(rows, changer)->progression += changer.valueMultiplier;
        });
    }
    return rows;
}

namespace {

using Branch = std::vector<engine::Ref<Talent>>;

// Every listed talent of the branches and every child of a reached, completed talent, each
// once over all walks that share the marks.
void WalkBranches(std::initializer_list<const Branch*> branches, std::unordered_set<const Talent*>& marks,
                  const std::function<void(Talent&)>& action) {
    std::function<void(Talent&)> visit = [&](Talent& talent) {
        // The mark is set before going down, so a talent shared by two parents is handled once.
        if (!marks.insert(&talent).second) return;
        action(talent);
        // Completion is read after the action has run, so an action that changes a talent's points
        // also decides whether its children are visited.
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
    return talent.Points() * talent.pointCost;
}

bool Holds(const std::vector<Talent*>& list, const Talent* talent) {
    return std::find(list.begin(), list.end(), talent) != list.end();
}

}  // namespace

void TalentTree::SetPoints(int value) {
    points = value;
    engine::PlayerPrefs::SetInt(PointsTag(), points);
    OnPointsUpdated.Invoke(points, usedPoints);
}

void TalentTree::SetUsedPoints(int value) {
    usedPoints = value;
    OnPointsUpdated.Invoke(points, value);
}

void TalentTree::InitPoints() {
    points = engine::PlayerPrefs::GetInt(PointsTag(), 1);
    usedPoints = 0;
    // Needs the talents' own points to be loaded already, which is why OnEnable calls this last.
    WalkAvailable(*this, [this](Talent& talent) { usedPoints += Spent(talent); });
    UpdatePoints();
}

void TalentTree::UpdatePoints() {
    // With 4 points stored and 6 spent, points becomes 6 and RestPoints gives 0. The raised value
    // is kept in memory and not stored.
    if (points < usedPoints) points = usedPoints;
    OnPointsUpdated.Invoke(points, usedPoints);
}

// path holds the talents from the starting one down to this one, while allTalents holds those met
// on any way.
void TalentTree::Gather(Talent& talent, std::vector<Talent*>& path) {
    path.push_back(&talent);
    if (talent.steps.empty())
        engine::Log::ErrorFormat("Talent {0} has no steps: it counts as completed from the start",
                                 talent.tag);
    // A child already on the way down to this talent would lead back to it.
    std::erase_if(talent.children, [&](const engine::Ref<Talent>& child) {
        // If A lists B and B lists A, path is A, B when B is gathered, so A is removed from B's
        // children. As path already includes the talent itself, a link to itself goes too.
        if (!Holds(path, child.Get())) return false;
        engine::Log::ErrorFormat("Talent {0} lists {1} as a child, which closes a loop: the link is left out",
                                 talent.tag, child->tag);
        return true;
    });
    // Comes after the loop links are removed, since a loop among the parents would make
    // IsAvailable recurse without end.
    talent.InitChildren();
    talent.InitPoints();
    allTalents.emplace_back(&talent);
    for (const auto& child : std::vector<engine::Ref<Talent>>(talent.children)) {
        Talent* live = child.Get();
        // A child gathered through another parent is not gathered again, but InitChildren has
        // already given it this parent as well.
        if (live && std::find(allTalents.begin(), allTalents.end(), live) == allTalents.end())
            Gather(*live, path);
    }
    path.pop_back();
}

void TalentTree::OnEnable() {
    allTalents.clear();
    std::vector<Talent*> path;
    for (const Branch* branch : {&attackTalents, &movingTalents, &surviveTalents, &achieveTalents}) {
        for (const auto& talent : std::vector<engine::Ref<Talent>>(*branch)) {
            Talent* live = talent.Get();
            if (live && std::find(allTalents.begin(), allTalents.end(), live) == allTalents.end())
                Gather(*live, path);
        }
    }
    InitPoints();
}

void TalentTree::Upgrade(Talent& talent) {
    if (talent.IsCompleted()) {
        engine::Log::WarningFormat("Talent {0} is completed: it has no step left to buy", talent.tag);
        return;
    }
    talent.SetPoints(talent.Points() + 1);
    SetUsedPoints(usedPoints + talent.pointCost);
    // The count has already gone up, so the step just bought is one below it: after buying the
    // second step, Points is 2 and the index is 1.
    OnTalentStepCompleted.Invoke(&talent.steps[static_cast<size_t>(talent.Points() - 1)]);
}

void TalentTree::Reset(Talent& talent) {
    const int bought = std::min(talent.Points(), static_cast<int>(talent.steps.size()));
    // The steps are announced while the talent still holds its points; SetPoints(0) comes last.
    for (int i = 0; i < bought; ++i) OnTalentStepReseted.Invoke(&talent.steps[static_cast<size_t>(i)]);
    // Three steps bought at a cost of 2 bring 10 spent points down to 4.
    SetUsedPoints(usedPoints - bought * talent.pointCost);
    talent.SetPoints(0);
}

void TalentTree::ResetAll() {
    std::vector<engine::Ref<Talent>> reached;
    // The talents are collected first and reset afterwards. Resetting during the walk would make
    // each talent with steps uncompleted, and the walk would stop before reaching its children.
    WalkAvailable(*this, [&reached](Talent& talent) { reached.emplace_back(&talent); });
    // Read before the loop, as each Reset lowers usedPoints.
    const int used = usedPoints;
    for (const auto& talent : reached) {
        if (Talent* live = talent.Get()) Reset(*live);
    }
    SendResetAllEvent(used);
}

void TalentTree::SendResetAllEvent(int usedCount) {
    engine::Analytics::CustomEvent("reset_all_abilities", {{"used_count", usedCount}});
    engine::Log::Info("Send reset all abilities data");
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

// Goes by the points held now, so a microbe's steps must be taken back before Reset sets those
// points to 0.
void TalentTree::UnApply(Microbe& microbe) {
    WalkAvailable(*this, [&microbe](Talent& talent) { talent.UnApply(microbe); });
}

// The parameter hides the tree's own points, which stay as they are. Talents take turns in a
// queue, each gaining at most one step per turn, until the points or the queue run out.
void TalentTree::ApplyByRandom(Microbe& microbe, int points) {
    std::deque<TalentStepID> queue;
    for (const auto* branch : {&attackTalents, &movingTalents, &surviveTalents}) {
        for (const auto& talent : *branch) queue.push_back({talent, 0});
    }
    while (points > 0 && !queue.empty()) {
        TalentStepID entry = queue.front();
        queue.pop_front();
        Talent* talent = entry.talent.Get();
        if (!talent) continue;
        const int count = static_cast<int>(talent->steps.size());
        // A draw other than 1 costs nothing; the talent just goes to the back of the queue.
        if (entry.step < count && engine::Random::Range(0, 2) == 1) {
            talent->steps[static_cast<size_t>(entry.step)].Apply(microbe);
            ++entry.step;
            --points;
        }
        if (entry.step < count) {
            queue.push_back(entry);
        } else {
            // Reached once the last step is applied: a talent of two steps is queued again at step
            // 1 and makes way for its children at step 2. A talent without steps does so at once,
            // at no cost.
            for (const auto& child : talent->children) queue.push_back({child, 0});
        }
    }
}

}  // namespace Zorv::Microbes::Talents
