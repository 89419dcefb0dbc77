/*
 * Checks how POSIX locale names are mapped to entries of a culture table, and how the device's
 * language name is derived from the current locale. One test feeds names in directly, one swaps
 * the process locale through ScopedLocale, and the last walks the table itself for consistency.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/culture.h"
#include "engine/platform/device.h"

namespace {

TEST(Culture, ALocaleNameStandsForItsClosestKnownCulture) {
    // The encoding after the dot and the modifier after the at sign are dropped, and letter case
    // is ignored. An unlisted region falls back to its language, so de_LU gives "de", while an
    // unknown language gives the invariant culture's empty name.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ru_RU.UTF-8", "ru-RU"},
        {"de_AT@euro", "de-AT"},
        {"de_LU.UTF-8", "de"},
        {"en", "en"},
        {"pt_br", "pt-BR"},
        {"C", ""},
        {"POSIX", ""},
        {"", ""},
        {"C.UTF-8", ""},
        {"xx_YY", ""},
    };
    for (const auto& [locale, culture] : cases)
        EXPECT_EQ(engine::CultureInfo::FromLocaleName(locale).name, culture) << locale;
}

TEST(Culture, TheSystemLanguageIsTheEnglishNameOfTheMessagesLanguage) {
    {
        // The first name drives the interface language and the second the current culture. The
        // block ends this object's life before the next one is made, so the two overrides never
        // overlap.
        engine::ScopedLocale locale("ru_RU.UTF-8", "de_DE.UTF-8");
        EXPECT_EQ(engine::Device::systemLanguage(), "Russian");
        EXPECT_EQ(engine::CultureInfo::CurrentUICulture().englishName, "Russian (Russia)");
        EXPECT_EQ(engine::CultureInfo::CurrentCulture().name, "de-DE");
    }
    engine::ScopedLocale unknown("C");
    EXPECT_EQ(engine::Device::systemLanguage(), "Unknown");
    EXPECT_EQ(engine::CultureInfo::CurrentCulture().name, "");
}

TEST(Culture, EveryRegionFollowsItsLanguageAndNamesAreUnique) {
    const auto& cultures = engine::CultureInfo::GetCultures();
    ASSERT_FALSE(cultures.empty());
    EXPECT_EQ(cultures.front().name, "") << "the invariant culture comes first";
    for (size_t i = 0; i < cultures.size(); ++i) {
        const engine::CultureInfo& c = cultures[i];
        // Comparing with earlier entries only covers each pair once.
        for (size_t j = 0; j < i; ++j) EXPECT_NE(cultures[j].name, c.name);
        if (c.name.find('-') == std::string::npos) continue;
        // A search limited to position 0 is a prefix test: "Russian (Russia)" must start with
        // "Russian (".
        EXPECT_EQ(c.englishName.rfind(c.LanguageEnglishName() + " (", 0), 0u) << c.name;
    }
}

}  // namespace
