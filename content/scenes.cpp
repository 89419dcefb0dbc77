/*
 * Fills the engine's registries with what the game loads by name, path or index: phrase tables,
 * data assets, templates and scenes. RegisterAll runs the registration of one area after another
 * and gathers the problems they report into one list.
 */
#include "content/scenes.h"

#include "content/booster_assets.h"
#include "content/challenge_screen.h"
#include "content/localization_setup.h"
#include "content/main_menu_scene.h"
#include "content/play_battle_royal_scene.h"
#include "content/play_scene.h"
#include "content/play_vc_scene.h"
#include "content/reward_assets.h"
#include "content/reward_screens.h"
#include "content/scene_flow.h"
#include "content/shop_screen.h"
#include "content/text_hint_template.h"
#include "content/virus_event_scene.h"
#include "engine/core/scene.h"
#include "world/scene_controller.h"

namespace content {

namespace {

// A mode whose scene holds its flow and its camera so far.
void RegisterModeScene(int buildIndex, const char* name) {
    // The scene's objects are created inside this function, which the manager runs for the scene,
    // and not while registering.
    engine::SceneManager::Register(buildIndex, name, [](engine::Scene&) {
        BuildSceneController();
        BuildLocalization();
        BuildMainCamera({0.05f, 0.1f, 0.16f, 1.0f});
    });
}

}  // namespace

std::vector<std::string> RegisterAll() {
    using UI::MainMenu::SceneController;
    RegisterPhraseTables();
    RegisterTextHint();
    // The match's files are read once: the modes, the shop and the challenges share them.
    std::vector<std::string> problems;
    // Comes before the registrations that take play. Problems do not stop the sequence, so one
    // start can report faults from several files.
    const PlayContent play = LoadPlayContent(problems);
    // The loop keeps the returned vector alive until it ends, so its strings can be moved out.
    for (std::string& problem : RegisterChallenges(play.items)) problems.push_back(std::move(problem));
    for (std::string& problem : RegisterVirusEventScene()) problems.push_back(std::move(problem));
    for (std::string& problem : RegisterMainMenu()) problems.push_back(std::move(problem));
    RegisterPlay(play);
    for (std::string& problem : RegisterShop(play)) problems.push_back(std::move(problem));
    for (std::string& problem : RegisterBoosters()) problems.push_back(std::move(problem));
    // Loaded apart from registering, because the rewards and their screens share one spec.
    const RewardsSpec rewards = LoadRewards(problems);
    RegisterRewards(rewards);
    RegisterRewardScreens(rewards);
    for (std::string& problem : RegisterPlayBattleRoyal(play)) problems.push_back(std::move(problem));
    RegisterModeScene(SceneController::kTutorialIndex, "Tutorial");
    for (std::string& problem : RegisterPlayVC(play)) problems.push_back(std::move(problem));
    return problems;
}

}  // namespace content
