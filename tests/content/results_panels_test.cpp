/*
 * Tests the results panel of a battle royale without playing one. The fixture builds the panel on
 * an overlay canvas and hands it two signals that the tests own. A test fills the tracker with
 * figures, invokes one signal with it and reads the panel's text back, so the figures must be set
 * before the signal is invoked.
 */
#include "content/results_panels.h"

#include <gtest/gtest.h>

#include <string>

#include "content/localization_setup.h"
#include "content/scene_flow.h"
#include "content/scenes.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/template.h"
#include "engine/render/display.h"
#include "engine/ui/canvas.h"
#include "engine/ui/localization.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"
#include "progression/battle_results_tracker.h"
#include "progression/battle_royal_results_tracker.h"
#include "progression/battle_royal_rewarding.h"
#include "progression/vc_results_tracker.h"
#include "tests/support/headless.h"
#include "world/results_screens.h"
#include "world/scene_controller.h"

namespace {

using Zorv::Player::Progress::Results::BattleRoyalResultsSignal;
using Zorv::Player::Progress::Results::BattleRoyalResultsTracker;

// The results panel in a scene with the game's phrase tables, opened by stand-ins for the end
// of a battle royale.
class BattleRoyalResultsPanel : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        engine::Display::UseNull({1280, 720});
        content::RegisterAll();
        {
            // The inner block closes the build scope before the first Step, so the whole hierarchy
            // stands when frames begin to run.
            engine::BuildScope scope;
            content::BuildLocalization();
            engine::Canvas& canvas = content::BuildOverlayCanvas("Results Canvas", 20);
            auto& flow = Make("Flow").AddComponent<UI::MainMenu::SceneController>();
            auto& rewarding =
                Make("Payout").AddComponent<Zorv::Player::Progress::Results::BattleRoyalRewarding>();
            screen =
                &content::BuildBattleRoyalResultsPanel(canvas.transform(), onWin, onDefeat, rewarding, flow);
            tracker = &Make("Player").AddComponent<BattleRoyalResultsTracker>();
        }
        Step(2);  // the phrase tables load on the first frame
    }

    std::string Figures() const { return screen->text->text()->text(); }
    // Asks for the state in the hierarchy, so a hidden parent counts as closed too.
    bool Open() const { return screen->gameObject().activeInHierarchy(); }

    // Both signals go to the panel builder in SetUp; invoking one takes the place of a finished
    // match.
    BattleRoyalResultsSignal onWin;
    BattleRoyalResultsSignal onDefeat;
    Zorv::UI::ShowBattleRoyalResults* screen = nullptr;
    BattleRoyalResultsTracker* tracker = nullptr;
};

TEST_F(BattleRoyalResultsPanel, ADefeatOpensThePanelWithThePlaceKillsAndDamage) {
    EXPECT_FALSE(Open()) << "hidden while the match runs";
    tracker->SetRank(5);
    tracker->SetKills(2);
    // The panel shows whole damage points: 812.5 appears as 812.
    tracker->SetDamage(812.5f);
    // No frame is stepped between the signal and the checks, so the panel has to open and fill
    // itself within the call.
    onDefeat.Invoke(tracker);
    EXPECT_TRUE(Open());
    EXPECT_EQ(Figures(), "Place: 5\nKills: 2\nDamage: 812");
}

TEST_F(BattleRoyalResultsPanel, AWinOpensItTooAndALanguageSwitchRedrawsIt) {
    tracker->SetRank(1);
    tracker->SetKills(7);
    tracker->SetDamage(1250.5f);
    onWin.Invoke(tracker);
    EXPECT_TRUE(Open());
    EXPECT_EQ(Figures(), "Place: 1\nKills: 7\nDamage: 1250");
    // The tracker is not touched and the signal is not sent again. The new wording has to come
    // from the language switch itself, with the figures the panel was last given.
    engine::Localization::SetCurrentLanguage("Russian");
    EXPECT_EQ(Figures(), "Место: 1\nУбийств: 7\nУрон: 1250");
    engine::Localization::SetCurrentLanguage("German");
    EXPECT_EQ(Figures(), "Platz: 1\nAbschüsse: 7\nSchaden: 1250");
}

}  // namespace
