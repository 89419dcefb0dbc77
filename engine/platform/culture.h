#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A culture of the small table the game knows: its name ("ru-RU") and English name
// ("Russian (Russia)"). The invariant culture has an empty name.
struct CultureInfo {
    std::string name;
    std::string englishName;

    // The invariant culture first, then each language followed by its regions.
    static const std::vector<CultureInfo>& GetCultures();
    static const CultureInfo& InvariantCulture();
    // What a POSIX locale name ("ru_RU.UTF-8", "de_AT@euro", "C") stands for: its language
    // and region when the table has both, else its language, else the invariant culture.
    static const CultureInfo& FromLocaleName(std::string_view locale);
    // Of formats (LC_ALL, LC_NUMERIC, LANG) and of messages (LC_ALL, LC_MESSAGES, LANG).
    static const CultureInfo& CurrentCulture();
    static const CultureInfo& CurrentUICulture();

    // The English name of the culture's language ("Russian" for ru-RU); empty when invariant.
    std::string LanguageEnglishName() const;
};

// Locale names that stand in for the environment's while it lives (tests).
class ScopedLocale {
public:
    explicit ScopedLocale(std::string messages, std::string formats = {});
    ~ScopedLocale();
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
    bool hadOverride_;
    std::string previousMessages_;
    std::string previousFormats_;
};

}  // namespace engine
