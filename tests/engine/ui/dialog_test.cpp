/*
 * Checks that a dialog keeps pointers from what lies beneath it while shown and lets them through
 * once hidden. The tests click at screen points and compare two tallies set up by the fixture:
 * events_, written by a recorder on the image below, and blockerClicks_, raised by the dialog's
 * blocker event. A click on the panel itself must change neither.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/dialog.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::Vector2;

// Under the dialog, a target covering the whole screen; the dialog's panel is 400 × 200 at
// the centre of the 1280 × 720 screen.
class DialogTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto& canvas = MakeCanvas("Canvas");
        auto& below = MakeImage("Below", canvas.transform(), {0, 0, 1280, 720});
        below.gameObject().AddComponent<uitest::PointerRecorder>().events = &events_;
        dialog_ = &Make("Dialog", &canvas.transform()).AddComponent<engine::Dialog>();
        dialog_->panel().SetSizeDelta({400, 200});
        // The panel spans x 440 to 840 and y 260 to 460, so the click at (640, 360) lands on this
        // image and not on the blocker beside it.
        dialog_->panel().gameObject().AddComponent<engine::Image>();
        dialog_->onBlockerClick.AddListener([this] { ++blockerClicks_; });
    }

    std::vector<std::string> events_;
    engine::Dialog* dialog_ = nullptr;
    int blockerClicks_ = 0;
};

TEST_F(DialogTest, TheBlockerCoversTheCanvasAndTakesEveryPointerBelowIt) {
    const auto* blocker = Frame().FindFor(dialog_->gameObject(), engine::DrawKind::Image);
    ASSERT_NE(blocker, nullptr);
    EXPECT_EQ(blocker->screenRect, (engine::Rect{0, 0, 1280, 720}));
    EXPECT_LT(blocker->color.a, 1.0f) << "what lies below still shows, dimmed";
    Click({20, 20});
    Click({640, 360});
    EXPECT_TRUE(events_.empty()) << "nothing below the dialog is reached";
    EXPECT_EQ(blockerClicks_, 1) << "only the click beside the panel is the blocker's";
}

TEST_F(DialogTest, HiddenItLetsPointersThroughAndShownAgainBlocksThem) {
    dialog_->Hide();
    EXPECT_FALSE(dialog_->IsShown());
    Click({20, 20});
    EXPECT_EQ(events_.back(), "Below:click");
    events_.clear();
    dialog_->Show();
    Click({20, 20});
    EXPECT_TRUE(events_.empty());
    // One and not two: the click made while the dialog was hidden never counted as a blocker
    // click.
    EXPECT_EQ(blockerClicks_, 1);
}

}  // namespace
