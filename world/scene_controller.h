#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/time/routine.h"

namespace engine {
class Slider;
}

namespace UI::MainMenu {

// Every scene holds one. Its first frame sets the frame-rate and tween limits and marks the
// scene alive; its loaders switch scenes by build index behind the loading screen (the
// slider's parent object), which shows the load's progress.
class SceneController : public engine::Component {
public:
    // The build index of every scene: what content registers each scene under and what the
    // named loaders load.
    enum BuildIndex : int {
        kMainMenuIndex = 0,
        kPlayIndex = 1,
        kPlayBattleRoyalIndex = 2,
        kTutorialIndex = 3,
        kPlayVCIndex = 4,
        kVirusEventIndex = 5,
    };

    // True from the first frame of a scene until a load begins or the application quits.
    static bool sceneIsAlive;

    float delay = 1.0f;
    engine::Ref<engine::Slider> slider;

    void MainMenu();
    void Play();
    void PlayBattleRoyal();
    void Tutorial();
    void PlayVC();
    void MainMenu(float delay);
    void Play(float delay);
    void PlayBattleRoyal(float delay);
    void Tutorial(float delay);
    void PlayVC(float delay);
    void LoadSceneDelayed(int id);
    void ReplayDelayed();

    // True from a loader's call until the new scene replaces this one.
    bool loading() const { return loading_.IsRunning(); }

    void Start() override;
    void OnApplicationQuit() override;
    const engine::MethodTable* Methods() const override;

private:
    // False when the load is refused (an unknown index, or a load already under way).
    // backToMenu marks the persistent Singleton once the load begins.
    bool BeginLoading(int id, float wait, bool backToMenu = false);
    engine::Routine SceneLoading(int id, float wait, bool backToMenu);

    engine::RoutineHandle loading_;
};

}  // namespace UI::MainMenu
