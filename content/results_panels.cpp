/*
 * Builds the results panels of two match modes over a given canvas and leaves them hidden.
 * Listeners on the match's win and defeat signals activate a panel and hand it the results to
 * show. Both panels share one payout block, which follows the rewarding object's drop events and
 * reveals the menu button at the end. The listeners reach the widgets through engine::Ref and test
 * it first, so a signal that arrives after a widget is gone does nothing.
 */
#include "content/results_panels.h"

#include "content/localization_setup.h"
#include "content/scene_flow.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "progression/battle_results_tracker.h"
#include "progression/battle_royal_results_tracker.h"
#include "progression/battle_royal_rewarding.h"
#include "progression/rewarding.h"
#include "progression/vc_results_tracker.h"
#include "progression/vc_rewarding.h"
#include "world/results_screens.h"
#include "world/scene_controller.h"

namespace content {

namespace {

constexpr engine::Vector2 kPanelSize{560.0f, 360.0f};
constexpr engine::Vector2 kBattleRoyalPanelSize{560.0f, 460.0f};  // the figures, then the payout
constexpr engine::Color kPanelColor{0.05f, 0.1f, 0.16f, 0.92f};
constexpr engine::Vector2 kLineSize{480.0f, 40.0f};
constexpr engine::Color kMarkerColor{0.55f, 0.95f, 0.7f, 0.25f};
constexpr engine::Color kButtonColor{0.12f, 0.25f, 0.34f, 1.0f};
constexpr engine::Vector2 kButtonSize{220.0f, 56.0f};
constexpr int kLineFontSize = 28;
constexpr int kDropFontSize = 34;

// The payout under the results: XP and plasma as they drop, and a button back to the menu
// that appears once the payout is over (leaving before would cut it short).
void BuildPayout(engine::Transform& panel, Zorv::Player::Progress::Results::Rewarding& rewarding,
                 UI::MainMenu::SceneController& flow) {
    // Both labels start empty and are filled by the drop events. Their anchors at 0.35 and 0.65 of
    // the panel's width place them evenly on either side of its middle.
    engine::Text& xp = BuildText("XP", panel, {0.35f, 0.25f}, {200.0f, 48.0f}, "", kDropFontSize);
    engine::Text& plasma = BuildText("Plasma", panel, {0.65f, 0.25f}, {200.0f, 48.0f}, "", kDropFontSize);
    rewarding.OnDropXP.AddListener([label = engine::Ref(&xp)](std::string text) {
        if (label) label->SetText(text + " XP");
    });
    rewarding.OnDropPlasma.AddListener([label = engine::Ref(&plasma)](std::string text) {
        if (label) label->SetText(std::move(text));
    });
    engine::Image& face = BuildImage("Menu", panel, {0.5f, 0.1f}, kButtonSize, kButtonColor, "roundedbox");
    BuildLocalizedText("Label", face.transform(), {0.5f, 0.5f}, kButtonSize, "Results/ToMenu", 30);
    // The button sits on the image itself, so the whole face takes the click and hiding this one
    // object also hides the label under it.
    face.gameObject().AddComponent<engine::Button>().onClick.AddListener([scene = engine::Ref(&flow)] {
        if (scene) scene->MainMenu();
    });
    // Hidden before the listener is added. The listener belongs to rewarding and not to the
    // button, so it still runs while the button is inactive.
    face.gameObject().SetActive(false);
    rewarding.OnDropFinished.AddListener([button = engine::Ref(&face.gameObject())] {
        if (button) button->SetActive(true);
    });
}

}  // namespace

// Builds title, figures and payout under one panel object, so a single SetActive on the panel
// shows or hides them all. The returned screen component lives on that same object.
Zorv::UI::ShowBattleRoyalResults& BuildBattleRoyalResultsPanel(
    engine::Transform& canvas, Zorv::Player::Progress::Results::BattleRoyalResultsSignal& onWin,
    Zorv::Player::Progress::Results::BattleRoyalResultsSignal& onDefeat,
    Zorv::Player::Progress::Results::BattleRoyalRewarding& rewarding, UI::MainMenu::SceneController& flow) {
    engine::Image& panel = BuildImage("Battle Royale Results", canvas, {0.5f, 0.5f}, kBattleRoyalPanelSize,
                                      kPanelColor, "roundedbox");
    // The title hangs from the panel's top edge (anchor y of 1) and is then moved 60 units down
    // into it.
    BuildLocalizedText("Title", panel.transform(), {0.5f, 1.0f}, {kPanelSize.x, 80.0f},
                       "Results/BattleRoyal/Title", 44)
        .text()
        ->rectTransform()
        .SetAnchoredPosition({0.0f, -60.0f});
    engine::LocalizedText& figures =
        BuildLocalizedText("Figures", panel.transform(), {0.5f, 0.5f}, {kPanelSize.x - 40.0f, 200.0f},
                           "Results/BattleRoyal", 34);
    figures.text()->rectTransform().SetAnchoredPosition({0.0f, 10.0f});
    auto& show = panel.gameObject().AddComponent<Zorv::UI::ShowBattleRoyalResults>();
    show.text = &figures;
    BuildPayout(panel.transform(), rewarding, flow);
    // Deactivated last, once the children are built and the payout listeners are in place. Those
    // listeners hang on rewarding, so they keep updating the labels while the panel is hidden.
    panel.gameObject().SetActive(false);

    // Win and defeat get the same listener, because this panel shows the same figures for both.
    // The panel is activated before Show, so Show works on an active object.
    for (auto* signal : {&onWin, &onDefeat}) {
        signal->AddListener([screen = engine::Ref(&show)](
                                Zorv::Player::Progress::Results::BattleRoyalResultsTracker* results) {
            if (!screen) return;
            screen->gameObject().SetActive(true);
            screen->Show(results);
        });
    }
    return show;
}

// Unlike the battle royale panel, this one tells victory from defeat, so its title is kept and
// gets its phrase when a signal arrives. The win phrase given here is a starting value that the
// opening listener replaces.
Zorv::UI::ShowVirusCarrierResults& BuildVirusCarrierResultsPanel(
    engine::Transform& canvas, Zorv::Player::Progress::Results::VCResultsSignal& onWin,
    Zorv::Player::Progress::Results::VCResultsSignal& onDefeat,
    Zorv::Player::Progress::Results::VCRewarding& rewarding, UI::MainMenu::SceneController& flow) {
    using Trackers = std::vector<engine::Ref<Zorv::Player::Progress::Results::VCResultsTracker>>;
    engine::Image& panel =
        BuildImage("Virus Carrier Results", canvas, {0.5f, 0.5f}, kPanelSize, kPanelColor, "roundedbox");
    engine::LocalizedText& title = BuildLocalizedText("Title", panel.transform(), {0.5f, 1.0f},
                                                      {kPanelSize.x, 80.0f}, "Results/VirusCarrier/Win", 44);
    title.text()->rectTransform().SetAnchoredPosition({0.0f, -50.0f});
    auto& show = panel.gameObject().AddComponent<Zorv::UI::ShowVirusCarrierResults>();
    for (size_t i = 0; i < show.text.size(); ++i) {
        const engine::Vector2 at{0.5f, 0.68f - 0.13f * static_cast<float>(i)};
        engine::Image& marker =
            BuildImage("Marker", panel.transform(), at, kLineSize, kMarkerColor, "roundedbox");
        // Marker and line share slot i and the same anchor, so the screen can light the row of a
        // given text by its index. The marker is created first, which puts it before the line
        // among the panel's children.
        marker.gameObject().SetActive(false);
        show.playerImages[i] = &marker.gameObject();
        engine::Text& line = BuildText("Line", panel.transform(), at, kLineSize, "", kLineFontSize);
        line.SetAlignment(engine::TextAnchor::MiddleCenter);
        show.text[i] = &line;
    }
    BuildPayout(panel.transform(), rewarding, flow);
    panel.gameObject().SetActive(false);

    // The opening steps both outcomes share; the two listeners below hold copies of it and differ
    // in the phrase they pass. The heading has its own test, so a missing title does not keep the
    // table from being shown.
    auto open = [screen = engine::Ref(&show), heading = engine::Ref(&title)](
                    const char* phrase, const Trackers& trackers, int id) {
        if (!screen) return;
        screen->gameObject().SetActive(true);
        if (heading) heading->SetPhraseName(phrase);
        screen->Show(trackers, id);
    };
    onWin.AddListener(
        [open](const Trackers& trackers, int id) { open("Results/VirusCarrier/Win", trackers, id); });
    onDefeat.AddListener(
        [open](const Trackers& trackers, int id) { open("Results/VirusCarrier/Defeat", trackers, id); });
    return show;
}

}  // namespace content
