/*
 * Sets up the translated phrases and builds the row of buttons that picks a language.
 * RegisterPhraseTables has to run before BuildLocalization, which loads the tables by their
 * resource paths and gives them to a CSV parser. The chooser builds one button for each offered
 * language, and a choice passes as a string from the selected item to the invokers of every
 * button, which show or hide their markers.
 */
#include "content/localization_setup.h"

#include <filesystem>
#include <string_view>

#include "content/scene_flow.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/text_asset.h"
#include "engine/platform/paths.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/localization.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "foundation/csv_localization_parser.h"
#include "foundation/language_chooser.h"
#include "foundation/signal_invokers.h"

namespace content {

namespace {

struct PhraseTable {
    const char* path;  // of the resource
    const char* file;  // under assets/
};

// Both the registration and the list of paths to load are made from this table, so a new row here
// is enough to add a phrase file.
constexpr PhraseTable kPhraseTables[] = {
    {"Localization/Common", "localization/common.csv"},
    {"Localization/Menu", "localization/menu.csv"},
    {"Localization/Shop", "localization/shop.csv"},
    {"Localization/Match", "localization/match.csv"},
    {"Localization/Boosters", "localization/boosters.csv"},
    {"Localization/Customisation", "localization/customisation.csv"},
    {"Localization/Rewards", "localization/rewards.csv"},
    {"Localization/Challenges", "localization/challenges.csv"},
};

constexpr engine::Vector2 kLanguageButtonSize{180.0f, 56.0f};
constexpr float kLanguageMarkerBorder = 8.0f;
constexpr float kLanguageButtonGap = 24.0f;
constexpr engine::Color kLanguageButtonColor{0.12f, 0.25f, 0.34f, 1.0f};
constexpr engine::Color kLanguageMarkerColor{0.55f, 0.95f, 0.7f, 1.0f};

// One language button: the item, its button and the marker that shows while it is chosen.
struct LanguageEntry {
    UI::LanguageItem* item;
    Events::Invokers::StringSignalInvoker* whenChosen;
    Events::Invokers::StringSignalInvoker* whenOther;
};

// Builds the item with its marker and its clickable face, and returns the pieces the chooser still
// has to connect. The item cannot wire itself to the others, because those to its right do not
// exist yet.
LanguageEntry BuildLanguageItem(engine::Transform& row, const std::string& language, engine::Vector2 anchor) {
    engine::GameObject& object = engine::GameObject::Create("Language " + language, &row);
    auto& rect = engine::RectTransform::Of(object);
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(kLanguageButtonSize);
    auto& item = object.AddComponent<UI::LanguageItem>();
    item.language = language;

    // The border is shared by both sides: 180 by 56 grows to 188 by 64, leaving a rim of 4 round
    // the button. The marker is made before the face, which has to cover its middle.
    const engine::Vector2 markerSize{kLanguageButtonSize.x + kLanguageMarkerBorder,
                                     kLanguageButtonSize.y + kLanguageMarkerBorder};
    engine::Image& marker = BuildImage("Marker", object.transform(), {0.5f, 0.5f}, markerSize,
                                       kLanguageMarkerColor, "roundedbox");
    // Only the face takes the pointer; the marker and the label are left out of raycasts so that
    // they do not catch clicks meant for the button.
    marker.SetRaycastTarget(false);
    // Hidden until a selection signal shows it.
    marker.gameObject().SetActive(false);
    engine::Image& face = BuildImage("Button", object.transform(), {0.5f, 0.5f}, kLanguageButtonSize,
                                     kLanguageButtonColor, "roundedbox");
    face.gameObject().AddComponent<engine::Button>().onClick.AddListener([chosen = engine::Ref(&item)] {
        if (chosen) chosen->Select();
    });
    // The phrase name is built from the language's name, so each offered language needs a phrase
    // such as "Language/German" in the tables.
    BuildLocalizedText("Label", face.transform(), {0.5f, 0.5f}, kLanguageButtonSize, "Language/" + language,
                       30)
        .text()
        ->SetRaycastTarget(false);

    auto& whenChosen = object.AddComponent<Events::Invokers::StringSignalInvoker>();
    auto& whenOther = object.AddComponent<Events::Invokers::StringSignalInvoker>();
    // Both invokers hold the button's own language and are later given the chosen one: whenChosen
    // answers a match and whenOther a mismatch, so one choice triggers one of the two.
    whenChosen.SetDefaultString(language);
    whenOther.SetDefaultString(language);
    // The listeners hold a Ref and test it, as they may be called after the marker has been
    // destroyed.
    const engine::Ref<engine::GameObject> shown(&marker.gameObject());
    whenChosen.OnEvent.AddListener([shown](std::string) {
        if (shown) shown->SetActive(true);
    });
    whenOther.OnEvent.AddListener([shown](std::string) {
        if (shown) shown->SetActive(false);
    });
    return {&item, &whenChosen, &whenOther};
}

}  // namespace

// The order here is the order of the buttons from left to right. The list is built once and lives
// until the program ends, so callers may keep the reference.
const std::vector<std::string>& OfferedLanguages() {
    static const std::vector<std::string> languages = {"English", "Russian", "German"};
    return languages;
}

const std::vector<std::string>& PhraseTablePaths() {
    // Filled by a lambda on the first call; later calls return the same list.
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> all;
        for (const PhraseTable& table : kPhraseTables) all.emplace_back(table.path);
        return all;
    }();
    return paths;
}

