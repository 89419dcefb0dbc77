#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace content {

// The numbers of the main menu, assets/menu.json: the title and the button grow in turn.
struct MenuSpec {
    float appearDelay = 0.0f;  // seconds before the first grows
    float appearSpace = 0.2f;  // between one and the next
    float appearDuration = 0.5f;
};

// Reads assets/menu.json, or the same from a file's text; each problem is one line of errors.
MenuSpec LoadMenu(std::vector<std::string>& errors);
MenuSpec ReadMenu(std::string_view text, std::vector<std::string>& errors);

}  // namespace content
