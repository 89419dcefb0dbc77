/*
 * Maps POSIX locale names onto entries of one fixed table, built on first use. The current-culture
 * calls take a name from the override while a ScopedLocale lives, otherwise from the environment,
 * and hand it to FromLocaleName, which splits it and searches the table. Nothing is cached between
 * calls, so a changed variable or override shows at the next one. Returned references point into
 * the table, so callers may keep them while the program runs.
 */
#include "engine/platform/culture.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace engine {

namespace {

// The flag is separate from the strings because an empty name is a valid override: it selects the
// invariant culture and does not fall through to the environment.
struct LocaleOverride {
    bool active = false;
    std::string messages;
    std::string formats;
};

// One state for the whole process, with no locking: scopes and lookups on different threads would
// race.
LocaleOverride& Override() {
    static LocaleOverride current;
    return current;
}

// The first of the environment variables that is set and not empty.
std::string FromEnvironment(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset, so LC_ALL="" lets the next name in the list decide.
        if (value && *value) return value;
    }
    return {};
}

// The match is exact and case-sensitive, so callers bring the name to the table's spelling first.
// An empty name finds the invariant entry.
const CultureInfo* Find(std::string_view name) {
    const auto& all = CultureInfo::GetCultures();
    auto it = std::find_if(all.begin(), all.end(), [&](const CultureInfo& c) { return c.name == name; });
    return it == all.end() ? nullptr : &*it;
}

}  // namespace

const std::vector<CultureInfo>& CultureInfo::GetCultures() {
    // The entry with the empty name must stay first, since InvariantCulture takes the front. A
    // region's language needs an entry of its own too: the fallback and LanguageEnglishName both
    // look it up.
    static const std::vector<CultureInfo> cultures = {
        {"", "Invariant Language (Invariant Country)"},
        {"be", "Belarusian"},
        {"be-BY", "Belarusian (Belarus)"},
        {"cs", "Czech"},
        {"cs-CZ", "Czech (Czechia)"},
        {"de", "German"},
        {"de-AT", "German (Austria)"},
        {"de-CH", "German (Switzerland)"},
        {"de-DE", "German (Germany)"},
        {"en", "English"},
        {"en-AU", "English (Australia)"},
        {"en-CA", "English (Canada)"},
        {"en-GB", "English (United Kingdom)"},
        {"en-US", "English (United States)"},
        {"es", "Spanish"},
        {"es-ES", "Spanish (Spain)"},
        {"es-MX", "Spanish (Mexico)"},
        {"fr", "French"},
        {"fr-CA", "French (Canada)"},
        {"fr-FR", "French (France)"},
        {"it", "Italian"},
        {"it-IT", "Italian (Italy)"},
        {"ja", "Japanese"},
        {"ja-JP", "Japanese (Japan)"},
        {"kk", "Kazakh"},
        {"kk-KZ", "Kazakh (Kazakhstan)"},
        {"ko", "Korean"},
        {"ko-KR", "Korean (Korea)"},
        {"nl", "Dutch"},
        {"nl-NL", "Dutch (Netherlands)"},
        {"pl", "Polish"},
        {"pl-PL", "Polish (Poland)"},
        {"pt", "Portuguese"},
        {"pt-BR", "Portuguese (Brazil)"},
        {"pt-PT", "Portuguese (Portugal)"},
        {"ru", "Russian"},
        {"ru-RU", "Russian (Russia)"},
        {"sv", "Swedish"},
        {"sv-SE", "Swedish (Sweden)"},
        {"tr", "Turkish"},
        {"tr-TR", "Turkish (Turkey)"},
        {"uk", "Ukrainian"},
        {"uk-UA", "Ukrainian (Ukraine)"},
        {"zh", "Chinese"},
        {"zh-CN", "Chinese (China)"},
        {"zh-TW", "Chinese (Taiwan)"},
    };
    return cultures;
}

const CultureInfo& CultureInfo::InvariantCulture() {
    return GetCultures().front();
}

const CultureInfo& CultureInfo::FromLocaleName(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    locale = locale.substr(0, locale.find_first_of(".@"));
    // Without a separator split is npos and the whole name is the language. "ru_RU.UTF-8" has
    // already been cut to "ru_RU", which gives "ru" and "RU".
    const size_t split = locale.find_first_of("_-");
    const std::string_view language = locale.substr(0, split);
    const std::string_view region =
        split == std::string_view::npos ? std::string_view{} : locale.substr(split + 1);
    if (language.empty() || language == "C" || language == "POSIX") return InvariantCulture();
    std::string lower(language);
    // Upper and lower case are forced to the table's form, so "RU_ru" still finds "ru-RU". The
    // unsigned char parameter matters because tolower is undefined for negative values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (!region.empty()) {
        std::string upper(region);
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        if (const CultureInfo* specific = Find(lower + "-" + upper)) return *specific;
    }
    // Reached without a region or with one the table lacks: "de_LU" finds no "de-LU" and ends at
    // "de".
    if (const CultureInfo* neutral = Find(lower)) return *neutral;
    return InvariantCulture();
}

const CultureInfo& CultureInfo::CurrentCulture() {
    const LocaleOverride& o = Override();
    // The conditional yields a temporary string, which lives until FromLocaleName returns. That is
    // enough, as the result refers to the table and not to the name.
    return FromLocaleName(o.active ? o.formats : FromEnvironment({"LC_ALL", "LC_NUMERIC", "LANG"}));
}

const CultureInfo& CultureInfo::CurrentUICulture() {
    const LocaleOverride& o = Override();
    return FromLocaleName(o.active ? o.messages : FromEnvironment({"LC_ALL", "LC_MESSAGES", "LANG"}));
}

std::string CultureInfo::LanguageEnglishName() const {
    // "pt-BR" is cut to "pt"; a name without a hyphen is searched whole. The invariant culture
    // finds itself here, hence the test for an empty name below.
    const CultureInfo* neutral = Find(std::string_view(name).substr(0, name.find('-')));
    return neutral && !neutral->name.empty() ? neutral->englishName : std::string();
}

// The old state is copied in the initialisers, before the body overwrites it, so scopes can nest.
ScopedLocale::ScopedLocale(std::string messages, std::string formats)
    : hadOverride_(Override().active),
      previousMessages_(Override().messages),
      previousFormats_(Override().formats) {
    LocaleOverride& o = Override();
    o.active = true;
    // Formats must be set first: they may copy messages, which the next line moves from.
    o.formats = formats.empty() ? messages : std::move(formats);
    o.messages = std::move(messages);
}

// Restores what the constructor saw, so nested scopes must end in reverse order of creation.
ScopedLocale::~ScopedLocale() {
    LocaleOverride& o = Override();
    o.active = hadOverride_;
    o.messages = std::move(previousMessages_);
    o.formats = std::move(previousFormats_);
}

}  // namespace engine
