#pragma once

namespace content {

// Registers the main menu (build index 0): the title, a "Play" button into the match, the
// language chooser and a button that shows a rewarded video; the persistent Singleton, the
// ads client and the app-open ads.
void RegisterMainMenu();

}  // namespace content
