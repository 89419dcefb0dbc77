/*
 * Builds the rows from the manager's group at the start, passes each row's completion on together
 * with its challenge, and scrolls the content back up after a short delay.
 */
#include "progression/challenge_list.h"

#include "engine/core/game_object.h"
#include "engine/core/method_table.h"
#include "engine/ui/rect_transform.h"
#include "progression/challenge_item.h"
#include "progression/challenge_manager.h"

namespace Zorv::Player::Progress::Challenges {

namespace {
constexpr float kScrollUpDelay = 0.1f;
}

// The delayed call finds ScrollUp by its name, so this entry and the string in ScrollVerticalUp
// must stay the same.
const engine::MethodTable* ChallengeList::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<ChallengeList>({
        {"ScrollUp", &ChallengeList::ScrollUp},
    });
    return &table;
}

void ChallengeList::Start() {
    if (!challengeManager || !origin.valid()) return;
    for (const ActiveChallenge& entry : challengeManager->ActiveChallenges()) {
        auto* row = engine::Instantiate<ChallengeItem>(origin, &transform());
        if (!row) continue;
        row->Show();
        row->SetChallenge(entry.challenge.Get());
        // Added after SetChallenge, which raises the row's OnCompleted for a challenge already
        // done, so the list announces just the completions that come later.
        row->OnCompleted.AddListener([list = engine::Ref(this), row = engine::Ref(row)] {
            if (list && row) list->OnCompleted.Invoke(row->GetChallenge());
        });
        Add(*row, true);
    }
}

void ChallengeList::ScrollVerticalUp() {
    Invoke("ScrollUp", kScrollUpDelay);
}

void ChallengeList::ScrollUp() {
    if (engine::RectTransform* scrolled = verticalScroll.Get())
        scrolled->SetAnchoredPosition({scrolled->anchoredPosition().x, 0.0f});
}

}  // namespace Zorv::Player::Progress::Challenges
