/*
 * Exercises colour settings that put a colour on a sprite or image and hand it on to the settings
 * listed below them. The tests write through a setting and read back either through it or straight
 * from its target, which shows where the two can differ. Timed changes and start behaviour depend
 * on frames, so those tests step the headless runtime between the call and the check.
 */
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "foundation/color_setting.h"
#include "tests/support/headless.h"

namespace {

using engine::Color;
using namespace GraphicsWorks::ColorSettings;

// Compares by channel with a small tolerance, since blended colours are rarely exact floats.
void ExpectColor(Color actual, Color expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-4f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-4f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-4f) << what;
}

class ColorSettings : public testsupport::HeadlessTest {
protected:
    // The renderer is added first, so the setting has a target on its own object.
    SpriteColorSetting& SpriteSetting(const std::string& name, engine::Transform* parent = nullptr) {
        auto& object = Make(name, parent);
        object.AddComponent<engine::SpriteRenderer>();
        return object.AddComponent<SpriteColorSetting>();
    }
};

TEST_F(ColorSettings, AColourReachesEveryTargetDownTheTree) {
    auto& root = SpriteSetting("root");
    auto& left = SpriteSetting("left", &root.transform());
    auto& right = SpriteSetting("right", &root.transform());
    auto& grandchild = Make("grandchild", &left.transform());
    grandchild.AddComponent<engine::Image>();
    auto& image = grandchild.AddComponent<ImageColorSetting>();
    // The root lists only its direct children. The image can get the colour only through left,
    // which proves that the call goes down level by level.
    root.subSettings = {&left, &right};
    left.subSettings = {&image};

    Color red{0.9f, 0.1f, 0.1f, 1.0f};
    root.SetColor(red);
    ExpectColor(root.instance->color(), red, "root target");
    ExpectColor(left.instance->color(), red, "left target");
    ExpectColor(right.instance->color(), red, "right target");
    ExpectColor(grandchild.GetComponent<engine::Image>()->color(), red, "grandchild target");
}

TEST_F(ColorSettings, ReadsFromTheTargetOrTheStoredColour) {
    auto& setting = SpriteSetting("s");
    setting.SetColor(Color::red());
    // Changing the target behind the setting's back makes the two sources differ: blue on the
    // renderer, red in the setting.
    setting.instance->SetColor(Color::blue());
    ExpectColor(setting.Color(), Color::blue(), "read back from the target");
    setting.getFromTargetComponent = false;
    ExpectColor(setting.Color(), Color::red(), "the last colour applied");
}

TEST_F(ColorSettings, AlphaAndGreyScale) {
    auto& setting = SpriteSetting("s");
    setting.SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    setting.ApplyAlpha(0.5f);
    ExpectColor(setting.Color(), {0.2f, 0.4f, 0.6f, 0.5f}, "only alpha changes");
    // Grey replaces all four channels, so the alpha of 0.5 set above goes back to 1.
    setting.ApplyColorGrayScale(0.3f);
    ExpectColor(setting.Color(), {0.3f, 0.3f, 0.3f, 1.0f}, "grey");
}

TEST_F(ColorSettings, AnimatedChangeRestartedHalfWayContinuesFromThere) {
    auto& setting = SpriteSetting("s");
    setting.SetColor(Color::black());
    setting.ApplyColorAnimated(Color::white());
    StepSeconds(0.5f);
    Color halfway = setting.Color();
    EXPECT_NEAR(halfway.r, 0.5f, 0.03f) << "linear: half-way after half a second";
    // Green now runs from about 0.5 down to 0 over a fresh second. After 0.9 s roughly a tenth of
    // that is left, about 0.05, so it must be below half-way yet above zero; had the old clock
    // gone on, red would have been reached already.
    setting.ApplyColorAnimated(Color::red());
    Step();
    Color next = setting.Color();
    EXPECT_NEAR(next.r, halfway.r, 0.05f) << "no jump back to the start colour";
    EXPECT_NEAR(next.g, halfway.g, 0.05f);
    StepSeconds(0.9f);
    EXPECT_LT(setting.Color().g, halfway.g) << "still running: a full second again";
    EXPECT_GT(setting.Color().g, 0.0f);
    StepSeconds(0.2f);
    ExpectColor(setting.Color(), Color::red(), "arrived");
}

TEST_F(ColorSettings, ADestroyedChildIsSkipped) {
    auto& root = SpriteSetting("root");
    auto& child = SpriteSetting("child");
    root.subSettings = {&child};
    // The root's list keeps its entry for the child after the child is gone.
    engine::Destroy(&child.gameObject());
    Step();
    root.SetColor(Color::green());  // would touch freed memory under ASan
    ExpectColor(root.Color(), Color::green(), "the root still colours itself");
}

TEST_F(ColorSettings, RandomColourOnStartIsOpaque) {
    auto& setting = SpriteSetting("s");
    setting.randomOnStart = true;
    // Starting from alpha 0 means that an opaque result can only come from the random colour
    // applied on the first frame.
    setting.SetColor({0, 0, 0, 0});
    Step();
    EXPECT_FLOAT_EQ(setting.Color().a, 1.0f);
}

}  // namespace
