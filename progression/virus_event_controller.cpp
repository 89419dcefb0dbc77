/*
 * Drives the virus event screen: stage cards and progress bars, the boss to fight, stage prizes
 * and the recharging attempts. Start subscribes to the stage map and shows its present state, then
 * restores the bosses from the preferences and hooks up the attempts' countdowns. Progress signals
 * afterwards redraw bars and cards, and countdown signals choose the attempt whose remaining time
 * is shown. Beaten and unbeaten bosses are kept as two lists that split the indexes between them,
 * and OnDestroy takes back the listeners.
 */
#include "progression/virus_event_controller.h"

#include <algorithm>
#include <optional>

#include "customisation/skin_collection.h"
#include "customisation/skin_editor.h"
#include "engine/core/log.h"
#include "engine/core/method_table.h"
#include "engine/core/random.h"
#include "engine/json/json.h"
#include "engine/store/preference_store.h"
#include "engine/time/time_span_format.h"
#include "engine/ui/text.h"
#include "progression/stage.h"
#include "progression/stage_card.h"
#include "progression/stage_map.h"

namespace UI::VirusEvent {

using Zorv::Player::Progress::Stages::StageCard;

// Subscribes to the countdown and announces the present state at once. Releasing first keeps a
// repeated call from doubling the listeners. They capture this attempt's address, so it must not
// move until Release.
void Attempt::Init() {
    Release();
    TimeRemaining* countdown = timeRemaining.Get();
    if (!countdown) return;
    started = countdown->OnStart.AddListener([this] { OnDisabled.Invoke(); });
    finished = countdown->OnFinish.AddListener([this] { OnEnabled.Invoke(); });
    if (countdown->state == TimeRemaining::RemainingState::Remaining)
        OnDisabled.Invoke();
    else
        OnEnabled.Invoke();
}

// Stricter than Init: here Idle alone enables the attempt, while Init accepts any state but
// Remaining. A missing countdown disables it.
void Attempt::CheckEnabled() {
    const TimeRemaining* countdown = timeRemaining.Get();
    if (countdown && countdown->state == TimeRemaining::RemainingState::Idle)
        OnEnabled.Invoke();
    else
        OnDisabled.Invoke();
}

// The ids belong to the countdown that Init saw, so timeRemaining must not be swapped between the
// two calls.
void Attempt::Release() {
    if (TimeRemaining* countdown = timeRemaining.Get()) {
        countdown->OnStart.RemoveListener(started);
        countdown->OnFinish.RemoveListener(finished);
    }
    started = finished = 0;
}

const engine::MethodTable* VirusEventController::Methods() const {
    // UpdateProgressValuesDelayed asks for the method by this string, so a rename must change both
    // places.
    static const engine::MethodTable table = engine::MethodTable::Of<VirusEventController>({
        {"UpdateProgressValues", &VirusEventController::UpdateProgressValues},
    });
    return &table;
}

void VirusEventController::Start() {
    if (stageMap) {
        stageMap->OnProgressUpdated.AddListener(this, &VirusEventController::OnProgressUpdated);
        subscribed = true;
    }
    // The map loads its saved values without signals, so the first picture has to be drawn here.
    UpdateProgressValues();
    SetCardStates();
    InitBoss();
    InitAttempts();
}

void VirusEventController::OnDestroy() {
    if (subscribed && stageMap)
        stageMap->OnProgressUpdated.RemoveListener(this, &VirusEventController::OnProgressUpdated);
    subscribed = false;
    // Runs while the attempts are still intact, since it reaches the tick listener through
    // currentAttempt.
    DetachRecharging();
    for (size_t i = 0; i < attempts.size(); ++i) {
        attempts[i].Release();
        // The id lists run parallel to the attempts but are empty if Start has not run, hence the
        // test of the index.
        if (TimeRemaining* countdown = attempts[i].GetTimeRemaining();
            countdown && i < attemptStarts.size()) {
            countdown->OnStart.RemoveListener(attemptStarts[i]);
            countdown->OnFinish.RemoveListener(attemptFinishes[i]);
        }
    }
    attemptStarts.clear();
    attemptFinishes.clear();
}

void VirusEventController::OnProgressUpdated(float) {
    UpdateProgressValues();
    SetCardStates();
}

void VirusEventController::UpdateProgressValues() {
    if (!stageMap) return;
    for (ProgressValue& bar : progressValues)
        bar.OnValueUpdated.Invoke(stageMap->GetRelativeProgress(bar.minValue, bar.maxValue));
}

void VirusEventController::UpdateProgressValuesDelayed(float delay) {
    Invoke("UpdateProgressValues", delay);
}

// With current index 2 and four cards, the first two are completed, the third is current and the
// last is locked. Past the last stage every card is completed.
void VirusEventController::SetCardStates() {
    if (!stageMap) return;
    const int current = stageMap->CurrentStageID();
    for (size_t i = 0; i < stages.size(); ++i) {
        StageCard* card = stages[i].Get();
        if (!card) continue;
        const int index = static_cast<int>(i);
        if (index < current)
            card->Complete();
        else if (index == current)
            card->Current();
        else
            card->Lock();
    }
}

// Bosses.

int VirusEventController::BossCount() const {
    return bosses ? static_cast<int>(bosses->skinData.size()) : 0;
}

// Reads the beaten bosses from a JSON object with a "bosses" list and keeps valid indexes in
// stored order. Text of another shape gives an empty list and a warning, so a damaged record
// restarts the cycle instead of stopping the event. With three bosses, [1, 1, 5] yields just 1:
// the second 1 is a repeat and 5 is out of range.
std::vector<int> VirusEventController::ReadDefeated(int count) const {
    const std::string text = engine::PlayerPrefs::GetString(DefeatedBossesKey(), "{}");
    std::string error;
    const std::optional<engine::Json> stored = engine::ParseJson(text, &error);
    if (!stored) {
        engine::Log::WarningFormat("{0}: the stored bosses are not JSON ({1}); none counts as beaten.",
                                   DefeatedBossesKey(), error);
        return {};
    }
    if (!stored->is_object()) {
        engine::Log::WarningFormat("{0}: the stored bosses are not a JSON object; none counts as beaten.",
                                   DefeatedBossesKey());
        return {};
    }
    const auto list = stored->find("bosses");
    // A missing list is normal, as the default record is an empty object, so it gives no warning.
    if (list == stored->end()) return {};
    if (!list->is_array()) {
        engine::Log::WarningFormat("{0}: \"bosses\" is not a list; none counts as beaten.",
                                   DefeatedBossesKey());
        return {};
    }
    std::vector<int> beaten;
    for (const engine::Json& entry : *list) {
        // Read as 64 bits and checked before narrowing, or a huge number could wrap to a valid
        // index. Fractions and strings become -1 and are dropped below.
        const bool whole = entry.is_number_integer() && std::in_range<int>(entry.get<int64_t>());
        const int index = whole ? static_cast<int>(entry.get<int64_t>()) : -1;
        if (index < 0 || index >= count || std::find(beaten.begin(), beaten.end(), index) != beaten.end()) {
            engine::Log::WarningFormat(
                "{0}: {1} names none of the {2} bosses, or one named already; it is dropped.",
                DefeatedBossesKey(), entry.dump(), count);
            continue;
        }
        beaten.push_back(index);
    }
    return beaten;
}

// Rebuilds both boss lists and restores the current boss. The unbeaten list is derived from the
// beaten one, so the two cannot disagree after loading.
void VirusEventController::InitBoss() {
    const int count = BossCount();
    defeatedBosses.bosses = ReadDefeated(count);
    notDefeatedBosses.clear();
    for (int i = 0; i < count; ++i) {
        const auto& beaten = defeatedBosses.bosses;
        if (std::find(beaten.begin(), beaten.end(), i) == beaten.end()) notDefeatedBosses.push_back(i);
    }
    // With no bosses the stored choice is left untouched.
    if (count == 0) return;
    // An empty store yields 0, so a first run starts with boss 0 rather than a random one.
    const int stored = engine::PlayerPrefs::GetInt(CurrentBossKey(), 0);
    if (stored < 0 || stored >= count) {
        engine::Log::WarningFormat("{0}: boss {1} is not one of the {2}; another is drawn.", CurrentBossKey(),
                                   stored, count);
        DrawBoss(notDefeatedBosses.empty() ? AllBosses() : notDefeatedBosses);
        return;
    }
    SetCurrentBoss(stored);
}

std::vector<int> VirusEventController::AllBosses() const {
    std::vector<int> all;
    for (int i = 0; i < BossCount(); ++i) all.push_back(i);
    return all;
}

// Each choice of boss ends here, which keeps the store, the skin collection and the listeners of
// OnBossInfoChanged on the same index. The caller must pass a valid one, as no range check is
// made.
void VirusEventController::SetCurrentBoss(int value) {
    currentBoss = value;
    engine::PlayerPrefs::SetInt(CurrentBossKey(), value);
    if (!bosses) return;
    bosses->SetCustomSkinID(value);
    OnBossInfoChanged.Invoke(bosses->GetSkinByID(value));
}

void VirusEventController::StoreDefeated() const {
    const engine::Json record = {{"bosses", defeatedBosses.bosses}};
    // If the record cannot be written as text, the one stored earlier stays.
    if (const std::optional<std::string> text = engine::DumpJson(record)) {
        engine::PlayerPrefs::SetString(DefeatedBossesKey(), *text);
        engine::Log::Info(*text);
    }
}

void VirusEventController::DrawBoss(const std::vector<int>& candidates) {
    // No candidates means that the current boss stays.
    if (candidates.empty()) return;
    // The size is passed as the upper bound, which counts on Range leaving that bound out.
    SetCurrentBoss(
        candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))]);
}

