/*
 * Checks that an animator plays named states, each a function that builds a tween sequence for the
 * animator's game object. The fixture sets up one image with two such states, and the tests start
 * them by name, let time pass and read the image's alpha to tell which part of a sequence is
 * running. Starting, restarting, replacing and stopping a state are covered, along with an unknown
 * name.
 */
#include <gtest/gtest.h>

#include "engine/tween/property_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/animator.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

// The image hands out its colour as a whole, so it is read, changed and written back to keep red,
// green and blue.
void SetAlpha(engine::Image& image, float alpha) {
    engine::Color c = image.color();
    c.a = alpha;
    image.SetColor(c);
}

// A notice whose "Show" state fades it in over 0.5 s, holds it for 1 s and fades it out over
// 0.5 s, and whose "Hidden" state puts it out at once.
class AnimatorTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto& canvas = MakeCanvas("Canvas");
        image_ = &MakeImage("Notice", canvas.transform(), {0, 0, 100, 40});
        animator_ = &image_->gameObject().AddComponent<engine::Animator>();
        // Returns a sequence of 2 s: alpha rises until 0.5 s, holds until 1.5 s and falls until 2
        // s. The tests choose their times from these marks.
        animator_->AddState("Show", [](engine::GameObject& object) {
            auto& image = *object.GetComponent<engine::Image>();
            return engine::Tweens::CreateSequence()
                .Append(engine::DOFade(image, 1.0f, 0.5f))
                .AppendInterval(1.0f)
                .Append(engine::DOFade(image, 0.0f, 0.5f));
        });
        animator_->AddState("Hidden", [](engine::GameObject& object) {
            auto& image = *object.GetComponent<engine::Image>();
            // The alpha is set while the state is being built, and the sequence returned is empty,
            // so there is nothing to wait for.
            SetAlpha(image, 0.0f);
            return engine::Tweens::CreateSequence();
        });
        // Starts invisible, so that the first fade of "Show" has a distance to cover.
        SetAlpha(*image_, 0.0f);
    }
    float Alpha() const { return image_->color().a; }

    engine::Image* image_ = nullptr;
    engine::Animator* animator_ = nullptr;
};

TEST_F(AnimatorTest, PlayingAStateRunsItsSequence) {
    animator_->Play("Show");
    EXPECT_EQ(animator_->currentState(), "Show");
    StepSeconds(0.5f);
    EXPECT_NEAR(Alpha(), 1.0f, 0.05f);
    StepSeconds(1.0f);
    EXPECT_NEAR(Alpha(), 1.0f, 0.05f) << "held";
    EXPECT_TRUE(animator_->IsPlaying());
    // Brings the total to 2.1 s, just past the end at 2 s, so the sequence has finished and not
    // merely reached its last step.
    StepSeconds(0.6f);
    EXPECT_NEAR(Alpha(), 0.0f, 0.01f);
    EXPECT_FALSE(animator_->IsPlaying());
    EXPECT_EQ(animator_->currentState(), "Show") << "the last state played stays named";
}

TEST_F(AnimatorTest, PlayingAStateAgainRestartsIt) {
    animator_->Play("Show");
    // 1.7 s lies inside the fade-out. After the restart, 1.2 s falls in the hold; had the first
    // run simply gone on, it would have been over with alpha 0.
    StepSeconds(1.7f);
    ASSERT_LT(Alpha(), 0.9f) << "fading out";
    animator_->Play("Show");
    StepSeconds(1.2f);
    EXPECT_NEAR(Alpha(), 1.0f, 0.05f) << "from its start: shown and held again";
}

TEST_F(AnimatorTest, AnotherStateCutsThePlayingOneShort) {
    animator_->Play("Show");
    StepSeconds(0.6f);
    animator_->Play("Hidden");
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f) << "the fade of Show no longer runs";
}

TEST_F(AnimatorTest, AnUnknownStateIsLoggedAndChangesNothing) {
    animator_->Play("Show");
    StepSeconds(0.2f);
    // The name was never added. The running "Show", only 0.2 s in, must go on and remain the
    // current state.
    animator_->Play("Shake");
    EXPECT_TRUE(log().Contains("Animator on Notice has no state \"Shake\""));
    EXPECT_EQ(animator_->currentState(), "Show");
    EXPECT_TRUE(animator_->IsPlaying());
    EXPECT_FALSE(animator_->HasState("Shake"));
}

TEST_F(AnimatorTest, TheDefaultStatePlaysWheneverItIsEnabled) {
    animator_->defaultState = "Show";
    animator_->SetEnabled(false);
    EXPECT_FALSE(animator_->IsPlaying());
    // Switching the component on is what starts the default state; no call to Play is made here.
    animator_->SetEnabled(true);
    EXPECT_TRUE(animator_->IsPlaying());
    image_->gameObject().SetActive(false);
    EXPECT_FALSE(animator_->IsPlaying()) << "deactivated, it stops";
}

}  // namespace
