#include "content/scenes.h"

#include "content/text_hint_template.h"
#include "engine/core/scene.h"

namespace content {

void RegisterAll() {
    engine::SceneManager::Register(0, "MainMenu", [](engine::Scene&) {});
    engine::SceneManager::Register(1, "Play", [](engine::Scene&) {});
    engine::SceneManager::Register(2, "PlayBattleRoyal", [](engine::Scene&) {});
    engine::SceneManager::Register(3, "Tutorial", [](engine::Scene&) {});
    engine::SceneManager::Register(4, "PlayVC", [](engine::Scene&) {});
    RegisterTextHint();
}

}  // namespace content
