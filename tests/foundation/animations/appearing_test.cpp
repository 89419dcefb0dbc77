/*
 * Checks two timed reveals: objects that grow from nothing to their own size, and lights that fade
 * from an off colour to an on colour, one after another in list order. Each fixture builds a
 * component with a number of children, and the tests start it by a call or by autoAppear and then
 * sample scale or red at moments between the expected starts. The samples lie at least a frame
 * from those starts, so summing up frame times does not decide a result.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "foundation/animations/appearing_sequence.h"
#include "foundation/animations/light_on_sequence.h"
#include "tests/support/headless.h"

namespace {

using Animations::AppearingSequence;
using Animations::LightOnSequence;

constexpr float kDt = 0.05f;
constexpr float kTolerance = 1e-3f;

class AppearingTest : public testsupport::HeadlessTest {
protected:
    // Builds a sequence with the given number of child objects, all at one scale. The x and y
    // sizes differ, so growing back to a uniform scale would fail the test that also reads y.
    AppearingSequence& Appearing(int count, engine::Vector3 scale = {2.0f, 3.0f, 1.0f}) {
        auto& sequence = Make("Appearing").AddComponent<AppearingSequence>();
        for (int i = 0; i < count; ++i) {
            engine::GameObject& object = Make("Part", &sequence.transform());
            object.transform().SetLocalScale(scale);
            sequence.objects.emplace_back(&object);
        }
        return sequence;
    }
    // Reads x alone as the measure of how far an object has grown. The slot must hold an object,
    // so the test with an empty first slot asks only for the others.
    static float ScaleX(const AppearingSequence& sequence, size_t i) {
        return sequence.objects[i]->transform().localScale().x;
    }
    void Run(float seconds) { StepSeconds(seconds, kDt); }
};

TEST_F(AppearingTest, ObjectsGrowBackToTheirSizeOneAfterAnother) {
    AppearingSequence& sequence = Appearing(4);
    sequence.Appear();
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(ScaleX(sequence, i), 0.0f) << "object " << i << " starts hidden";
    // The i-th grows from 1.0 + 0.2 i seconds for half a second.
    Run(1.1f);
    EXPECT_GT(ScaleX(sequence, 0), 0.0f);
    EXPECT_EQ(ScaleX(sequence, 1), 0.0f);
    Run(0.2f);
    EXPECT_GT(ScaleX(sequence, 1), 0.0f);
    EXPECT_EQ(ScaleX(sequence, 2), 0.0f);
    Run(0.2f);
    EXPECT_GT(ScaleX(sequence, 2), 0.0f);
    EXPECT_EQ(ScaleX(sequence, 3), 0.0f);
    Run(0.2f);  // 1.7 s: the first is grown, the last has just begun
    EXPECT_NEAR(ScaleX(sequence, 0), 2.0f, kTolerance);
    EXPECT_GT(ScaleX(sequence, 3), 0.0f);
    EXPECT_LT(ScaleX(sequence, 3), 2.0f);
    // Reaches 2.2 s. The last object starts at 1.0 + 0.6 = 1.6 s and is full at 2.1 s, so all four
    // are done.
    Run(0.5f);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(ScaleX(sequence, i), 2.0f, kTolerance);
        EXPECT_NEAR(sequence.objects[i]->transform().localScale().y, 3.0f, kTolerance);
    }
}

TEST_F(AppearingTest, AppearingAgainMidWayGrowsBackToTheFirstSize) {
    AppearingSequence& sequence = Appearing(2);
    sequence.Appear();
    // At 1.25 s the first object is halfway through its growth, which runs from 1.0 to 1.5 s,
    // while the second has only just started at 1.2 s.
    Run(1.25f);
    ASSERT_GT(ScaleX(sequence, 0), 0.0f);
    ASSERT_LT(ScaleX(sequence, 0), 2.0f);
    // The scales are now partial. Taking them as the full sizes would leave the objects too small
    // for good, so the sizes found by the first call have to be kept.
    sequence.Appear();
    Run(3.0f);
    EXPECT_NEAR(ScaleX(sequence, 0), 2.0f, kTolerance);
    EXPECT_NEAR(ScaleX(sequence, 1), 2.0f, kTolerance);
}

TEST_F(AppearingTest, AutoAppearStartsOnTheFirstFrameAndAMissingObjectKeepsItsSlot) {
    AppearingSequence& sequence = Appearing(3);
    sequence.autoAppear = true;
    // Emptied before the first frame, when the automatic start goes through the list. The slot
    // still counts in the delay: closing the gap would start the last object at 1.2 s instead of
    // 1.4 s.
    sequence.objects[0] = nullptr;
    Step(1, kDt);
    EXPECT_EQ(ScaleX(sequence, 2), 0.0f);
    Run(1.35f);  // the third is due 1.4 s after the first frame, as its slot says
    EXPECT_GT(ScaleX(sequence, 1), 0.0f);
    EXPECT_EQ(ScaleX(sequence, 2), 0.0f);
    Run(0.1f);
    EXPECT_GT(ScaleX(sequence, 2), 0.0f);
}

class LightOnTest : public testsupport::HeadlessTest {
protected:
    LightOnSequence& Lights(int count) {
        auto& sequence = Make("Lights").AddComponent<LightOnSequence>();
        sequence.offColor = {0.1f, 0.1f, 0.1f, 1.0f};
        sequence.onColor = {1.0f, 0.9f, 0.2f, 1.0f};
        for (int i = 0; i < count; ++i) {
            auto& image = Make("Light", &sequence.transform()).AddComponent<engine::Image>();
            // The lights begin in the on colour, so the test can tell that On darkens them itself.
            // Red is 1.0 when on and 0.1 when off, which lets one channel show the state.
            image.SetColor(sequence.onColor);
            sequence.lights.emplace_back(&image);
        }
        return sequence;
    }
    static float Red(const LightOnSequence& sequence, size_t i) { return sequence.lights[i]->color().r; }
    void Run(float seconds) { StepSeconds(seconds, kDt); }
};

TEST_F(LightOnTest, EveryLightGoesDarkAtOnceAndTheFirstCountComeOnInTurn) {
    LightOnSequence& sequence = Lights(3);
    sequence.On(2);
    for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Red(sequence, i), 0.1f);
    // The first light is on its way by 1.1 s and the second has not begun, which shows that they
    // come on in turn rather than together.
    Run(1.1f);
    EXPECT_GT(Red(sequence, 0), 0.1f);
    EXPECT_FLOAT_EQ(Red(sequence, 1), 0.1f);
    Run(2.0f);
    EXPECT_FLOAT_EQ(Red(sequence, 0), 1.0f);
    EXPECT_FLOAT_EQ(Red(sequence, 1), 1.0f);
    EXPECT_FLOAT_EQ(Red(sequence, 2), 0.1f) << "only the first two come on";
}

TEST_F(LightOnTest, ACountAboveTheLightsLightsThemAll) {
    LightOnSequence& sequence = Lights(2);
    // The count is larger than the list, so it must be limited to the two lights there are, or the
    // loop would index past the end.
    sequence.On(5);
    Run(3.0f);
    EXPECT_FLOAT_EQ(Red(sequence, 0), 1.0f);
    EXPECT_FLOAT_EQ(Red(sequence, 1), 1.0f);
}

TEST_F(LightOnTest, AutoAppearLightsEveryLightFromTheFirstFrame) {
    LightOnSequence& sequence = Lights(2);
    sequence.autoAppear = true;
    // The automatic start darkens the lights within this frame, and they come on during the
    // seconds after it.
    Step(1, kDt);
    EXPECT_FLOAT_EQ(Red(sequence, 1), 0.1f);
    Run(3.0f);
    EXPECT_FLOAT_EQ(Red(sequence, 1), 1.0f);
}

}  // namespace
