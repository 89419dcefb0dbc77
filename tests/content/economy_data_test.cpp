/*
 * Checks the data behind currencies, stinging items, the menu and the cell drift, partly on the
 * shipped files and partly on input broken on purpose. Each test collects loader errors in its own
 * vector, then looks at the parsed values or passes them to CheckReferences. Parsing reports bad
 * words inside the data, while CheckReferences reports what does not fit together, so the broken
 * cases look for each message at the stage that produces it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/eating_data.h"
#include "content/influence_data.h"
#include "content/menu_data.h"
#include "content/play_data.h"
#include "engine/render/sprite.h"
#include "progression/coin_manager.h"
#include "tests/support/headless.h"

namespace {

// Loading checks the sprites, which logs what it cannot find.
class EconomyData : public testsupport::HeadlessTest {};

TEST_F(EconomyData, TheCurrenciesHaveIconsAndGiveNothingAtALoad) {
    std::vector<std::string> errors;
    const content::EatingSpec eating = content::LoadEating(errors);
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
    for (const content::CurrencySpec* currency : {&eating.plasma, &eating.genes}) {
        EXPECT_EQ(currency->startTransact, 0) << currency->fullName;
        // The exact comparison is sound, since 1 has an exact float representation.
        EXPECT_EQ(currency->priceMultiplier, 1.0f) << currency->fullName;
        EXPECT_NE(engine::Sprites::Get(currency->icon), nullptr) << currency->fullName;
        EXPECT_NE(engine::Sprites::Get(currency->smallIcon), nullptr) << currency->fullName;
    }
    EXPECT_EQ(eating.plasma.type, Economy::Coins::CoinType::Simple);
    EXPECT_EQ(eating.genes.type, Economy::Coins::CoinType::Premium);
}

TEST_F(EconomyData, ACurrencyIconThatIsNoSpriteIsFound) {
    std::vector<std::string> errors;
    content::EatingSpec eating = content::LoadEating(errors);
    // Only the small icon is broken, after a normal load, so the message has to come from the
    // reference check and not from the loader.
    eating.genes.smallIcon = "no/such/picture";
    const std::string found = ::testing::PrintToString(content::CheckReferences(eating));
    EXPECT_NE(found.find("currency Genes: no sprite 'no/such/picture'"), std::string::npos) << found;
}

TEST_F(EconomyData, TheStingPoisonsAndSlows) {
    std::vector<std::string> errors;
    const std::vector<content::ItemSpec> items = content::LoadItems(errors);
    ASSERT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
    const content::ItemSpec* sting = nullptr;
    for (const content::ItemSpec& item : items) {
        // With several stinging items the last one in the list would be kept. The pointer refers
        // into items, which must stay unchanged while it is used.
        if (item.sting) sting = &item;
    }
    ASSERT_NE(sting, nullptr) << "one item stings";
    EXPECT_GT(sting->biteRadius, 0.0f);
    // The inner dereference relies on the loop above having picked an item whose sting is set.
    auto data = content::MakeInfluenceData(*sting->sting);
    EXPECT_FALSE(data->isGood);
    EXPECT_EQ(data->mode, Zorv::Mechanics::Influences::InfluenceMode::Permanent);
    EXPECT_EQ(data->parameter, Zorv::Mechanics::Influences::MicrobeInfluenceParameter::Health);
    EXPECT_GT(data->value.Value(), 0.0f);
    ASSERT_EQ(data->additionalParameterChangers.size(), 1u);
    EXPECT_EQ(data->additionalParameterChangers[0].parameter, MicrobeParameter::Speed);
    // The slowing is a negative multiplier on Speed, carried beside the main Health influence and
    // not as an influence of its own.
    EXPECT_LT(data->additionalParameterChangers[0].valueMultiplier, 0.0f);
    EXPECT_NE(data->icon, nullptr);
}

TEST_F(EconomyData, AStingWithoutABiteAndABadStingAreReported) {
    std::vector<std::string> errors;
    // The needle has three faults: an unknown mode, an unknown parameter and no bite. The first
    // two come out of reading; the item must still be returned despite them, because the check of
    // the missing bite below works on that returned list.
    std::vector<content::ItemSpec> items = content::ReadItems(
        R"({"items": [{"name": "Needle", "sprite": "arrow", "size": [1, 1], "offset": 0, "dna": 1,
            "sting": {"icon": "blob", "time": 2, "mode": "Sometimes", "parameter": "Luck", "value": 1}}]})",
        errors);
    const std::string all = ::testing::PrintToString(errors);
    EXPECT_NE(all.find("mode is Once or Permanent, not 'Sometimes'"), std::string::npos) << all;
    EXPECT_NE(all.find("parameter is Health, Speed or Abstract, not 'Luck'"), std::string::npos) << all;
    const auto problems = content::CheckReferences(items);
    const std::string found = ::testing::PrintToString(problems);
    EXPECT_NE(found.find("Needle: a sting needs a bite"), std::string::npos) << found;
}

TEST_F(EconomyData, TheMenuAndTheCellDriftLoad) {
    std::vector<std::string> errors;
    const content::MenuSpec menu = content::LoadMenu(errors);
    const content::PlaySpec play = content::LoadPlay(errors);
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
    EXPECT_GT(menu.appearDuration, 0.0f);
    EXPECT_GT(menu.appearSpace, 0.0f);
    // The pair is a range, x its lower end and y its upper, and equal ends are allowed.
    EXPECT_LE(play.cellDriftRadius.x, play.cellDriftRadius.y);
    EXPECT_GT(play.cellDriftTime.x, 0.0f);
}

}  // namespace
