/*
 * Connects what happens in a match to the challenges it advances. A registered table tells which
 * challenges a deed feeds; AddTracker looks them up and puts a MultiChallengeTracker for them on
 * the object where the deed happens. The Attach functions then link a signal of that object, or of
 * a more special tracker beside it, to this tracker, either as a count of one or with the amount
 * it carries. A deed that feeds no challenge gets no component. RegisterChallengeDeeds must have
 * run before anything is attached.
 */
#include "content/challenge_trackers.h"

#include <memory>
#include <vector>

#include "content/challenge_screen.h"
#include "engine/core/data_asset.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "microbe/food.h"
#include "microbe/hook_up.h"
#include "microbe/item.h"
#include "microbe/microbe.h"
#include "microbe/skill.h"
#include "progression/action_after_death_tracker.h"
#include "progression/battle_results_tracker.h"
#include "progression/challenge.h"
#include "progression/damagable_item_tracker.h"
#include "progression/food_player_tracker.h"
#include "progression/hook_tracker.h"
#include "progression/multi_challenge_tracker.h"
#include "progression/skill_tracker.h"

namespace content {

namespace {

using Zorv::Mechanics::Injurable;
using Zorv::Player::Progress::Challenges::Challenge;
using Zorv::Player::Progress::Challenges::MultiChallengeTracker;
using namespace Zorv::Player::Progress::Trackers;

constexpr const char* kDeedsPath = "Challenges/Deeds";

// Which challenges each deed feeds; an item deed's only on the item it names.
class ChallengeDeeds : public engine::DataAsset {
public:
    // One pair of deed and challenge. The item is empty unless the deed is counted on one item.
    struct Fed {
        ChallengeDeed deed;
        std::string item;
        engine::Ref<Challenge> challenge;
    };
    std::vector<Fed> fed;

