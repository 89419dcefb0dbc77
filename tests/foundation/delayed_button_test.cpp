/*
 * Runs a button cooldown frame by frame: starting it locks the button and shows a fill that
 * drains, and the end unlocks the button, hides the fill and reports the length. A cooldown can
 * start from a click, from a direct call or with the first frame. The fixture takes no step
 * itself, so a test can still change the start options before that frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "foundation/delayed_button.h"
#include "tests/support/headless.h"

namespace {

// A button with a 1 s cooldown and its draining fill.
class DelayedButtonTest : public testsupport::HeadlessTest {
protected:
    // The image and the button go on the object before the component that works with them. The
    // fill starts disabled, so seeing it enabled proves that a cooldown turned it on.
    void SetUp() override {
        auto& object = Make("Skill");
        object.AddComponent<engine::Image>();
        button_ = &object.AddComponent<engine::Button>();
        delayed_ = &object.AddComponent<DelayedButton>();
        fill_ = &Make("Cooldown", &object.transform()).AddComponent<engine::Image>();
        fill_->SetEnabled(false);
        delayed_->delayProgress = fill_;
        delayed_->OnDelayStarted.AddListener([this](float d) { started_.push_back(d); });
        delayed_->OnDelayFinished.AddListener([this](float d) { finished_.push_back(d); });
    }

    engine::Button* button_ = nullptr;
    DelayedButton* delayed_ = nullptr;
    engine::Image* fill_ = nullptr;
    // Each signal adds the length it carried, so these show both how often it came and with what
    // value.
    std::vector<float> started_, finished_;
};

TEST_F(DelayedButtonTest, AClickLocksTheButtonForItsDelayWhileTheFillDrains) {
    Step();
    button_->onClick.Invoke();
    EXPECT_FALSE(button_->interactable());
    EXPECT_TRUE(fill_->enabled());
    EXPECT_EQ(started_, std::vector<float>{1.0f});
    EXPECT_LT(fill_->fillAmount(), 1.0f) << "the first frame's time is taken at once";
    EXPECT_GT(fill_->fillAmount(), 0.95f);
    float last = fill_->fillAmount();
    float elapsed = 0.0f;
    // The limit of 2 s turns a button that never unlocks into a failed check instead of an endless
    // loop.
    while (!button_->interactable() && elapsed < 2.0f) {
        Step();
        elapsed += testsupport::kFrame;
        if (!button_->interactable()) {
            EXPECT_LE(fill_->fillAmount(), last) << "the fill only drains";
            last = fill_->fillAmount();
        }
    }
    // One frame of slack, because the click itself has already used up the first frame's time.
    EXPECT_GE(elapsed, 1.0f - testsupport::kFrame) << "locked for the whole second";
    EXPECT_LT(elapsed, 1.1f);
    EXPECT_FLOAT_EQ(fill_->fillAmount(), 0.0f) << "drained to nothing";
    EXPECT_FALSE(fill_->enabled());
    // Another full second shows that the finish is not reported again.
    StepSeconds(1.0f);
    EXPECT_EQ(finished_, std::vector<float>{1.0f}) << "finished once, with its length";
}

TEST_F(DelayedButtonTest, AGivenLengthLeavesTheDelaySettingAlone) {
    Step();
    // The checks at 2.5 s and 3.1 s lie on either side of the given 3 s; the setting of 1 s would
    // have unlocked the button before the first of them.
    delayed_->StartDelay(3.0f);
    StepSeconds(2.5f);
    EXPECT_FALSE(button_->interactable());
    StepSeconds(0.6f);
    EXPECT_TRUE(button_->interactable());
    EXPECT_EQ(finished_, std::vector<float>{3.0f});
    EXPECT_FLOAT_EQ(delayed_->delay, 1.0f);
}

TEST_F(DelayedButtonTest, ACooldownCanStartWithTheFirstFrameAndClicksCanBeLeftAlone) {
    delayed_->delayOnStart = true;
    delayed_->autoClickDelay = false;
    EXPECT_TRUE(button_->interactable()) << "nothing before the first frame";
    Step();
    EXPECT_FALSE(button_->interactable());
    StepSeconds(1.1f);
    ASSERT_TRUE(button_->interactable());
    button_->onClick.Invoke();
    EXPECT_TRUE(button_->interactable()) << "without autoClickDelay a click starts nothing";
    // The one start is that of the first frame; the click added none.
    EXPECT_EQ(started_.size(), 1u);
}

TEST_F(DelayedButtonTest, ACooldownCutShortByHidingTheButtonUnlocksIt) {
    Step();
    button_->onClick.Invoke();
    // Only 0.2 s pass while hidden, far less than the cooldown, so the unlocking comes from the
    // interruption and not from time running out. The finish still reports the full length of 1 s.
    delayed_->gameObject().SetActive(false);
    StepSeconds(0.2f);
    delayed_->gameObject().SetActive(true);
    EXPECT_TRUE(button_->interactable());
    EXPECT_FALSE(fill_->enabled());
    EXPECT_EQ(finished_, std::vector<float>{1.0f});
}

TEST_F(DelayedButtonTest, AGoneButtonTakesNoMoreClicks) {
    Step();
    // Only the component goes; the button lives on. The listener must leave with it, or the click
    // below would call into a destroyed object.
    engine::Destroy(delayed_);
    Step();
    button_->onClick.Invoke();
    EXPECT_TRUE(started_.empty());
    EXPECT_EQ(button_->onClick.GetListenerCount(), 0u);
}

}  // namespace
