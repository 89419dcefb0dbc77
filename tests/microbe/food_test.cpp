/*
 * Covers food from both ends: what a microbe gains by eating it, and how it falls from a dying
 * microbe. The Eating tests call the food's handlers directly and read the results from the level
 * manager, the stored coin balance and the microbe's health. The FoodDrops tests kill a microbe
 * through its health and inspect the food objects then present in the runtime. A microbe that is
 * to drop again must first be revived and healed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "customisation/item_attachment.h"
#include "customisation/skin.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/template.h"
#include "engine/store/preference_store.h"
#include "foundation/text_hint.h"
#include "microbe/food.h"
#include "microbe/item.h"
#include "progression/coin_manager.h"
#include "progression/level_manager.h"
#include "progression/price.h"
#include "tests/foundation/scripted_draws.h"
#include "tests/microbe/microbe_fixture.h"

namespace {

using Zorv::Microbes::Microbe;
using Zorv::Player::Progress::LevelManager;

// Items of any DNA, for skins of a given DNA.
class DNAItems {
public:
    // A DNA of 0 gives a skin without attachments. Other values give one attachment whose item
    // template writes the DNA when it is built.
    std::shared_ptr<Zorv::Microbes::Skins::Skin> SkinWithDNA(int dna) {
        auto skin = std::make_shared<Zorv::Microbes::Skins::Skin>();
        if (dna == 0) return skin;
        auto& item = items.emplace_back(
            std::make_unique<engine::Template>("Item" + std::to_string(dna), [dna](engine::GameObject& root) {
                root.AddComponent<Zorv::Microbes::Items::Item>().DNAPoints = dna;
            }));
        auto attachment = std::make_shared<Zorv::Microbes::Skins::ItemAttachment>();
        attachment->item = item.get();
        skin->itemAttachments.push_back(attachment);
        return skin;
    }

private:
    // Held by unique_ptr so that a growing vector moves the pointers and not the templates, whose
    // addresses earlier attachments keep.
    std::vector<std::unique_ptr<engine::Template>> items;  // the skins point at them
};

// The player and an enemy at a food worth one price of plasma.
class Eating : public microbetest::MicrobeTest {
protected:
    void SetUp() override {
        levels.OnEnable();
        // The balance is stored under this tag, and Plasma() reads it back by the same key.
        plasma.coinTag = "Plasma";
        player = &MakeMicrobe("Player");
        player->isPlayer = true;
        player->levelManager = &levels;
        player->asyncAttachingDelay = 0.0f;
        enemy = &MakeMicrobe("Enemy");
        enemy->levelManager = &levels;
        food = &Make("Food").AddComponent<Food>();
        food->transform().SetPosition({3.0f, 4.0f, 0.0f});
        food->OnActivate.AddListener([this](Microbe* eater) { eaters.push_back(eater); });
    }
    // Replaces the food's whole price list, so a later call does not add to an earlier price.
    void Price(int amount) {
        Economy::Coins::Price price;
        price.price = amount;
        price.coinManager = &plasma;
        food->coins = {price};
    }
    int Plasma() { return engine::PlayerPrefs::GetInt("Plasma"); }

    LevelManager levels;
    Economy::Coins::CoinManager plasma;
    DNAItems dnaItems;
    Microbe* player = nullptr;
    Microbe* enemy = nullptr;
    Food* food = nullptr;
    std::vector<Microbe*> eaters;
};

TEST_F(Eating, AFoodIsActivatedOnceAndPointsTheHintsAtItself) {
    food->Activate(player);
    // The food is already used up, so this call must neither reach the listener nor move the
    // enemy's hints.
    food->Activate(enemy);
    EXPECT_TRUE(food->Activated());
    EXPECT_EQ(eaters, std::vector<Microbe*>{player});
    EXPECT_EQ(player->textHintPos, (engine::Vector3{3.0f, 4.0f, 0.0f}));
    EXPECT_EQ(enemy->textHintPos, engine::Vector3{}) << "the second eater got nothing";
}

TEST_F(Eating, XPAndCoinsPayThePlayerOnlyAndHealingHealsAnyone) {
    food->xp = 7;
    food->hp = 20;
    Price(5);
    Health(*enemy).Health(50.0f);
    // The enemy eats first, so XP or coins wrongly paid to it would show in the totals as 14 and
    // 10.
    for (Microbe* eater : {enemy, player}) {
        food->AddXP(eater);
        food->AddCoins(eater);
        food->AddHP(eater);
    }
    EXPECT_EQ(levels.Xp(), 7);
    EXPECT_EQ(Plasma(), 5);
    EXPECT_FLOAT_EQ(Health(*enemy).Health(), 70.0f);
}

TEST_F(Eating, TheLevelMultipliedXPGrowsWithThePlayersLevel) {
    levels.SetLevelID(2);
    food->xp = 4;
    food->AddXPMultiplyLevel(player);
    // At level 2 the 4 XP are paid three times over: 4 x 3 = 12.
    EXPECT_EQ(levels.Xp(), 12);
}

TEST_F(Eating, FallenFoodPaysByTheLevelItFellAtAndTheDNAOfBoth) {
    struct Case {
        int level, fallenDNA, eaterDNA, price, paid;
    };
    // The DNA factor is 0.75 + 0.25 x (fallen + 1) / (eater + 1). For 20 against 41 that is 0.75 +
    // 0.25 x 21 / 42 = 0.875. Halves round to the even neighbour, which is why 3.5 goes up and
    // 10.5 goes down.
    const Case cases[] = {
        {10, 20, 41, 10, 17},  // 1.909 x 0.875 x 10 = 16.7; an integer level factor would pay 9
        {0, 0, 1, 4, 4},       // 3.5 rounds to the even 4
        {0, 0, 1, 12, 10},     // 10.5 to 10
        {0, 0, 1, 28, 24},     // 24.5 to 24
        {0, 1, 0, 4, 5},       // 0.75 + 0.25 x 2 / 1: the eater's 0 DNA counts
    };
    for (const Case& c : cases) {
        // AddCoins adds to the stored balance, so every case has to start from zero.
        engine::PlayerPrefs::SetInt("Plasma", 0);
        player->InitSkin(dnaItems.SkinWithDNA(c.eaterDNA));
        food->dropFromMicrobe = true;
        food->microbeLevel = c.level;
        food->microbeDNA = c.fallenDNA;
        Price(c.price);
        food->AddCoins(player);
        EXPECT_EQ(Plasma(), c.paid) << "level " << c.level << ", DNA " << c.fallenDNA << " against "
                                    << c.eaterDNA << ", price " << c.price;
    }
}

TEST_F(Eating, FoodFromTheWorldAndTheUncomparedHandlerPayThePriceAsItIs) {
    Price(9);
    food->AddCoins(player);
    EXPECT_EQ(Plasma(), 9);
    food->dropFromMicrobe = true;
    // Level 10 is set so that a level factor applied here would push the second payment above 9
    // and the total above 18.
    food->microbeLevel = 10;
    food->AddCoinsWithoutComparation(player);
    EXPECT_EQ(Plasma(), 18);
}

TEST_F(Eating, AFoodDestroysItselfAfterTheGivenTime) {
    // The Ref turns false once the food is destroyed, where the raw pointer would be left
    // dangling.
    engine::Ref<Food> kept = food;
    food->SelfDestroy(0.5f);
    StepSeconds(0.4f);
    EXPECT_TRUE(kept);
    StepSeconds(0.2f);
    EXPECT_FALSE(kept);
}

TEST_F(Eating, ApplyingTheHintPlaceMovesTheHintsToTheFood) {
    food->ApplyTextHintPos(player);
    EXPECT_EQ(player->textHintPos, (engine::Vector3{3.0f, 4.0f, 0.0f}));
}

// A microbe of 150 HP and 20 DNA that drops one food at death.
class FoodDrops : public microbetest::MicrobeTest {
protected:
    void SetUp() override {
        levels.OnEnable();
        levels.SetLevelID(6);
        cell = &MakeMicrobe("Cell", {.hp = 150.0f});
        cell->asyncAttachingDelay = 0.0f;
        Step();
        cell->InitSkin(dnaItems.SkinWithDNA(20));
    }
    // Replaces the drop table with a single entry. It falls at once because the tests count the
    // food right after Kill, without a step between.
    void DropsFood(int hp, float chance = 1.0f) {
        ::Drop entry;
        entry.obj =
            engine::Template("Food", [hp](engine::GameObject& root) { root.AddComponent<Food>().hp = hp; });
        entry.chance = chance;
        entry.atOnce = true;
        cell->drop = {entry};
    }
    static std::vector<Food*> Fallen() {
        std::vector<Food*> found;
        for (engine::GameObject* object : engine::Runtime::Current().AllObjects()) {
            // A destroyed object stays listed until the frame ends, so those already on their way
            // out are skipped.
            if (auto* food = object->GetComponent<Food>(); food && !object->IsDestroying())
                found.push_back(food);
        }
        return found;
    }
    void Kill() { Health(*cell).Damage(1.0e6f); }
    // Needed between two deaths: the old food must be gone before the next count, and a cell that
    // was not revived drops nothing the second time.
    void ReviveAndClear() {
        for (Food* food : Fallen()) engine::Destroy(&food->gameObject());
        Step();
        cell->Revive();
        Health(*cell).ResetInjurable();
    }

    LevelManager levels;
    DNAItems dnaItems;
    Microbe* cell = nullptr;
};

TEST_F(FoodDrops, FoodFromAMicrobeHealsAFifthOfItsMaximumAndCarriesLevelAndDNA) {
    DropsFood(3);
    Kill();
    const auto fallen = Fallen();
    ASSERT_EQ(fallen.size(), 1u);
    // A fifth of 150 is 30, which replaces the 3 that the template was built with.
    EXPECT_EQ(fallen[0]->hp, 30);
    EXPECT_EQ(fallen[0]->microbeLevel, 6) << "the player's level when it fell";
    EXPECT_EQ(fallen[0]->microbeDNA, 20);
    EXPECT_TRUE(fallen[0]->dropFromMicrobe);
}

TEST_F(FoodDrops, FoodThatDoesNotHealStaysSo) {
    DropsFood(0);
    Kill();
    ASSERT_EQ(Fallen().size(), 1u);
    EXPECT_EQ(Fallen()[0]->hp, 0);
}

TEST_F(FoodDrops, WithoutALevelManagerTheFoodFallsAtLevel0) {
    // Clears the static pointer too, so the dying cell finds no current manager to ask for a
    // level.
    levels.OnDisable();
    LevelManager::current = nullptr;
    DropsFood(3);
    Kill();
    ASSERT_EQ(Fallen().size(), 1u);
    EXPECT_EQ(Fallen()[0]->microbeLevel, 0);
}

TEST_F(FoodDrops, DyingTwiceWithoutRevivalDropsOnce) {
    DropsFood(3);
    Kill();
    // Reports a second death by hand, as the cell has not been revived since the first.
    cell->OnDeath(&Health(*cell), 0.0f);
    EXPECT_EQ(Fallen().size(), 1u);
}

TEST_F(FoodDrops, AChanceOfOneAlwaysFallsAndAHalfAboutHalfTheTime) {
    DropsFood(3, 1.0f);
    for (int i = 0; i < 20; ++i) {
        Kill();
        EXPECT_EQ(Fallen().size(), 1u) << "death " << i;
        ReviveAndClear();
    }
    DropsFood(3, 0.5f);
    int fell = 0;
    for (int i = 0; i < 200; ++i) {
        Kill();
        fell += static_cast<int>(Fallen().size());
        ReviveAndClear();
    }
    // 200 draws at one half average 100 with a standard deviation of about 7, so the limits lie
    // more than four deviations away and a chance failure is rare.
    EXPECT_GT(fell, 70);
    EXPECT_LT(fell, 130);
}

TEST_F(FoodDrops, AHalfChanceFallsOnADrawUpToOneHalf) {
    DropsFood(3, 0.5f);
    foundationtest::ScriptedDraws draws;
    // Each draw must be queued before the Kill that uses it, because the chance is decided at
    // death.
    draws.Push(0.5);
    Kill();
    EXPECT_EQ(Fallen().size(), 1u) << "a draw equal to the chance falls";
    ReviveAndClear();
    draws.Push(0.51);
    Kill();
    EXPECT_EQ(Fallen().size(), 0u);
}

}  // namespace
