#pragma once

#include <vector>

namespace engine {
class GameObject;
}

namespace content {

// The main menu's tabs: Play, showing the given objects, and Shop, showing the shop screen,
// with a bar of tab buttons at the bottom. Opening the shop asks for an interstitial; its back
// key and back button return to Play. The menu opens on the shop when openShop is set.
void BuildMenuTabs(const std::vector<engine::GameObject*>& playPage, bool openShop = false);

}  // namespace content
