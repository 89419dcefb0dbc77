#pragma once

#include <string>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "foundation/signals.h"
#include "progression/stage.h"

namespace Zorv::Player::Progress::Stages {

// The virus event's ladder and the progress along it, kept under key + "/Progress" and the
// current stage under key + "/Current". Past the last stage nothing is current.
class StageMap : public engine::DataAsset {
public:
    std::string key;
    std::vector<engine::Ref<Stage>> stages;
    bool nextStageResetsProgress = false;

    FloatSignal OnProgressUpdated;
    IntSignal OnCurrentStageIDUpdated;
    StageSignal OnCurrentStageUpdated;
    engine::Event<> OnNextStage;

    std::string ProgressKey() const { return key + "/Progress"; }
    std::string CurrentStageKey() const { return key + "/Current"; }

    float Progress() const { return progress; }
    // Passes every stage the progress reaches (taking each target off with
    // nextStageResetsProgress), then stores the progress and raises OnProgressUpdated.
    void SetProgress(float value);
    void IncreaseProgress(float value) { SetProgress(progress + value); }
    int CurrentStageID() const { return currentStageID; }
    // Stores the index and announces it, and the stage while there is one.
    void SetCurrentStageID(int value);
    void NextStage();
    Stage* CurrentStage() const;
    Stage* PreviousStage() const;
    // The progress inside the current stage, and what the stage asks for.
    float RelativeProgress() const;
    float RelativeTargetProgress() const;
    // Where a bar from min to max stands when the stages' cards sit at equal steps along it:
    // max past the last stage, always a finite number.
    float GetRelativeProgress(float min, float max) const;

    // Reads the stage and the progress, without signals.
    void OnEnable() override;

private:
    Stage* StageAt(int index) const;

    float progress = 0.0f;
    int currentStageID = 0;
};

}  // namespace Zorv::Player::Progress::Stages
