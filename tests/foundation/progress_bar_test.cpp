/*
 * Checks how a ProgressBar turns a value into a fill amount, a text, a handle position and a
 * signal. The fixture wires a bar to its parts, and the tests set a value, let time pass in steps
 * and read the parts back. Value, text and signal change within the call, while an animated fill
 * and handle take the move time to arrive. Further tests cover a change during a move, a bar that
 * never falls, an empty range and parts that are not set.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "foundation/progress_bar.h"
#include "tests/support/headless.h"

namespace {

// A bar of 0..100 with a fill, a value text and a handle that runs from x = -50 to x = 150.
class ProgressBarTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        bar_ = &Make("Bar").AddComponent<ProgressBar>();
        fill_ = &Make("Fill", &bar_->transform()).AddComponent<engine::Image>();
        fill_->SetFillAmount(0.0f);
        text_ = &Make("Value", &bar_->transform()).AddComponent<engine::Text>();
        handle_ = &engine::RectTransform::Of(Make("Handle", &bar_->transform()));
        // The handle starts where a value of 0 puts it. Its y and z differ from those of both end
        // points, so a move along the wrong axis would show.
        handle_->transform().SetPosition({-50.0f, 7.0f, 3.0f});
        auto& start = Make("Start");
        start.transform().SetPosition({-50.0f, 0.0f, 0.0f});
        auto& finish = Make("Finish");
        finish.transform().SetPosition({150.0f, 40.0f, 0.0f});
        bar_->bar = fill_;
        bar_->text = text_;
        bar_->slider = handle_;
        bar_->startPoint = &start.transform();
        bar_->finishPoint = &finish.transform();
        bar_->OnProgressLeft.AddListener([this] { signals_.push_back("left"); });
        bar_->OnProgressStay.AddListener([this] { signals_.push_back("stay"); });
    }
    float Fill() const { return fill_->fillAmount(); }
    float HandleX() const { return handle_->transform().position().x; }

    ProgressBar* bar_ = nullptr;
    engine::Image* fill_ = nullptr;
    engine::Text* text_ = nullptr;
    engine::RectTransform* handle_ = nullptr;
    std::vector<std::string> signals_;
};

// The value is held at 100, so the fill ends at 1 and the handle at -50 + 1 × 200 = 150, while the
// text keeps the 150 that was asked for.
TEST_F(ProgressBarTest, AValueOverTheTopFillsTheBarAndShowsAsAsked) {
    bar_->SetValue(150.0f);
    EXPECT_FLOAT_EQ(bar_->Value(), 100.0f);
    EXPECT_EQ(text_->text(), "150") << "the text shows the value asked for";
    StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    EXPECT_FLOAT_EQ(HandleX(), 150.0f);
    EXPECT_EQ(signals_.back(), "stay");
}

TEST_F(ProgressBarTest, ANegativeValueEmptiesTheBarAndLeaves) {
    bar_->SetValue(60.0f);
    StepSeconds(0.3f);
    bar_->SetValue(-5.0f);
    EXPECT_FLOAT_EQ(bar_->Value(), 0.0f);
    EXPECT_FLOAT_EQ(bar_->Percent(), 0.0f);
    EXPECT_EQ(text_->text(), "-5");
    // Read before any time passes: each call raises one signal at once, "stay" for a value above
    // the bottom and "left" at it.
    EXPECT_EQ(signals_, (std::vector<std::string>{"stay", "left"}));
    StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
    EXPECT_FLOAT_EQ(HandleX(), -50.0f);
}

TEST_F(ProgressBarTest, AnimatedTheFillAndHandleTakeTheMoveTime) {
    bar_->SetValue(50.0f);
    EXPECT_FLOAT_EQ(Fill(), 0.0f) << "nothing moves within the call";
    StepSeconds(0.1f);
    EXPECT_GT(Fill(), 0.05f);
    EXPECT_LT(Fill(), 0.45f);
    StepSeconds(0.15f);
    EXPECT_FLOAT_EQ(Fill(), 0.5f);
    EXPECT_FLOAT_EQ(HandleX(), 50.0f) << "half way from -50 to 150";
    EXPECT_FLOAT_EQ(handle_->transform().position().y, 7.0f) << "only x moves";
}

TEST_F(ProgressBarTest, ANewValueTakesOverFromTheRunningMove) {
    bar_->SetValue(80.0f);
    StepSeconds(0.1f);
    bar_->SetValue(20.0f);
    // The highest fill is tracked through all frames, because a leftover move to 80 could push the
    // fill up for a while and still leave 0.2 at the end.
    float highest = Fill();
    for (int i = 0; i < 20; ++i) {
        Step();
        highest = std::max(highest, Fill());
    }
    EXPECT_FLOAT_EQ(Fill(), 0.2f);
    EXPECT_LT(highest, 0.8f) << "the move to 80 no longer runs";
}

TEST_F(ProgressBarTest, AChangeMidMoveEasesOnFromWhereTheFillStandsForAWholeMoveTime) {
    bar_->SetValue(80.0f);
    Step(2, 0.05f);
    const float stood = Fill();
    bar_->SetValue(20.0f);
    Step(2, 0.05f);
    // At half time the easing has covered 1 - 0.5² = 0.75 of the way. The first move stood at 0.8
    // × 0.75 = 0.6, so the second should be at 0.6 - 0.4 × 0.75 = 0.3.
    EXPECT_NEAR(Fill(), stood + (0.2f - stood) * 0.75f, 1e-5f) << "half the move time, eased";
    Step(1, 0.05f);
    EXPECT_LT(std::abs(Fill() - 0.2f), std::abs(stood - 0.2f));
    Step(1, 0.05f);
    EXPECT_FLOAT_EQ(Fill(), 0.2f);
}

TEST_F(ProgressBarTest, AChangedMoveTimeTakesOverAtTheNextChange) {
    bar_->SetValue(80.0f);
    Step(2, 0.05f);
    const float stood = Fill();
    // Set before SetValue, so the new move runs for 0.4 s: four steps of 0.05 s are half of it and
    // eight are the whole.
    bar_->moveTime = 0.4f;
    bar_->SetValue(20.0f);
    Step(4, 0.05f);
    EXPECT_NEAR(Fill(), stood + (0.2f - stood) * 0.75f, 1e-5f) << "half of the new move time";
    Step(4, 0.05f);
    EXPECT_FLOAT_EQ(Fill(), 0.2f);
}

TEST_F(ProgressBarTest, ABarThatNeverFallsRunsFullEmptiesAndRefills) {
    bar_->neverFalls = true;
    bar_->animated = false;
    // Setting 80 without animation puts the fill at 0.8 at once, so the fall to 20 starts from a
    // known place. It then runs in three legs of 0.2 s each: up to 1, down to 0 and up to 0.2.
    bar_->SetValue(80.0f);
    bar_->animated = true;
    bar_->SetValue(20.0f);
    StepSeconds(0.2f);
    // The tolerance allows for a frame that does not land exactly on the end of a leg.
    EXPECT_NEAR(Fill(), 1.0f, 0.03f) << "full after the first move time";
    StepSeconds(0.2f);
    EXPECT_NEAR(Fill(), 0.0f, 0.03f) << "empty after the second";
    StepSeconds(0.2f);
    EXPECT_NEAR(Fill(), 0.2f, 0.03f) << "at the value after 0.6 s in all";
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(Fill(), 0.2f);
    bar_->SetValue(60.0f);
    StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(Fill(), 0.6f) << "a rise goes straight up";
}

TEST_F(ProgressBarTest, NotAnimatedEverythingMovesAtOnce) {
    bar_->animated = false;
    bar_->SetValue(25.0f);
    EXPECT_FLOAT_EQ(Fill(), 0.25f);
    // A quarter of the way from -50 to 150 is -50 + 0.25 × 200 = 0.
    EXPECT_FLOAT_EQ(HandleX(), 0.0f);
    const engine::Vector3 at = handle_->transform().position();
    EXPECT_FLOAT_EQ(at.y, 7.0f);
    EXPECT_FLOAT_EQ(at.z, 3.0f);
    // ChangeValue adds to the current value, 25 + 50 = 75, instead of replacing it.
    bar_->ChangeValue(50.0f);
    EXPECT_FLOAT_EQ(bar_->Value(), 75.0f);
    EXPECT_FLOAT_EQ(Fill(), 0.75f);
}

TEST_F(ProgressBarTest, ABarWithoutRangeStaysEmpty) {
    // With a range of 0 to 0 a plain division would be 0 / 0, and the NaN would spread to the fill
    // and the handle. The share has to be 0 instead.
    bar_->maxValue = 0.0f;
    bar_->animated = false;
    bar_->SetValue(10.0f);
    EXPECT_FLOAT_EQ(bar_->Percent(), 0.0f);
    EXPECT_FALSE(std::isnan(Fill()));
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
    EXPECT_FLOAT_EQ(HandleX(), -50.0f);
    EXPECT_EQ(text_->text(), "10");
    EXPECT_EQ(signals_.back(), "left");
}

TEST_F(ProgressBarTest, TheTextFollowsItsFormat) {
    bar_->textFormat = "{0:0.00} HP";
    bar_->SetValue(12.345f);
    EXPECT_EQ(text_->text(), "12.35 HP");
    // Each part is optional, and SetValue has to skip the null ones and still store the value.
    bar_->text = nullptr;
    bar_->bar = nullptr;
    bar_->slider = nullptr;
    bar_->SetValue(40.0f);
    EXPECT_FLOAT_EQ(bar_->Value(), 40.0f) << "a bar without its parts still keeps its value";
}

// The bar writes its text only when what it would write changed: the same value again leaves
// it, and a new value, a new format, or a text someone else wrote in between is written over.
TEST_F(ProgressBarTest, TheTextIsWrittenAgainWheneverItWouldRead) {
    bar_->SetValue(42.0f);
    EXPECT_EQ(text_->text(), "42");
    bar_->SetValue(42.0f);
    EXPECT_EQ(text_->text(), "42");
    bar_->SetValue(43.0f);
    EXPECT_EQ(text_->text(), "43") << "a new value";
    bar_->textFormat = "{0:0} HP";
    bar_->SetValue(43.0f);
    EXPECT_EQ(text_->text(), "43 HP") << "a new format";
    text_->SetText("written elsewhere");
    bar_->SetValue(43.0f);
    EXPECT_EQ(text_->text(), "43 HP") << "a text written in between";
    // Value and format are unchanged here, so remembering only those two would leave the new text
    // blank.
    auto& other = Make("Other Value", &bar_->transform()).AddComponent<engine::Text>();
    bar_->text = &other;
    bar_->SetValue(43.0f);
    EXPECT_EQ(other.text(), "43 HP") << "a new field";
}

}  // namespace