    // Both deed and item must match exactly. ItemKill asked for one item skips the challenges of
    // another, and Kill asked without an item finds the entries whose item is empty.
    std::vector<engine::Ref<Challenge>> Feeding(ChallengeDeed deed, const std::string& item = "") const {
        std::vector<engine::Ref<Challenge>> challenges;
        for (const Fed& entry : fed) {
            if (entry.deed == deed && entry.item == item) challenges.push_back(entry.challenge);
        }
        return challenges;
    }
};

// A tracker on the object for the challenges the deed feeds; none when it feeds none.
MultiChallengeTracker* AddTracker(engine::GameObject& object, ChallengeDeed deed,
                                  const std::string& item = "") {
    // A missing table is treated like a deed without challenges: the caller gets null and attaches
    // nothing.
    const auto* deeds = engine::Resources::Load<ChallengeDeeds>(kDeedsPath);
    std::vector<engine::Ref<Challenge>> challenges =
        deeds ? deeds->Feeding(deed, item) : decltype(challenges){};
    if (challenges.empty()) return nullptr;
    auto& tracker = object.AddComponent<MultiChallengeTracker>();
    tracker.challenges = std::move(challenges);
    return &tracker;
}

// Each deed the signal tells moves the tracker's challenges by 1, or by the amount it carries.
template <typename Signal>
void CountOne(Signal& signal, MultiChallengeTracker& tracker) {
    // The listener takes whatever arguments the signal sends and ignores them, so it fits signals
    // with or without a payload.
    signal.AddListener([tracker = engine::Ref(&tracker)](auto&&...) {
        if (tracker) tracker->IncreaseProgress(1.0f);
    });
}

template <typename Signal>
void ForwardAmounts(Signal& signal, MultiChallengeTracker& tracker) {
    // A hit of 12.5 moves the progress by 12.5. The Ref is tested because the signal may outlive
    // the tracker.
    signal.AddListener([tracker = engine::Ref(&tracker)](float amount) {
        if (tracker) tracker->IncreaseProgress(amount);
    });
}

// Reads the microbe's skill actions once, so they must be added before this call; a skill added
// later isn't counted.
void AttachSkillTracker(Zorv::Microbes::Microbe& microbe) {
    MultiChallengeTracker* skills = AddTracker(microbe.gameObject(), ChallengeDeed::Skill);
    if (!skills) return;
    auto& tracker = microbe.gameObject().AddComponent<SkillTracker>();
    tracker.microbe = &microbe;
    // A permanent skill switches itself on with the body: only the skills the microbe fires count.
    for (const auto& action : microbe.skillActions) {
        // An action may be empty or have no skill, and either is passed over.
        const ::SkillData* skill = action ? action->skill.Get() : nullptr;
        if (skill && skill->activationAction != SkillActivationAction::Permanent)
            tracker.skillDatas.push_back(action->skill);
    }
    CountOne(tracker.OnSkillActivated, *skills);
}

// The results tracker reports each kill to ActionAfterDeathTracker, which also knows the microbe.
// The challenge listens to that tracker's own signal and not to the kill itself, so a plain kill
// doesn't count here.
void AttachKillAfterDeathTracker(Zorv::Player::Progress::Results::BattleResultsTracker& results,
                                 Zorv::Microbes::Microbe& microbe) {
    MultiChallengeTracker* afterDeath = AddTracker(results.gameObject(), ChallengeDeed::KillAfterDeath);
    if (!afterDeath) return;
    auto& tracker = results.gameObject().AddComponent<ActionAfterDeathTracker>();
    tracker.microbe = &microbe;
    results.OnSingleKill.AddListener([tracker = engine::Ref(&tracker)] {
        if (tracker) tracker->Kill();
    });
    CountOne(tracker.OnActionAfterDeath, *afterDeath);
}

}  // namespace

void RegisterChallengeDeeds(const ChallengesSpec& spec) {
    // The table holds its own copy of the spec and loads the challenges by path when it is made.
    engine::Resources::RegisterAsset(kDeedsPath, [spec] {
        auto deeds = std::make_unique<ChallengeDeeds>();
        for (const ChallengeSpec& challenge : spec.challenges)
            deeds->fed.push_back({challenge.deed, challenge.item,
                                  engine::Resources::Load<Challenge>(ChallengePath(challenge))});
        return deeds;
    });
}

void AttachChallengeTrackers(Zorv::Player::Progress::Results::BattleResultsTracker& results) {
    engine::GameObject& object = results.gameObject();
    if (MultiChallengeTracker* kills = AddTracker(object, ChallengeDeed::Kill))
        CountOne(results.OnSingleKill, *kills);
    if (MultiChallengeTracker* damage = AddTracker(object, ChallengeDeed::Damage))
        ForwardAmounts(results.OnSingleDamage, *damage);
    // Without a target microbe, kills and damage are still counted, but the after-death and skill
    // deeds get no trackers.
    if (Zorv::Microbes::Microbe* microbe = results.targetMicrobe.Get()) {
        AttachKillAfterDeathTracker(results, *microbe);
        AttachSkillTracker(*microbe);
    }
}

void AttachFoodChallengeTrackers(Food& food) {
    engine::GameObject& object = food.gameObject();
    MultiChallengeTracker* eaten = AddTracker(object, ChallengeDeed::Food);
    MultiChallengeTracker* hp = AddTracker(object, ChallengeDeed::FoodHP);
    // Most food needs no tracker when neither deed feeds a challenge, so the object is left as it
    // was.
    if (!eaten && !hp) return;
    // One food tracker serves both deeds. If its HP event carries 15, the Food challenges move by
    // 1 and the FoodHP challenges by 15.
    auto& tracker = object.AddComponent<FoodPlayerTracker>();
    tracker.food = &food;
    if (eaten) CountOne(tracker.OnPlayerCollect, *eaten);
    if (hp) {
        // OnTrackHP has to be hooked to the collect signal, since it is OnEvent, not
        // OnPlayerCollect, that feeds the HP challenges.
        tracker.OnPlayerCollect.AddListener(&tracker, &FoodPlayerTracker::OnTrackHP);
        ForwardAmounts(tracker.OnEvent, *hp);
    }
}

void AttachHookChallengeTracker(HookUp& hook, Zorv::Microbes::Items::Item& item) {
    MultiChallengeTracker* hooks = AddTracker(hook.gameObject(), ChallengeDeed::Hook);
    if (!hooks) return;
    auto& tracker = hook.gameObject().AddComponent<HookTracker>();
    tracker.hook = &hook;
    tracker.item = &item;
    // The step is the amount HookTracker sends, not a fixed one as with CountOne.
    ForwardAmounts(tracker.OnEvent, *hooks);
}

void AttachItemChallengeTrackers(Zorv::Microbes::Items::Item& item, const std::string& itemName) {
    engine::GameObject& object = item.gameObject();
    // One tracker per deed, each checking the bite's hits its own way.
    auto attach = [&](ChallengeDeed deed, void (DamagableItemTracker::*check)(Injurable*, float, float)) {
        MultiChallengeTracker* challenges = AddTracker(object, deed, itemName);
        if (!challenges) return;
        // Each deed gets a tracker of its own because both report through OnEvent. On a shared
        // one, the amounts of kills would also reach the damage challenges, and the other way
        // round.
        auto& tracker = object.AddComponent<DamagableItemTracker>();
        tracker.item = &item;
        tracker.damagables = item.damagables;
        tracker.OnDamaged.AddListener(&tracker, check);
        ForwardAmounts(tracker.OnEvent, *challenges);
    };
    // The two calls are independent: an item named only by a damage challenge gets the damage
    // tracker and no other.
    attach(ChallengeDeed::ItemKill, &DamagableItemTracker::OnCheckKill);
    attach(ChallengeDeed::ItemDamage, &DamagableItemTracker::OnCheckDamage);
}

}  // namespace content
