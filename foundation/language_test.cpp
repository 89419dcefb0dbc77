/*
 * Fills the text on its own object once with the device's language, the two current cultures and a
 * culture looked up by that language's name.
 */
#include "foundation/language_test.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/platform/culture.h"
#include "engine/platform/device.h"
#include "engine/ui/text.h"

namespace {

// The name of the first known culture whose English name is the language's; empty when none.
std::string CultureNamed(const std::string& language) {
    const auto& cultures = engine::CultureInfo::GetCultures();
    // The whole name must be equal, so "English (United States)" does not answer for "English".
    auto found = std::find_if(cultures.begin(), cultures.end(),
                              [&](const engine::CultureInfo& c) { return c.englishName == language; });
    return found == cultures.end() ? std::string() : found->name;
}

}  // namespace

void LanguageTest::Start() {
    auto* text = GetComponent<engine::Text>();
    if (!text) return;
    // Read once, so the language shown and the one looked up are the same.
    const std::string language = engine::Device::systemLanguage();
    // When no culture matches, the last line shows its label alone.
    text->SetText("Detected language... \r\nSystem Language: " + language +
                  "\r\nCurrent Culture: " + engine::CultureInfo::CurrentCulture().name +
                  "\r\nCurrentUICulture: " + engine::CultureInfo::CurrentUICulture().name +
                  "\r\nDetectedCultureByLanguage: " + CultureNamed(language));
}