void RegisterPhraseTables() {
    for (const PhraseTable& table : kPhraseTables) {
        const std::filesystem::path file = engine::Paths::assetsDirectory() / table.file;
        // The file is read when the loader runs and not at registration, so a missing file shows
        // up only then. The path is captured by value because it is local to the loop.
        engine::Resources::RegisterAsset(table.path, [file]() -> std::unique_ptr<engine::DataAsset> {
            std::string error;
            auto asset = engine::TextAsset::Load(file, &error);
            // A failed load is logged and the null asset is passed back to the resource system.
            if (!asset) engine::Log::Error("Phrase table: " + error);
            return asset;
        });
    }
}

engine::Localization& BuildLocalization() {
    engine::GameObject& object = engine::GameObject::Create("Localization");
    auto& localization = object.AddComponent<engine::Localization>();
    // The same list feeds the chooser, so the buttons and the localization agree on the languages.
    localization.languages = OfferedLanguages();
    auto& parser = object.AddComponent<Localization::CSVLocalizationParser>();
    parser.localizationComponent = &localization;
    // Loading by path relies on the tables having been registered already.
    for (const std::string& path : PhraseTablePaths())
        parser.textAssets.emplace_back(engine::Resources::Load<engine::TextAsset>(path));
    return localization;
}

engine::LocalizedText& BuildLocalizedText(const std::string& name, engine::Transform& parent,
                                          engine::Vector2 anchor, engine::Vector2 size,
                                          const std::string& phrase, int fontSize) {
    // The text starts empty, since its content comes from the phrase name set below. The localized
    // component is returned, and callers reach the text itself through it.
    engine::Text& text = BuildText(name, parent, anchor, size, {}, fontSize);
    auto& localized = text.gameObject().AddComponent<engine::LocalizedText>();
    localized.SetPhraseName(phrase);
    return localized;
}

UI::LanguageChooser& BuildLanguageChooser(engine::Transform& parent, engine::Vector2 anchor) {
    const auto& languages = OfferedLanguages();
    const float step = kLanguageButtonSize.x + kLanguageButtonGap;
    // Each button gets a cell of its own width plus the gap: three languages make 3 * (180 + 24) =
    // 612.
    const float width = step * static_cast<float>(languages.size());
    engine::GameObject& row = engine::GameObject::Create("Languages", &parent);
    auto& rowRect = engine::RectTransform::Of(row);
    rowRect.SetAnchors(anchor, anchor);
    rowRect.SetSizeDelta({width, kLanguageButtonSize.y + kLanguageMarkerBorder});
    // The title hangs on the middle of the row's top edge and is raised by 36. If its pivot is
    // central, its height of 48 reaches from 12 to 60 above the row, clear of the markers.
    BuildLocalizedText("Language Title", row.transform(), {0.5f, 1.0f}, {width, 48.0f}, "Menu/Language", 30)
        .text()
        ->rectTransform()
        .SetAnchoredPosition({0.0f, 36.0f});

    auto& chooser = row.AddComponent<UI::LanguageChooser>();
    std::vector<LanguageEntry> entries;
    for (size_t i = 0; i < languages.size(); ++i) {
        // Anchors sit at the middle of equal cells: for three languages at 1/6, 1/2 and 5/6 of
        // 612, that is 102, 306 and 510. They are 204 apart, which leaves the gap of 24 between
        // buttons 180 wide.
        const float x = (static_cast<float>(i) + 0.5f) / static_cast<float>(languages.size());
        entries.push_back(BuildLanguageItem(row.transform(), languages[i], {x, 0.5f}));
        chooser.items.emplace_back(entries.back().item);
    }
    // Every choice shows its own marker and hides the others.
    for (const LanguageEntry& from : entries) {
        for (const LanguageEntry& to : entries) {
            // The entries vanish when this function returns, so the listeners capture Refs to the
            // invokers and not the entries themselves.
            from.item->OnSelected.AddListener([chosen = engine::Ref(to.whenChosen),
                                               other = engine::Ref(to.whenOther)](std::string language) {
                if (chosen) chosen->CheckEqual(language);
                if (other) other->CheckNotEqual(language);
            });
        }
    }
    return chooser;
}

}  // namespace content