// Moves the current boss to the beaten list, starts a new cycle if none is left, saves and draws
// the next. With three bosses, 0 and 1 beaten and 2 current, the unbeaten list runs empty, so the
// beaten list is cleared and any of the three may be drawn.
void VirusEventController::DefeatBoss() {
    const int count = BossCount();
    if (count == 0) return;
    const auto beaten = std::find(notDefeatedBosses.begin(), notDefeatedBosses.end(), currentBoss);
    // The current boss may be one beaten earlier, drawn by ReplaceBoss; it is then not added a
    // second time.
    if (beaten != notDefeatedBosses.end()) {
        notDefeatedBosses.erase(beaten);
        defeatedBosses.bosses.push_back(currentBoss);
    }
    // The cycle is over: every boss may come again, the one just beaten too.
    if (notDefeatedBosses.empty()) {
        defeatedBosses.bosses.clear();
        notDefeatedBosses = AllBosses();
    }
    // Saved after a possible restart of the cycle, so the store holds an empty list then and not a
    // full one.
    StoreDefeated();
    DrawBoss(notDefeatedBosses);
}

// Swaps the current boss without counting it as beaten. When replacing is allowed the draw is
// among the other unbeaten bosses, otherwise among the beaten ones; both lists stay as they are.
void VirusEventController::ReplaceBoss() {
    std::vector<int> candidates;
    if (BossReplaceAllowed()) {
        for (int boss : notDefeatedBosses) {
            if (boss != currentBoss) candidates.push_back(boss);
        }
    } else {
        candidates = defeatedBosses.bosses;
    }
    DrawBoss(candidates);
}

