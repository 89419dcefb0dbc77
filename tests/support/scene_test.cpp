/*
 * Loads a game scene on a display without a window, and clears the static flag that would
 * otherwise carry over into the next test.
 */
#include "tests/support/scene_test.h"

#include "content/scenes.h"
#include "engine/core/scene.h"
#include "engine/render/display.h"
#include "world/scene_controller.h"

namespace testsupport {

void SceneTest::StartScene(const std::string& name) {
    engine::Display::UseNull({1280, 720});
    content::RegisterAll();
    engine::SceneManager::LoadScene(name);
    Step(2);
}

void SceneTest::TearDown() {
    UI::MainMenu::SceneController::sceneIsAlive = false;
}

}  // namespace testsupport
