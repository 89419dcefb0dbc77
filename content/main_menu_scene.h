#pragma once

namespace content {

// Registers the main menu (build index 0): the title and a "Play" button into the match.
void RegisterMainMenu();

}  // namespace content