// Stage rewards.

void VirusEventController::Reward() {
    if (!stageMap) return;
    // Passing a stage has already moved the map on, so the stage to pay for is the one before the
    // current.
    const Zorv::Player::Progress::Stages::Stage* previous = stageMap->PreviousStage();
    if (!previous) return;
    if (Zorv::Player::Rewards::RewardItem* prize = previous->Reward()) {
        prize->Reward();
        OnRewarded.Invoke(prize);
    }
}

// Attempts.

bool VirusEventController::IsAvailableAttempt() const {
    return std::any_of(attempts.begin(), attempts.end(), [](const Attempt& attempt) {
        const TimeRemaining* countdown = attempt.GetTimeRemaining();
        return countdown && countdown->state != TimeRemaining::RemainingState::Remaining;
    });
}

void VirusEventController::CheckAvailableAttempts() {
    if (IsAvailableAttempt())
        OnAvailableAttempt.Invoke();
    else
        OnUnAvailableAttempt.Invoke();
}

// Queues the spent attempt behind those still recharging, so that they refill one after another.
// If two run until 10:00 and 12:00, the new countdown starts from 12:00; with none running it
// starts now. Of several idle attempts the last in the list is used, and with none idle nothing
// happens.
void VirusEventController::SpentAttempt() {
    engine::DateTime start = engine::WallClock::Now();
    TimeRemaining* candidate = nullptr;
    for (const Attempt& attempt : attempts) {
        TimeRemaining* countdown = attempt.GetTimeRemaining();
        if (!countdown) continue;
        if (countdown->state == TimeRemaining::RemainingState::Idle)
            candidate = countdown;
        else if (countdown->NextFinish() > start)
            start = countdown->NextFinish();
    }
    if (candidate) candidate->StartTimerFrom(start);
}

