/*
 * Opens the registered scenes one after another and checks what they have in common: a scene
 * controller that marks the scene alive and a loading screen that starts hidden. A second test
 * follows the Singleton from the menu into another scene. Both go through the fixture's Open,
 * which clears the static alive flag before it loads.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/scenes.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/render/display.h"
#include "engine/ui/slider.h"
#include "foundation/singleton.h"
#include "tests/support/headless.h"
#include "world/scene_controller.h"

namespace {

using UI::MainMenu::SceneController;

class Scenes : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        engine::Display::UseNull({1280, 720});
        content::RegisterAll();
    }
    // The flag is static, so a value left behind would reach the next test in the same process.
    void TearDown() override { SceneController::sceneIsAlive = false; }

    // Loads the scene and runs its first frames; false when it did not become the active one.
    bool Open(int buildIndex) {
        // Cleared before the load, so that a true value afterwards was set by the scene just
        // opened and not by the one before.
        SceneController::sceneIsAlive = false;
        engine::SceneManager::LoadScene(buildIndex);
        Step(2);
        return engine::SceneManager::GetActiveScene().buildIndex() == buildIndex;
    }
};

TEST_F(Scenes, EveryRegisteredSceneHoldsASceneControllerThatMarksItAlive) {
    const int count = engine::SceneManager::sceneCountInBuildSettings();
    ASSERT_GE(count, 5) << "the menu and the four modes have fixed build indices";
    for (int index = 0; index < count; ++index) {
        // Modes are loaded by number, so a gap in the indices would leave a load without a scene.
        ASSERT_TRUE(engine::SceneManager::HasScene(index)) << "build indices run without gaps: " << index;
        ASSERT_TRUE(Open(index)) << "scene " << index;
        const std::string name = engine::SceneManager::GetActiveScene().name();
        auto* controller = engine::FindObjectOfType<SceneController>();
        ASSERT_NE(controller, nullptr) << name << " holds no SceneController";
        EXPECT_TRUE(SceneController::sceneIsAlive) << name << "'s controller had its first frame";
        engine::Slider* bar = controller->slider.Get();
        ASSERT_NE(bar, nullptr) << name << "'s controller has no loading screen";
        ASSERT_NE(bar->transform().parent(), nullptr) << name;
        // Looks at the parent's own switch: the bar's parent is the loading screen, and it has to
        // be off itself, whatever the state of the objects above it.
        EXPECT_FALSE(bar->transform().parent()->gameObject().activeSelf())
            << name << "'s loading screen waits for a load";
    }
}

TEST_F(Scenes, TheMainMenuHoldsThePersistentSingleton) {
    ASSERT_TRUE(Open(0));
    ASSERT_TRUE(Singleton::Instance) << "the menu makes the Singleton that the ad manager reads";
    EXPECT_FALSE(Singleton::Instance->BackToMenu);
    // Keeps a reference from the menu; the comparison after the second load then shows the same
    // object and not a new one made by the next scene.
    engine::Ref<Singleton> first = Singleton::Instance;
    ASSERT_TRUE(Open(1));
    EXPECT_EQ(Singleton::Instance, first) << "it outlives the menu";
}

}  // namespace
