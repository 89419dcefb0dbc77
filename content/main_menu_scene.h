#pragma once

#include <string>
#include <vector>

namespace content {

// The main menu opened on its shop tab.
inline constexpr int kShopSceneIndex = 6;

// Registers the main menu (build index 0) from assets/menu.json: the title and a "Play"
// button into the match, growing in one after the other, the language chooser and a button
// that shows a rewarded video; the persistent Singleton, the ads client and the app-open ads;
// the Play and Shop tabs. The same menu opened on the shop is the scene "Shop".
// Returns the problems found in the data.
std::vector<std::string> RegisterMainMenu();

}  // namespace content
