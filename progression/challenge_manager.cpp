/*
 * Keeps the group of active challenges across sessions and redraws it by the calendar. Loading
 * resets everything, reads the stored group back through the registry, then compares the stored
 * dates with the clock. A new day replaces the dailies, and the weeklies too once their week is
 * over; each draw stores the whole group again. A challenge's own progress and payment are stored
 * by the challenge, so the group stores just IDs.
 */
#include "progression/challenge_manager.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/json/json.h"
#include "engine/store/preference_store.h"
#include "foundation/instance_manager.h"
#include "foundation/stored_date_time.h"

namespace Zorv::Player::Progress::Challenges {

namespace {

engine::DateTime Midnight(engine::DateTime moment) {
    return std::chrono::floor<std::chrono::days>(moment);
}

bool SameDay(engine::DateTime a, engine::DateTime b) {
    return Midnight(a) == Midnight(b);
}

}  // namespace

// Gives -1, 0 or 1; Once against Weakly is 2 against 1 and gives 1. An entry without a challenge
// sorts with the dailies.
int ActiveChallenge::CompareTo(const ActiveChallenge& other) const {
    const int mine = challenge ? static_cast<int>(challenge->regularity) : 0;
    const int theirs = other.challenge ? static_cast<int>(other.challenge->regularity) : 0;
    return (mine > theirs) - (mine < theirs);
}

void ActiveChallenge::InitInstance(const InstanceManager& instances) {
    // An ID that belongs to an object of another type gives no challenge, and LoadGroup then skips
    // the entry.
    challenge = dynamic_cast<Challenge*>(instances[instanceID]);
}

void ActiveChallenge::InitInstanceID(const InstanceManager& instances) {
    instanceID = instances[challenge.Get()];
}

void ChallengeManager::OnEnable() {
    activeChallengesGroup.activeChallenges.clear();
    // The minimum stands for an unknown date: it differs from today and lies more than a week
    // back, so the date check draws both sets unless stored dates replace it.
    currentDay = engine::WallClock::MinValue();
    currentWeak = engine::WallClock::MinValue();
    if (allActive) {
        for (const auto& challenge : allChallenges) {
            if (!challenge) continue;
            activeChallengesGroup.activeChallenges.push_back({challenge, 0});
            challenge->InitProgress();
            challenge->SetActive(true);
        }
        return;
    }
    // Clears what an earlier load left active, so that a challenge outside the stored group does
    // not go on gathering progress.
    for (const auto& challenge : allChallenges) {
        if (challenge) challenge->SetActive(false);
    }
    bool usable = true;
    if (engine::PlayerPrefs::HasKey(GroupKey())) {
        usable = LoadGroup();
        // LoadGroup keeps no entry without a challenge, so these loops need no null test. Progress
        // is read for the whole group before the first challenge becomes active.
        for (const ActiveChallenge& entry : ActiveChallenges()) entry.challenge->InitProgress();
        for (const ActiveChallenge& entry : ActiveChallenges()) entry.challenge->SetActive(true);
    }
    if (!usable)
        engine::Log::WarningFormat("{0}: no stored challenge could be used; both sets are drawn afresh.",
                                   GroupKey());
    // After a failed load the stored dates must be ignored: a stored day equal to today would end
    // the check early and leave the group empty.
    UpdateCurrentDate(usable);
}

bool ChallengeManager::LoadGroup() {
    const std::string text = engine::PlayerPrefs::GetString(GroupKey());
    std::string error;
    const std::optional<engine::Json> group = engine::ParseJson(text, &error);
    if (!group) {
        engine::Log::WarningFormat("{0}: the stored group is not JSON ({1}).", GroupKey(), error);
        return false;
    }
    const auto list = group->is_object() ? group->find("activeChallenges") : group->end();
    if (!group->is_object() || list == group->end() || !list->is_array()) {
        engine::Log::WarningFormat("{0}: the stored group holds no \"activeChallenges\" list.", GroupKey());
        return false;
    }
    size_t index = 0;
    for (const engine::Json& stored : *list) {
        const size_t at = index++;
        const auto id = stored.is_object() ? stored.find("instanceID") : stored.end();
        // The ID must be a whole number that fits an int: 3.5, "7" and 3000000000 are all skipped.
        // The entries around a bad one are still used.
        if (!stored.is_object() || id == stored.end() || !id->is_number_integer() ||
            !std::in_range<int>(id->get<int64_t>())) {
            engine::Log::WarningFormat("{0}: entry {1} has no whole \"instanceID\"; it is skipped.",
                                       GroupKey(), at);
            continue;
        }
        ActiveChallenge entry;
        entry.instanceID = static_cast<int>(id->get<int64_t>());
        if (instances) entry.InitInstance(*instances);
        if (!entry.challenge) {
            engine::Log::WarningFormat("{0}: entry {1} names no challenge (ID {2}); it is skipped.",
                                       GroupKey(), at, entry.instanceID);
            continue;
        }
        const auto& kept = activeChallengesGroup.activeChallenges;
        // Compares the challenges found, not the IDs, so one challenge cannot enter the group
        // twice and get two rows.
        if (std::any_of(kept.begin(), kept.end(),
                        [&](const ActiveChallenge& other) { return other.challenge == entry.challenge; })) {
            engine::Log::WarningFormat("{0}: entry {1} repeats ID {2}; it is skipped.", GroupKey(), at,
                                       entry.instanceID);
            continue;
        }
        activeChallengesGroup.activeChallenges.push_back(entry);
    }
    // An empty group would leave the screen empty until tomorrow.
    return !activeChallengesGroup.activeChallenges.empty();
}

// Relies on the IDs filled in at the draw or the load. If the text cannot be made, the group
// stored before stays in place.
void ChallengeManager::StoreGroup() const {
    engine::Json list = engine::Json::array();
    for (const ActiveChallenge& entry : ActiveChallenges())
        list.push_back({{"challenge", nullptr}, {"instanceID", entry.instanceID}});
    const engine::Json group = {{"activeChallenges", list}};
    if (const std::optional<std::string> text = engine::DumpJson(group))
        engine::PlayerPrefs::SetString(GroupKey(), *text);
}

void ChallengeManager::ReadStoredDates() {
    const engine::DateTime now = engine::WallClock::Now();
    if (engine::PlayerPrefs::HasKey(CurrentDayKey())) {
        if (const auto day = StoredDateTime::Load(CurrentDayKey())) currentDay = *day;
    }
    if (engine::PlayerPrefs::HasKey(CurrentWeakKey())) {
        if (const auto week = StoredDateTime::Load(CurrentWeakKey())) {
            // A week that starts after today: the clock went back, and the week counts as unknown.
            if (*week <= Midnight(now)) {
                currentWeak = *week;
            } else {
                engine::Log::WarningFormat(
                    "{0}: the stored week start lies after today; it counts as absent.", CurrentWeakKey());
            }
        }
    }
}

void ChallengeManager::UpdateCurrentDate() {
    UpdateCurrentDate(true);
}

void ChallengeManager::UpdateCurrentDate(bool readStored) {
    if (readStored) ReadStoredDates();
    const engine::DateTime now = engine::WallClock::Now();
    // The dates are compared for equality, so a clock set back to an earlier day also causes a
    // draw. The week is checked just after this test, so weeklies change only together with
    // dailies.
    if (SameDay(currentDay, now)) return;
    currentDay = Midnight(now);
    StoredDateTime::Store(CurrentDayKey(), currentDay);
    UpdateChallengesWithRegularity(ChallengeRegularity::Daily, maxDailyChallenges);
    if (currentDay - currentWeak >= std::chrono::days{7}) {
        const std::chrono::weekday weekday{
            std::chrono::sys_days{std::chrono::floor<std::chrono::days>(currentDay).time_since_epoch()}};
        // Sunday encodes as 0, so this steps back to the Sunday on or before today. A first draw
        // on a Wednesday (3) starts the week three days earlier, and the next weeklies come four
        // days later.
        currentWeak = currentDay - std::chrono::days{weekday.c_encoding()};
        StoredDateTime::Store(CurrentWeakKey(), currentWeak);
        UpdateChallengesWithRegularity(ChallengeRegularity::Weakly, maxWeaklyChallenges);
    }
}

void ChallengeManager::UpdateChallengesWithRegularity(ChallengeRegularity regularity, int max) {
    std::vector<Challenge*> candidates;
    for (const auto& challenge : allChallenges) {
        if (challenge && challenge->regularity == regularity) candidates.push_back(challenge.Get());
    }
    // Asking for 5 out of 3 candidates draws 3. A negative max draws none, and the old challenges
    // of that regularity still leave the group.
    const int n = std::clamp(max, 0, static_cast<int>(candidates.size()));
    auto& group = activeChallengesGroup.activeChallenges;
    // A challenge leaves the group inactive: it gathers and pays nothing until drawn again.
    std::erase_if(group, [regularity](const ActiveChallenge& entry) {
        if (!entry.challenge || entry.challenge->regularity != regularity) return false;
        entry.challenge->SetActive(false);
        return true;
    });
    for (int i = 0; i < n; ++i) {
        // The pick is used as an index, so Range must leave out its upper end. Each pick is then
        // removed from the candidates, so it cannot come up again in this draw, though one from
        // the previous set can.
        const int pick = engine::Random::Range(0, static_cast<int>(candidates.size()));
        Challenge* challenge = candidates[static_cast<size_t>(pick)];
        candidates.erase(candidates.begin() + pick);
        challenge->SetProgress(0.0f);
        // Without this a challenge paid in an earlier draw would still count as paid and could not
        // be claimed.
        challenge->SetRewarded(false);
        challenge->SetActive(true);
        ActiveChallenge entry{challenge, 0};
        if (instances) entry.InitInstanceID(*instances);
        group.push_back(entry);
    }
    // New entries were added at the end, so weeklies kept from before would stand ahead of new
    // dailies: W1, W2, D1, D2 becomes D1, D2, W1, W2. The stable sort keeps the drawn order within
    // a regularity.
    std::stable_sort(group.begin(), group.end(),
                     [](const ActiveChallenge& a, const ActiveChallenge& b) { return a.CompareTo(b) < 0; });
    StoreGroup();
}

}  // namespace Zorv::Player::Progress::Challenges
