#pragma once

#include "engine/core/object.h"
#include "engine/core/template.h"
#include "foundation/ui_list.h"
#include "progression/challenge.h"

namespace engine {
class RectTransform;
}

namespace Zorv::Player::Progress::Challenges {

class ChallengeManager;

// The challenge screen's list: on its first frame a row from origin for each active
// challenge, in the group's order.
class ChallengeList : public UI::UIList {
public:
    engine::Ref<ChallengeManager> challengeManager;
    engine::Template origin;  // a row holding a ChallengeItem
    engine::Ref<engine::RectTransform> verticalScroll;
    ChallengeSignal OnCompleted;

    // A tenth of a second later the scrolled content is back at its top.
    void ScrollVerticalUp();

    void Start() override;
    const engine::MethodTable* Methods() const override;

private:
    void ScrollUp();
};

}  // namespace Zorv::Player::Progress::Challenges
