/*
 * Moves progress along a ladder of stages and saves it in the preferences. OnEnable loads the
 * saved values, and SetProgress then passes as many stages as the new progress covers, each
 * through NextStage and SetCurrentStageID, before it saves and announces the final figure. The
 * relative getters turn these values into figures for progress bars.
 */
#include "progression/stage_map.h"

#include <cmath>

#include "engine/store/preference_store.h"

namespace Zorv::Player::Progress::Stages {

void StageMap::OnEnable() {
    currentStageID = engine::PlayerPrefs::GetInt(CurrentStageKey(), 0);
    progress = engine::PlayerPrefs::GetFloat(ProgressKey(), 0.0f);
}

Stage* StageMap::StageAt(int index) const {
    if (index < 0 || index >= static_cast<int>(stages.size())) return nullptr;
    return stages[static_cast<size_t>(index)].Get();
}

Stage* StageMap::CurrentStage() const {
    return StageAt(currentStageID);
}

Stage* StageMap::PreviousStage() const {
    return currentStageID >= 1 ? StageAt(currentStageID - 1) : nullptr;
}

void StageMap::SetProgress(float value) {
    progress = value;
    // With targets 10 and 20 and resetting on, 35 passes both: 35 - 10 = 25, then 25 - 20 = 5 is
    // kept. Without resetting it stays 35. The loop ends at the latest when the index leaves the
    // list.
    while (const Stage* current = CurrentStage()) {
        // Written as a negated comparison so that a NaN progress stops here instead of passing
        // every stage.
        if (!(progress >= current->targetProgress)) break;
        if (nextStageResetsProgress) progress -= current->targetProgress;
        NextStage();
    }
    engine::PlayerPrefs::SetFloat(ProgressKey(), progress);
    OnProgressUpdated.Invoke(progress);
}

void StageMap::SetCurrentStageID(int value) {
    currentStageID = value;
    // Saved before the signals, so listeners find the new index in the store.
    engine::PlayerPrefs::SetInt(CurrentStageKey(), currentStageID);
    OnCurrentStageIDUpdated.Invoke(currentStageID);
    if (Stage* current = CurrentStage()) OnCurrentStageUpdated.Invoke(current);
}

void StageMap::NextStage() {
    SetCurrentStageID(currentStageID + 1);
    OnNextStage.Invoke();
}

float StageMap::RelativeProgress() const {
    const Stage* previous = PreviousStage();
    // Without resetting, targets are running totals: with targets 10 and 30, a progress of 18 in
    // the second stage is 8 out of 20.
    if (nextStageResetsProgress || currentStageID == 0 || !previous) return progress;
    return progress - previous->targetProgress;
}

float StageMap::RelativeTargetProgress() const {
    const Stage* current = CurrentStage();
    const float target = current ? current->targetProgress : 0.0f;
    const Stage* previous = PreviousStage();
    if (nextStageResetsProgress || currentStageID == 0 || !previous) return target;
    return target - previous->targetProgress;
}

float StageMap::GetRelativeProgress(float min, float max) const {
    const int n = static_cast<int>(stages.size());
    if (currentStageID >= n) return max;
    // A single stage has no steps between cards: empty until it is passed.
    if (n == 1) return min;
    const int s = currentStageID;
    const float m = s == 0 ? 0.0f : min;
    const float seg = (max - m) / static_cast<float>(n - 1);
    float f = RelativeProgress() / RelativeTargetProgress();
    // Two equal neighbouring targets make the divisor 0; the part inside the stage then counts as
    // 0.
    if (!std::isfinite(f)) f = 0.0f;
    // With five stages, min 0 and max 1, a step is 0.25; halfway through index 2 this gives 0.25 *
    // 1 + 0.25 * 0.5 = 0.375.
    const float result = m + seg * static_cast<float>(s - 1) + seg * f;
    return std::isfinite(result) ? result : min;
}

}  // namespace Zorv::Player::Progress::Stages
