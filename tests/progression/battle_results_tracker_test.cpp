#include "progression/battle_results_tracker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "customisation/skin.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/ui/localization.h"
#include "engine/ui/text.h"
#include "microbe/damagable.h"
#include "microbe/injurable.h"
#include "microbe/item.h"
#include "microbe/microbe.h"
#include "tests/support/headless.h"
#include "tests/support/phrases.h"
#include "world/game_log.h"

namespace {

using Zorv::Mechanics::Damagable;
using Zorv::Mechanics::Injurable;
using Zorv::Microbes::Microbe;
using Zorv::Player::Progress::Results::BattleResultsTracker;

// A microbe wearing one item with two damage dealers, and a tracker on it.
class ResultsTracking : public testsupport::HeadlessTest {
protected:
    ResultsTracking() {
        engine::BuildScope scope;
        microbe = &Make("Player").AddComponent<Microbe>();
        AddItem("Jaws", 2);
        tracker = &Make("Results").AddComponent<BattleResultsTracker>();
        tracker->targetMicrobe = microbe;
        tracker->OnDamage.AddListener(
            [this](float total) { heard.push_back("damage " + std::to_string(total)); });
        tracker->OnSingleDamage.AddListener(
            [this](float hit) { heard.push_back("hit " + std::to_string(hit)); });
        tracker->OnKill.AddListener([this](int count) { heard.push_back("kills " + std::to_string(count)); });
        tracker->OnSingleKill.AddListener([this] { heard.push_back("kill"); });
    }

    void AddItem(const std::string& name, int dealerCount) {
        engine::GameObject& object = Make(name);
        auto& item = object.AddComponent<Zorv::Microbes::Items::Item>();
        for (int i = 0; i < dealerCount; ++i) {
            auto& dealer = object.AddComponent<Damagable>();
            item.damagables.emplace_back(&dealer);
            dealers.push_back(&dealer);
        }
        microbe->places.push_back({nullptr, &item, Zorv::Microbes::ItemPlaceType::Internal});
    }
    // What the skin builder raises once the items are on.
    void SkinBuilt() { microbe->OnSkinInitialized.Invoke(microbe, nullptr); }

    Injurable& Victim(const std::string& name) { return Make(name).AddComponent<Injurable>(); }

    Microbe* microbe = nullptr;
    BattleResultsTracker* tracker = nullptr;
    std::vector<Damagable*> dealers;
    std::vector<std::string> heard;
};

TEST_F(ResultsTracking, HitsOfEveryDealerAddUpOnceTheSkinIsBuilt) {
    Step();
    dealers[0]->OnDamaged.Invoke(&Victim("Enemy 1"), 10.0f, 50.0f);
    EXPECT_EQ(tracker->Damage(), 0.0f) << "the skin is not built yet";
    SkinBuilt();
    SkinBuilt();
    dealers[0]->OnDamaged.Invoke(&Victim("Enemy 1"), 10.0f, 50.0f);
    dealers[1]->OnDamaged.Invoke(&Victim("Enemy 2"), 2.5f, 10.0f);
    EXPECT_FLOAT_EQ(tracker->Damage(), 12.5f) << "a second build does not count a dealer twice";
    EXPECT_EQ(tracker->Kills(), 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"damage 10.000000", "hit 10.000000", "damage 12.500000",
                                               "hit 2.500000"}));
}

TEST_F(ResultsTracking, AHitThatLeavesNoHPKillsUnlessItDidNoDamage) {
    struct Case {
        float damage;
        float restHP;
        int kills;
    };
    Step();
    SkinBuilt();
    int expected = 0;
    for (const Case& c :
         std::vector<Case>{{5.0f, 0.0f, 1}, {0.0f, 0.0f, 0}, {5.0f, -3.0f, 1}, {5.0f, 0.1f, 0}}) {
        tracker->TrackAttack(&Victim("Enemy"), c.damage, c.restHP);
        expected += c.kills;
        EXPECT_EQ(tracker->Kills(), expected) << c.damage << " damage leaving " << c.restHP << " HP";
    }
}

TEST_F(ResultsTracking, ASkinBuiltBeforeTheFirstFrameIsTakenThenAndLaterItemsWhenTheyCome) {
    microbe->asyncAttachingDelay = 0.0f;
    microbe->InitSkin(std::make_shared<Zorv::Microbes::Skins::Skin>());
    Step();
    dealers[0]->OnDamaged.Invoke(&Victim("Enemy 1"), 4.0f, 50.0f);
    EXPECT_FLOAT_EQ(tracker->Damage(), 4.0f);
    AddItem("Needle", 1);
    SkinBuilt();
    dealers[2]->OnDamaged.Invoke(&Victim("Enemy 1"), 1.0f, 50.0f);
    EXPECT_FLOAT_EQ(tracker->Damage(), 5.0f);
}

TEST_F(ResultsTracking, EachKillPutsTheVictimsNameInTheFeed) {
    {
        engine::BuildScope scope;
        testsupport::MakeEnglishPhrases({{"KillLine", "You killed {0}"}});
        auto& feed = Make("Feed").AddComponent<UI::Logs::GameLog>();
        feed.killMessageOriginal = engine::Template("Kill Line", [](engine::GameObject& root) {
            root.AddComponent<engine::Text>();
            root.AddComponent<UI::Logs::LogMessage>().SetPhraseName("KillLine");
        });
    }
    Step();
    SkinBuilt();
    dealers[1]->OnDamaged.Invoke(&Victim("Enemy 3"), 30.0f, 0.0f);
    dealers[1]->OnDamaged.Invoke(&Victim("Enemy 4"), 30.0f, 20.0f);
    engine::Transform& feed = UI::Logs::GameLog::Instance()->transform();
    ASSERT_EQ(feed.children().size(), 1u);
    EXPECT_EQ(feed.children()[0]->gameObject().GetComponent<engine::Text>()->text(), "You killed Enemy 3");
    EXPECT_EQ(tracker->MicrobeName(), "Player");
}

TEST_F(ResultsTracking, AKillWithoutAFeedIsStillCounted) {
    Step();
    SkinBuilt();
    dealers[0]->OnDamaged.Invoke(&Victim("Enemy 1"), 30.0f, 0.0f);
    EXPECT_EQ(tracker->Kills(), 1);
    EXPECT_EQ(UI::Logs::GameLog::Instance(), nullptr);
}

}  // namespace
