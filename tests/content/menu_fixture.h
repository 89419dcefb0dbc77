/*
 * Gives menu tests a main menu that is already open, drawn to an offscreen display and backed by
 * scripted ads, with helpers to find objects and click them. SetUp prepares the display, the ads
 * and the content before it opens the menu, and a click goes through the real input system at the
 * place where the last frame drew the object.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/app_open_ad_manager.h"
#include "content/scenes.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/display.h"
#include "engine/render/render_system.h"
#include "tests/support/headless.h"
#include "tests/support/scripted_ads.h"
#include "world/scene_controller.h"

namespace menutest {

// The main menu drawn offscreen at 1280 × 720, on the scripted ad networks, clicked as a
// finger would.
class MenuTest : public testsupport::HeadlessTest {
protected:
    // App-open ads are switched off before the menu loads, so none can come up over it.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(engine::Display::OpenOffscreen(1280, 720, &error)) << error;
        ads_ = testsupport::ScriptedAds::Install();
        AppOpenAdManager::CanShowAppOpen = false;
        content::RegisterAll();
        OpenMenu();
    }
    // Both flags are static, so they are put back for the tests that follow.
    void TearDown() override {
        UI::MainMenu::SceneController::sceneIsAlive = false;
        AppOpenAdManager::CanShowAppOpen = true;
    }
    void OpenMenu() {
        UI::MainMenu::SceneController::sceneIsAlive = false;
        engine::SceneManager::LoadScene(UI::MainMenu::SceneController::kMainMenuIndex);
        StepSeconds(1.5f);  // the title and the button grow in
    }

    // Gives null when either the object or the child path isn't found, which leaves the caller to
    // decide whether that is a failure.
    static engine::GameObject* Object(const std::string& name, const std::string& child = {}) {
        engine::GameObject* object = engine::GameObject::Find(name);
        if (object && !child.empty()) {
            engine::Transform* found = object->transform().Find(child);
            object = found ? &found->gameObject() : nullptr;
        }
        return object;
    }
    // An object under a hidden parent counts as not shown, even if it is active itself.
    static bool Shown(const std::string& name, const std::string& child = {}) {
        engine::GameObject* object = Object(name, child);
        return object && object->activeInHierarchy();
    }
    // A click in the middle of what the object draws.
    void ClickOn(const std::string& name, const std::string& child = {}) {
        engine::GameObject* object = Object(name, child);
        ASSERT_NE(object, nullptr) << name << "/" << child;
        // Draws a fresh frame first, so the click position matches the current layout.
        Step();
        const auto* drawn =
            runtime().GetSystem<engine::RenderSystem>().lastFrame().FindFor(*object, engine::DrawKind::Image);
        ASSERT_NE(drawn, nullptr) << name << "/" << child << " is not drawn";
        const engine::Rect r = drawn->VisibleRect();
        // The centre of the visible rectangle: x 200 and width 100 give 250.
        const engine::Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
        auto& input = runtime().GetSystem<engine::InputSystem>();
        input.PointerDown(engine::kMousePointerId, at);
        Step();
        input.PointerUp(engine::kMousePointerId, at);
        Step();
    }

    std::shared_ptr<testsupport::ScriptedAds> ads_;
};

}  // namespace menutest
