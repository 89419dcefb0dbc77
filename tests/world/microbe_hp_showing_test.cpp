/*
 * Checks the HP bars that one component on the player shows for other microbes. Attach copies the
 * bar template onto the canvas, fills it from the microbe's health and subscribes to its events;
 * damage then updates the bar, and UnAttach or the microbe's end removes the bar and the
 * subscriptions. Either side may go first, so several tests compare listener counts before and
 * after. The rest check placement: in world units against the physics body, and in drawn pixels
 * while the camera moves.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "foundation/progress_bar.h"
#include "microbe/following_target.h"
#include "tests/microbe/microbe_fixture.h"
#include "world/microbe_hp_showing.h"

namespace {

using Zorv::Microbes::Microbe;

// The player's HP bars on a world-space canvas; the bar template is 1.6 × 0.2 units.
class HPBars : public microbetest::MicrobeTest {
protected:
    void SetUp() override {
        player = &MakeMicrobe("Player");
        canvas = &Make("World HUD").AddComponent<engine::Canvas>();
        canvas->SetRenderMode(engine::CanvasRenderMode::WorldSpace);
        // The canvas gets a depth of its own, so a bar that keeps the canvas's depth can be told
        // from one that takes the microbe's.
        canvas->transform().SetPosition({0.0f, 0.0f, -1.0f});
        showing = &player->gameObject().AddComponent<UI::MicrobeHPShowing>();
        showing->original = engine::Template("HP Bar", [](engine::GameObject& root) {
            engine::RectTransform::Of(root).SetSizeDelta({1.6f, 0.2f});
            auto& fill = root.AddComponent<engine::Image>();
            fill.SetType(engine::ImageType::Filled);
            root.AddComponent<ProgressBar>().bar = &fill;
            // A copy starts out inactive like its template, so Attach has to switch it on.
            root.SetActive(false);  // the template as it waits in the HUD
        });
        showing->originalParent = &canvas->transform();
    }
    // Reads the list afresh, so the index means the bar's place now: after a removal, 0 is the bar
    // that used to be second. at() throws when there is no such bar.
    engine::GameObject& BarObject(size_t i = 0) { return showing->hPBars.at(i)->progressBar()->gameObject(); }

    Microbe* player = nullptr;
    engine::Canvas* canvas = nullptr;
    UI::MicrobeHPShowing* showing = nullptr;
};

TEST_F(HPBars, ABarShowsTheMicrobesHPAndEachHitLeavesWhatIsLeft) {
    Microbe& enemy = MakeMicrobe("Enemy", {.hp = 100.0f});
    Step();
    // Health drops before the bar exists, so Attach has to read the current 40 and the maximum of
    // 100 itself; no damage event will bring them.
    Health(enemy).SetHealth(40.0f);
    showing->Attach(&enemy);
    ASSERT_EQ(showing->hPBars.size(), 1u);
    ProgressBar& bar = *showing->hPBars[0]->progressBar();
    EXPECT_TRUE(bar.gameObject().activeSelf()) << "the copy is switched on";
    EXPECT_EQ(bar.transform().parent(), &canvas->transform()) << "beside the template";
    EXPECT_FLOAT_EQ(bar.maxValue, 100.0f);
    EXPECT_FLOAT_EQ(bar.Value(), 40.0f);
    Health(enemy).Damage(15.0f);
    EXPECT_FLOAT_EQ(bar.Value(), 25.0f) << "40 of 100 hit for 15";
    EXPECT_FLOAT_EQ(bar.maxValue, 100.0f);
}

TEST_F(HPBars, AMicrobeAttachedTwiceHasTwoBarsAndOneUnAttachRemovesTheFirst) {
    Microbe& enemy = MakeMicrobe("Enemy");
    Step();
    showing->Attach(&enemy);
    showing->Attach(&enemy);
    ASSERT_EQ(showing->hPBars.size(), 2u);
    // The first bar is about to be destroyed and needs a Ref. The second must survive, so its
    // address is enough to recognise it at index 0 later.
    engine::Ref<engine::GameObject> first = &BarObject(0);
    engine::GameObject* second = &BarObject(1);
    showing->UnAttach(&enemy);
    Step();
    ASSERT_EQ(showing->hPBars.size(), 1u);
    EXPECT_EQ(&BarObject(0), second);
    EXPECT_EQ(first.Get(), nullptr) << "the first bar's object is gone";
    // One bar is left for two calls: the first empties the list and the second finds nothing to
    // remove.
    showing->UnAttach(&enemy);
    showing->UnAttach(&enemy);
    EXPECT_TRUE(showing->hPBars.empty()) << "an UnAttach without a bar does nothing";
}

TEST_F(HPBars, DeathDestructionOrDisablingRemovesTheBar) {
    const std::vector<std::pair<std::string, std::function<void(Microbe&)>>> endings = {
        {"death", [this](Microbe& m) { Health(m).Damage(1000.0f); }},
        {"destruction", [](Microbe& m) { engine::Destroy(&m.gameObject()); }},
        {"disabling", [](Microbe& m) { m.gameObject().SetActive(false); }},
    };
    // A new microbe for each ending keeps them independent. The list must be empty again after
    // each round, since BarObject() reads index 0.
    for (const auto& [how, end] : endings) {
        Microbe& enemy = MakeMicrobe("Enemy " + how);
        Step();
        showing->Attach(&enemy);
        engine::Ref<engine::GameObject> bar = &BarObject();
        // Counted after Attach, so the bar's own listener is included and exactly one fewer is
        // expected afterwards.
        const size_t listeners = enemy.OnDeathEvent.GetListenerCount();
        end(enemy);
        Step();
        EXPECT_TRUE(showing->hPBars.empty()) << how;
        EXPECT_EQ(bar.Get(), nullptr) << how << ": the bar's object is destroyed";
        // A destroyed microbe has no event left to read, so the count is compared only for the
        // endings that keep the object.
        if (how != "destruction") {
            EXPECT_EQ(enemy.OnDeathEvent.GetListenerCount(), listeners - 1)
                << how << ": no longer listened to";
        }
    }
}

TEST_F(HPBars, ABarGoneFirstIsNeverWrittenAgainAndStopsListening) {
    Microbe& enemy = MakeMicrobe("Enemy");
    Step();
    // Counted before Attach this time, so the same number must come back once the bar is dropped.
    const size_t listeners = Health(enemy).OnDamaged.GetListenerCount();
    showing->Attach(&enemy);
    EXPECT_EQ(Health(enemy).OnDamaged.GetListenerCount(), listeners + 1);
    // Only the bar's object is destroyed; the microbe lives on and its damage event can still fire
    // into whatever is subscribed.
    engine::Destroy(&BarObject());
    Step();
    Health(enemy).Damage(10.0f);  // the bar is gone: under the sanitizer a write into it would show
    showing->UnAttach(&enemy);
    EXPECT_EQ(Health(enemy).OnDamaged.GetListenerCount(), listeners)
        << "unsubscribed from the live microbe though its bar went first";
}

TEST_F(HPBars, TheBarFloatsTwoUnitsAboveTheMicrobeKeepingItsOwnDepth) {
    Microbe& enemy = MakeMicrobe("Enemy", {.physics = true, .position = {3.0f, -1.0f}});
    Step();
    showing->Attach(&enemy);
    engine::Transform& bar = BarObject().transform();
    const float depth = bar.position().z;
    EXPECT_FLOAT_EQ(depth, -1.0f) << "the canvas's depth";
    auto* body = enemy.GetComponent<engine::Rigidbody2D>();
    for (int i = 0; i < 20; ++i) {
        // The velocity is set again before each step to keep the motion steady. A step moves the
        // body 0.08 units across and 0.04 up, far more than the tolerance of 1e-4, so a bar placed
        // from the wrong moment would fail.
        body->SetVelocity({4.0f, 2.0f});
        const engine::Vector3 centre = enemy.transform().position();
        Step(1, 0.02f);  // one physics step: the bar is placed before the body moves
        EXPECT_NEAR(bar.position().x, centre.x, 1e-4f) << "step " << i;
        EXPECT_NEAR(bar.position().y, centre.y + 2.0f, 1e-4f) << "step " << i;
        EXPECT_FLOAT_EQ(bar.position().z, depth);
    }
    // Twenty steps of 0.08 take x from 3 to about 4.6. Without this check a body that never moved
    // would pass the loop.
    EXPECT_GT(enemy.transform().position().x, 4.0f) << "the microbe did move";
}

TEST_F(HPBars, ABarOnAMovingMicrobeStaysOverItWhileTheCameraFollows) {
    engine::Display::UseNull({1280, 720});
    engine::GameObject& eye = Make("Main Camera");
    eye.tag = engine::Camera::kMainCameraTag;
    auto& camera = eye.AddComponent<engine::Camera>();
    // Half the view is 8 units high, so the 720 pixels of the display cover 16 units, or 45 pixels
    // a unit.
    camera.SetOrthographicSize(8.0f);
    eye.transform().SetPosition({0.0f, 0.0f, -10.0f});
    Microbe& enemy = MakeMicrobe("Enemy", {.physics = true});
    auto& follow = eye.AddComponent<FollowingTarget>();
    follow.target = &enemy.transform();
    follow.offset = {0.0f, 0.0f, -10.0f};
    follow.speed = 3.0f;
    Step();
    showing->Attach(&enemy);
    auto* body = enemy.GetComponent<engine::Rigidbody2D>();
    auto& render = runtime().GetSystem<engine::RenderSystem>();
    const float pixelsPerUnit = 720.0f / 16.0f;
    // This compares what was drawn, not the transforms, so a bar placed from one camera position
    // and drawn from another would show. The bar is expected 2 × 45 = 90 pixels above the microbe,
    // and the tolerance of 0.2 units is 9 pixels.
    for (int i = 0; i < 60; ++i) {
        body->SetVelocity({6.0f, 0.0f});
        Step();
        const engine::DrawRecord* drawn = render.lastFrame().FindFor(BarObject(), engine::DrawKind::Image);
        ASSERT_NE(drawn, nullptr) << "frame " << i;
        const engine::Vector3 over = camera.WorldToScreenPoint(enemy.transform().position());
        EXPECT_NEAR(drawn->screenRect.center().x, over.x, 0.2f * pixelsPerUnit) << "frame " << i;
        EXPECT_NEAR(drawn->screenRect.center().y, over.y + 2.0f * pixelsPerUnit, 0.2f * pixelsPerUnit)
            << "frame " << i;
    }
    EXPECT_GT(eye.transform().position().x, 2.0f) << "the camera did follow";
}

TEST_F(HPBars, AMicrobeWithoutHealthOrATemplateWithoutABarGetsNone) {
    // Made with Make instead of MakeMicrobe, so the object has the Microbe component but no health
    // for a bar to show.
    Microbe& bodiless = Make("Bodiless").AddComponent<Microbe>();
    showing->Attach(&bodiless);
    showing->Attach(nullptr);
    EXPECT_TRUE(showing->hPBars.empty());
    // The microbe attached next is a complete one, so only the template, which has no ProgressBar,
    // can be why no bar is listed.
    showing->original = engine::Template("Empty", [](engine::GameObject&) {});
    showing->Attach(&MakeMicrobe("Enemy"));
    EXPECT_TRUE(showing->hPBars.empty());
}

TEST_F(HPBars, ADestroyedDisplayTakesItsBarsAlong) {
    Microbe& enemy = MakeMicrobe("Enemy");
    Step();
    const size_t listeners = Health(enemy).OnDamaged.GetListenerCount();
    showing->Attach(&enemy);
    engine::Ref<engine::GameObject> bar = &BarObject();
    // Only the component is destroyed; player and microbe remain. It has to clean up both ends
    // itself: the bar under the canvas, and its listener on a microbe that lives on.
    engine::Destroy(showing);
    Step();
    EXPECT_EQ(bar.Get(), nullptr);
    EXPECT_EQ(Health(enemy).OnDamaged.GetListenerCount(), listeners);
}

}  // namespace
