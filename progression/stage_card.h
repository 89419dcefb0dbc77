#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

namespace Zorv::Player::Rewards {
class RewardItemUI;
}

namespace Zorv::Player::Progress::Stages {

class Stage;

enum class StageCardState { Empty = 0, Current = 1, Completed = 2, Locked = 3 };

// One stage on the event screen: its target and whether it is passed, current or ahead.
class StageCard : public engine::Component {
public:
    engine::Ref<Rewards::RewardItemUI> rewardItemUI;
    engine::Ref<Stage> stage;  // set beforehand: the card shows it on its first frame
    engine::Ref<engine::Text> progressText;
    engine::Event<> OnCurrent;
    engine::Event<> OnCompleted;
    engine::Event<> OnLocked;

    Stage* GetStage() const { return stage.Get(); }
    StageCardState State() const { return state; }
    // Raises the new state's signal only on a change (Empty has none).
    void SetState(StageCardState value);
    // Shows the stage's prize and target.
    void Init(Stage* value);
    // These three always raise their signal.
    void Current();
    void Complete();
    void Lock();

    void Start() override;

private:
    void Announce(StageCardState value);

    StageCardState state = StageCardState::Empty;
};

}  // namespace Zorv::Player::Progress::Stages
