/*
 * Presents a stage's first prize and target, and turns the card's state into events that other
 * components can react to. SetState filters out repeats, while Current, Complete and Lock announce
 * each time, which lets a caller refresh a card whose state has not changed.
 */
#include "progression/stage_card.h"

#include "engine/core/format.h"
#include "engine/ui/text.h"
#include "progression/reward_item_ui.h"
#include "progression/stage.h"

namespace Zorv::Player::Progress::Stages {

void StageCard::Start() {
    if (stage) Init(stage.Get());
}

void StageCard::Init(Stage* value) {
    stage = value;
    // A null stage is stored, but the prize and text shown before stay.
    if (!value) return;
    if (rewardItemUI) rewardItemUI->Init(value->Reward());
    if (progressText) progressText->SetText(engine::Format("{0}", value->TargetProgress()));
}

void StageCard::Announce(StageCardState value) {
    switch (value) {
        case StageCardState::Current:
            OnCurrent.Invoke();
            break;
        case StageCardState::Completed:
            OnCompleted.Invoke();
            break;
        case StageCardState::Locked:
            OnLocked.Invoke();
            break;
        case StageCardState::Empty:
            break;
    }
}

void StageCard::SetState(StageCardState value) {
    if (state == value) return;
    // The state is written before the event, so a listener reading State() sees the new one.
    state = value;
    Announce(value);
}

void StageCard::Current() {
    state = StageCardState::Current;
    Announce(state);
}

void StageCard::Complete() {
    state = StageCardState::Completed;
    Announce(state);
}

void StageCard::Lock() {
    state = StageCardState::Locked;
    Announce(state);
}

}  // namespace Zorv::Player::Progress::Stages
