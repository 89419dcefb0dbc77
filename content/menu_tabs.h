#pragma once

#include <vector>

namespace engine {
class GameObject;
}
namespace UI::MainMenu {
class SceneController;
}

namespace content {

// The main menu's tabs: Play, showing the given objects, Shop, showing the shop screen, the
// reward pass (its button marked while a claim waits on a ready video), the prize scroller,
// the challenges and the virus event, with a bar of tab buttons at the bottom. Opening the
// shop asks for an interstitial; its back key and back button return to Play; its buys are
// reported with the day's report. The menu opens on the shop when openShop is set.
void BuildMenuTabs(UI::MainMenu::SceneController& flow, const std::vector<engine::GameObject*>& playPage,
                   bool openShop = false);

}  // namespace content
