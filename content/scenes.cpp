#include "content/scenes.h"

#include "content/main_menu_scene.h"
#include "content/play_scene.h"
#include "content/text_hint_template.h"
#include "engine/core/scene.h"

namespace content {

void RegisterAll() {
    RegisterTextHint();
    RegisterMainMenu();
    RegisterPlay();
    engine::SceneManager::Register(2, "PlayBattleRoyal", [](engine::Scene&) {});
    engine::SceneManager::Register(3, "Tutorial", [](engine::Scene&) {});
    engine::SceneManager::Register(4, "PlayVC", [](engine::Scene&) {});
}

}  // namespace content
