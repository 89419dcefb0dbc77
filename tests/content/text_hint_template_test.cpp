/*
 * Checks the floating text hints end to end: the template copy placed in the scene draws nothing,
 * while hints spawned from it show at a world position and later go away by themselves. The setup
 * builds a display and a camera, registers the hint template and instantiates it, which gives the
 * spawning calls their template. The tests then advance the headless runtime and look either at
 * the last frame's draw list or at whether the hints are still alive.
 */
#include <gtest/gtest.h>

#include "content/text_hint_template.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/render_system.h"
#include "foundation/text_hint.h"
#include "tests/support/headless.h"

namespace {

using Effects::TextHint;

class TextHintTemplate : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        // A height of 500 pixels over a view of 2 * 5 units gives 50 pixels a unit, the scale the
        // expected rectangles depend on.
        engine::Display::UseNull({1000, 500});
        auto& cameraObject = Make("Main Camera");
        cameraObject.tag = engine::Camera::kMainCameraTag;
        cameraObject.AddComponent<engine::Camera>().SetOrthographicSize(5.0f);
        cameraObject.transform().SetPosition({0.0f, 0.0f, -10.0f});
        content::RegisterTextHint();
        const engine::Template* hint = engine::Resources::LoadTemplate(content::kTextHintPath);
        ASSERT_NE(hint, nullptr);
        engine::Instantiate(*hint);
    }
    // Steps the runtime first, so the list includes whatever was spawned since the previous frame.
    const engine::DrawList& Frame() {
        Step();
        return runtime().GetSystem<engine::RenderSystem>().lastFrame();
    }
};

TEST_F(TextHintTemplate, TheSceneCopyHidesAndSpawnedHintsAreDrawnWhereAsked) {
    ASSERT_NE(TextHint::template_.Get(), nullptr);
    EXPECT_EQ(Frame().FindText(""), nullptr) << "the hidden template draws nothing";
    TextHint* hint = TextHint::SpawnFromTemplate("+12 xp", 2.0f, engine::Color(0.24f, 0.6f, 0.88f), 1.0f,
                                                 {2.0f, 1.0f, 0.0f});
    ASSERT_NE(hint, nullptr);
    const engine::DrawRecord* drawn = Frame().FindText("+12 xp");
    ASSERT_NE(drawn, nullptr) << "a spawned hint must show on screen";
    EXPECT_EQ(drawn->color, engine::Color(0.24f, 0.6f, 0.88f));
    // (2, 1) is 50 px a unit from the screen's centre at (500, 250).
    EXPECT_NEAR(drawn->screenRect.center().x, 600.0f, 1.0f);
    // Screen y grows upwards here: one unit above the centre is 250 + 50 = 300.
    EXPECT_NEAR(drawn->screenRect.center().y, 300.0f, 1.0f);
    EXPECT_NEAR(drawn->screenRect.height, 50.0f, 15.0f)
        << "a hint of the template's size stands about a unit tall";
}

TEST_F(TextHintTemplate, SpawnedHintsGoAwayOnTheirOwnAndTheTemplateStays) {
    engine::Ref<TextHint> first = TextHint::SpawnFromTemplate("+1", 2.0f, engine::Color::white(), 1.0f);
    // The first hint is 1.0 s old after this, and 1.6 s after the next advance, when the second is
    // only 0.6 s old. The last advance brings the second to 1.6 s.
    StepSeconds(1.0f, 0.02f);
    engine::Ref<TextHint> second = TextHint::SpawnFromTemplate("+2", 2.0f, engine::Color::white(), 1.0f);
    StepSeconds(0.6f, 0.02f);
    EXPECT_FALSE(first.IsAlive()) << "a hint lives 1.5 s";
    EXPECT_TRUE(second.IsAlive());
    StepSeconds(1.0f, 0.02f);
    EXPECT_FALSE(second.IsAlive());
    EXPECT_TRUE(TextHint::template_.IsAlive());
    EXPECT_NE(TextHint::SpawnFromTemplate("+3", 2.0f, engine::Color::white(), 1.0f), nullptr);
}

}  // namespace