void VirusEventController::InitAttempts() {
    for (size_t i = 0; i < attempts.size(); ++i) {
        Attempt& attempt = attempts[i];
        // Comes first so that the attempt's own events are hooked up before the controller's
        // listeners are added.
        attempt.Init();
        TimeRemaining* countdown = attempt.GetTimeRemaining();
        const engine::Ref<VirusEventController> self(this);
        // An attempt without a countdown stores 0, which keeps both id lists in line with the
        // attempts for OnDestroy.
        attemptStarts.push_back(countdown ? countdown->OnStart.AddListener([self] {
            if (self) self->OnAttemptStarted();
        })
                                          : 0);
        attemptFinishes.push_back(countdown ? countdown->OnFinish.AddListener([self, countdown] {
            if (self) self->OnAttemptFinished(countdown);
        })
                                            : 0);
    }
    AttachRecharging();
    CheckAvailableAttempts();
}

void VirusEventController::OnAttemptStarted() {
    AttachRecharging();
    CheckAvailableAttempts();
}

void VirusEventController::OnAttemptFinished(TimeRemaining* countdown) {
    // The end of a countdown that is not on display leaves the shown one in place; availability is
    // checked either way.
    if (currentAttempt && currentAttempt->GetTimeRemaining() == countdown) AttachRecharging();
    CheckAvailableAttempts();
}

void VirusEventController::DetachRecharging() {
    if (currentAttempt) {
        // Must happen before currentAttempt changes, as the tick id is valid for that attempt's
        // countdown alone.
        if (TimeRemaining* countdown = currentAttempt->GetTimeRemaining())
            countdown->OnTick.RemoveListener(currentTick);
    }
    currentTick = 0;
    currentAttempt = nullptr;
}

// Shows the recharging attempt that finishes first and follows its ticks; of two that finish at
// 10:00 and 12:00, the first is chosen. currentAttempt points at an element of attempts, so the
// elements must stay in place while it is set.
void VirusEventController::AttachRecharging() {
    DetachRecharging();
    for (Attempt& attempt : attempts) {
        const TimeRemaining* countdown = attempt.GetTimeRemaining();
        if (!countdown || countdown->state != TimeRemaining::RemainingState::Remaining) continue;
        if (!currentAttempt || countdown->NextFinish() < currentAttempt->GetTimeRemaining()->NextFinish())
            currentAttempt = &attempt;
    }
    // Nothing is recharging, so the old time is wiped instead of staying on screen.
    if (!currentAttempt) {
        if (textRemaining) textRemaining->SetText("");
        OnNotRecharging.Invoke();
        return;
    }
    TimeRemaining& shown = *currentAttempt->GetTimeRemaining();
    currentTick = shown.OnTick.AddListener([self = engine::Ref(this)](engine::TimeSpan rest) {
        if (self) self->ShowRest(rest);
    });
    // Drawn at once, so the text does not wait for the first tick.
    ShowRest(shown.NextFinish() - engine::WallClock::Now());
    OnRecharging.Invoke();
}

void VirusEventController::ShowRest(engine::TimeSpan rest) {
    if (!textRemaining) return;
    // If the time cannot be formatted, the text shown before stays.
    if (const std::optional<std::string> text = engine::FormatTimeSpan(rest, remainingFormat))
        textRemaining->SetText(*text);
}

}  // namespace UI::VirusEvent
