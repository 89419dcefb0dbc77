#include "content/results_panels.h"

#include "content/localization_setup.h"
#include "content/scene_flow.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "progression/battle_results_tracker.h"
#include "progression/battle_royal_results_tracker.h"
#include "progression/vc_results_tracker.h"
#include "world/results_screens.h"

namespace content {

namespace {

constexpr engine::Vector2 kPanelSize{560.0f, 360.0f};
constexpr engine::Color kPanelColor{0.05f, 0.1f, 0.16f, 0.92f};

}  // namespace

Zorv::UI::ShowBattleRoyalResults& BuildBattleRoyalResultsPanel(
    engine::Transform& canvas, Zorv::Player::Progress::Results::BattleRoyalResultsSignal& onWin,
    Zorv::Player::Progress::Results::BattleRoyalResultsSignal& onDefeat) {
    engine::Image& panel =
        BuildImage("Battle Royale Results", canvas, {0.5f, 0.5f}, kPanelSize, kPanelColor, "roundedbox");
    BuildLocalizedText("Title", panel.transform(), {0.5f, 1.0f}, {kPanelSize.x, 80.0f},
                       "Results/BattleRoyal/Title", 44)
        .text()
        ->rectTransform()
        .SetAnchoredPosition({0.0f, -60.0f});
    engine::LocalizedText& figures =
        BuildLocalizedText("Figures", panel.transform(), {0.5f, 0.5f}, {kPanelSize.x - 40.0f, 200.0f},
                           "Results/BattleRoyal", 34);
    figures.text()->rectTransform().SetAnchoredPosition({0.0f, -30.0f});
    auto& show = panel.gameObject().AddComponent<Zorv::UI::ShowBattleRoyalResults>();
    show.text = &figures;
    panel.gameObject().SetActive(false);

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

}  // namespace content
