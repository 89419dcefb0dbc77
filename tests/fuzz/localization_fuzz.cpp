#include <memory>
#include <string>
#include <vector>

#include "content/localization_setup.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/text_asset.h"
#include "engine/core/utf8.h"
#include "engine/store/preference_store.h"
#include "engine/ui/localization.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"
#include "foundation/csv_localization_parser.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

constexpr float kFrame = 1.0f / 45.0f;

// What the rows name before their first comma: the phrases a table is likely to hold.
std::vector<std::string> FirstFields(std::string_view table) {
    std::vector<std::string> names;
    for (size_t at = 0; at < table.size() && names.size() < 64;) {
        const size_t end = std::min(table.find('\n', at), table.size());
        const std::string_view row = table.substr(at, end - at);
        names.emplace_back(row.substr(0, std::min(row.find(','), row.size())));
        at = end + 1;
    }
    return names;
}

void ExpectValid(const std::string& text, std::string_view what) {
    fuzzing::Expect(engine::ReplaceInvalidUtf8(text) == text, what);
}

}  // namespace

// Any text loaded as a phrase table in a running scene that offers the game's languages: the
// loading never throws past the parser, and every phrase, in every language, comes out as
// valid UTF-8 with its arguments filled in, on the localised text shown and through the
// look-up alike.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    const std::string table(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> names = FirstFields(table);
    engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
    {
        engine::Runtime runtime;
        engine::TextAsset asset("table", table);
        auto& localization = engine::GameObject::Create("Localization").AddComponent<engine::Localization>();
        localization.languages = content::OfferedLanguages();
        auto& parser =
            engine::GameObject::Create("Parser").AddComponent<Localization::CSVLocalizationParser>();
        parser.localizationComponent = &localization;
        parser.textAssets.emplace_back(&asset);
        engine::GameObject& shown = engine::GameObject::Create("Shown");
        shown.AddComponent<engine::Text>();
        auto& text = shown.AddComponent<engine::LocalizedText>();
        text.SetArguments({"{1}", "\xff"});
        runtime.Frames(1, kFrame);

        for (const std::string& language : engine::Localization::AllLanguages()) {
            engine::Localization::SetCurrentLanguage(language);
            for (const std::string& name : names) {
                ExpectValid(engine::Localization::GetTranslationText(name, {"1.5", "\xe0"}),
                            "a translation holds invalid UTF-8");
                text.SetPhraseName(name);
                ExpectValid(text.text()->text(), "a localised text shows invalid UTF-8");
            }
        }
        runtime.Frames(1, kFrame);
    }
    engine::PlayerPrefs::SetStore(nullptr);
    return 0;
}
