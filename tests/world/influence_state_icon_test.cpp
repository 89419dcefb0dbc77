/*
 * Checks the icon that stands for an effect: it takes the effect's picture, colours its sector by
 * good or bad, empties the sector as time runs out and removes its own object when the effect
 * ends. The fixture builds icon and effect on separate objects and the tests join them with
 * InitInfluence, so either side can be varied alone. After that the tests run frames, or call the
 * icon directly, and read the images back.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "microbe/influence.h"
#include "tests/support/headless.h"
#include "world/influence_state_icon.h"

namespace {

using Zorv::Mechanics::Influences::Influence;
using Zorv::Mechanics::Influences::InfluenceData;
using Zorv::Mechanics::Influences::InfluenceMode;

// An icon over an effect on a plain object, its picture and sector on children.
class InfluenceIcons : public testsupport::HeadlessTest {
protected:
    Zorv::UI::InfluenceStateIcon& MakeIcon() {
        engine::GameObject& root = Make("Icon");
        auto& icon = root.AddComponent<Zorv::UI::InfluenceStateIcon>();
        icon.icon = &Make("Picture", &root.transform()).AddComponent<engine::Image>();
        auto& sector = Make("Sector", &root.transform()).AddComponent<engine::Image>();
        sector.SetType(engine::ImageType::Filled);
        icon.sectorCompleted = &sector;
        return icon;
    }
    Influence& MakeInfluence(bool good, float duration) {
        auto data = std::make_shared<InfluenceData>();
        data->isGood = good;
        data->icon = engine::Sprites::Get("blob");
        data->time = duration;
        data->mode = InfluenceMode::Permanent;
        auto& influence = Make("Affected").AddComponent<Influence>();
        influence.SetData(data);
        return influence;
    }
};

TEST_F(InfluenceIcons, AGoodEffectShowsAGreenSectorThatEmptiesAndGoesWithIt) {
    Influence& boost = MakeInfluence(true, 2.0f);
    Zorv::UI::InfluenceStateIcon& icon = MakeIcon();
    icon.InitInfluence(&boost);
    EXPECT_EQ(icon.icon->sprite(), boost.Data()->icon) << "the effect's own picture";
    EXPECT_EQ(icon.sectorCompleted->color(), (engine::Color{0.47f, 0.76f, 0.15f, 1.0f}));
    // A Ref reads null once its object is destroyed, so the icon can still be asked about at the
    // end, when the plain reference is no longer usable.
    engine::Ref<engine::GameObject> object = &icon.gameObject();
    Step();
    EXPECT_NEAR(icon.sectorCompleted->fillAmount(), 1.0f, 0.03f) << "full at the start";
    StepSeconds(1.0f);
    // The icon reads the time left before the effect's routine counts this frame.
    EXPECT_NEAR(icon.sectorCompleted->fillAmount(), (boost.time + testsupport::kFrame) / 2.0f, 1e-4f)
        << "time left over duration";
    // About 1 s of 2 s is gone, so half is left. This pins the pace, which the comparison with the
    // effect's own time would not notice.
    EXPECT_NEAR(icon.sectorCompleted->fillAmount(), 0.5f, 0.05f);
    StepSeconds(1.2f);
    Step(2);
    EXPECT_EQ(object.Get(), nullptr) << "the icon is gone with its effect";
}

TEST_F(InfluenceIcons, ABadEffectIsRed) {
    Zorv::UI::InfluenceStateIcon& icon = MakeIcon();
    icon.InitInfluence(&MakeInfluence(false, 2.0f));
    EXPECT_EQ(icon.sectorCompleted->color(), (engine::Color{0.66f, 0.15f, 0.15f, 1.0f}));
}

TEST_F(InfluenceIcons, AnEffectWithoutDurationFillsNothing) {
    Zorv::UI::InfluenceStateIcon& icon = MakeIcon();
    Influence& instant = MakeInfluence(true, 0.0f);
    // The duration is 0, so time left over duration would be 1 / 0. Update is called directly,
    // before a frame can change the time set here.
    instant.time = 1.0f;
    icon.InitInfluence(&instant);
    icon.Update();
    EXPECT_FLOAT_EQ(icon.sectorCompleted->fillAmount(), 0.0f);
}

TEST_F(InfluenceIcons, AnIconDestroysItselfOnce) {
    Zorv::UI::InfluenceStateIcon& icon = MakeIcon();
    engine::Ref<engine::GameObject> object = &icon.gameObject();
    icon.DestroySelf();
    EXPECT_TRUE(icon.destroyed);
    // The object stays until the next Step, so a second call can still reach the icon and has to
    // be harmless.
    icon.DestroySelf();
    Step();
    EXPECT_EQ(object.Get(), nullptr);
}

}  // namespace
