/*
 * Switches scenes by build index, one load at a time. The loaders end in BeginLoading, which
 * refuses an unknown index or a second load and otherwise starts SceneLoading. That coroutine
 * waits, clears sceneIsAlive, turns on the slider's parent and copies the load's progress to the
 * slider frame by frame. The overloads that take a wait call their namesake later by name, so they
 * depend on the table in Methods.
 */
#include "world/scene_controller.h"

#include "engine/core/log.h"
#include "engine/core/method_table.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/slider.h"
#include "foundation/singleton.h"

namespace UI::MainMenu {

// Static, so the value outlives the controller that set it: it stays false across a load until the
// next controller's Start.
bool SceneController::sceneIsAlive = false;

void SceneController::Start() {
    engine::Application::SetTargetFrameRate(45);
    engine::Tweens::SetTweensCapacity(3125, 50);
    sceneIsAlive = true;
    engine::Log::Info("Scene is alive!");
}

void SceneController::OnApplicationQuit() {
    sceneIsAlive = false;
}

void SceneController::MainMenu() {
    BeginLoading(kMainMenuIndex, 0.0f, true);
}

void SceneController::Play() {
    BeginLoading(kPlayIndex, 0.0f);
}
void SceneController::PlayBattleRoyal() {
    BeginLoading(kPlayBattleRoyalIndex, 0.0f);
}
void SceneController::Tutorial() {
    BeginLoading(kTutorialIndex, 0.0f);
}
void SceneController::PlayVC() {
    BeginLoading(kPlayVCIndex, 0.0f);
}

void SceneController::MainMenu(float wait) {
    // The wait passes before BeginLoading is called, so loading() stays false meanwhile. If
    // another loader starts a load in that time, this one is refused when its turn comes.
    Invoke("MainMenu", wait);
}
void SceneController::Play(float wait) {
    Invoke("Play", wait);
}
void SceneController::PlayBattleRoyal(float wait) {
    Invoke("PlayBattleRoyal", wait);
}
void SceneController::Tutorial(float wait) {
    Invoke("Tutorial", wait);
}
void SceneController::PlayVC(float wait) {
    Invoke("PlayVC", wait);
}

void SceneController::LoadSceneDelayed(int id) {
    // Here the delay runs inside the coroutine, so loading() is true from this call on and other
    // loads are refused during the wait.
    BeginLoading(id, delay);
}

void SceneController::ReplayDelayed() {
    BeginLoading(engine::SceneManager::GetActiveScene().buildIndex(), delay);
}

// One load at a time: a second call while one runs would start a second asynchronous
// load behind the first and swap scenes twice.
bool SceneController::BeginLoading(int id, float wait, bool backToMenu) {
    if (!engine::SceneManager::HasScene(id)) {
        engine::Log::ErrorFormat("Scene {0} can't be loaded: no scene has that build index.", id);
        return false;
    }
    if (loading()) {
        engine::Log::WarningFormat("Scene {0} is not loaded: another scene is loading already.", id);
        return false;
    }
    loading_ = StartCoroutine(SceneLoading(id, wait, backToMenu), "SceneLoading");
    return true;
}

engine::Routine SceneController::SceneLoading(int id, float wait, bool backToMenu) {
    co_await engine::WaitForSeconds(wait);
    // Only now is the load sure to happen: a controller switched off meanwhile loads nothing.
    if (backToMenu && Singleton::Instance) Singleton::Instance->BackToMenu = true;
    // Cleared after the wait and not in BeginLoading, so the scene still counts as alive while the
    // delay runs.
    sceneIsAlive = false;
    engine::Log::Info("Scene is dead!");
    if (engine::Slider* bar = slider.Get()) {
        if (engine::Transform* screen = bar->transform().parent()) screen->gameObject().SetActive(true);
    }
    auto operation = engine::SceneManager::LoadSceneAsync(id);
    if (!operation) co_return;
    while (!operation->isDone()) {
        // The slider is fetched anew on each pass, because it can be gone by the time the
        // coroutine resumes.
        if (engine::Slider* bar = slider.Get()) bar->SetValue(operation->progress());
        co_await engine::NextFrame{};
    }
}

const engine::MethodTable* SceneController::Methods() const {
    using C = SceneController;
    // Built once, on the first call, and shared by every controller. The casts pick the overload
    // without arguments where a name has two; the names must match the strings given to Invoke.
    static const auto table = engine::MethodTable::Of<C>({
        {"MainMenu", static_cast<void (C::*)()>(&C::MainMenu)},
        {"Play", static_cast<void (C::*)()>(&C::Play)},
        {"PlayBattleRoyal", static_cast<void (C::*)()>(&C::PlayBattleRoyal)},
        {"Tutorial", static_cast<void (C::*)()>(&C::Tutorial)},
        {"PlayVC", static_cast<void (C::*)()>(&C::PlayVC)},
        {"ReplayDelayed", &C::ReplayDelayed},
    });
    return &table;
}

}  // namespace UI::MainMenu
