/*
 * Lets a food be eaten once and pays its rewards to the eater. Activate raises OnActivate, and the
 * handlers wired to it call back on the microbe; those that take one do nothing when it is null.
 * Both coin handlers end in PayCoins and differ only in whether CoinFactor applies.
 */
#include "microbe/food.h"

#include <cmath>

#include "customisation/skin.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "microbe/microbe.h"
#include "progression/price.h"

Food::Food() = default;
Food::~Food() = default;

void Food::Activate(Zorv::Microbes::Microbe* microbe) {
    if (activated || !microbe) return;
    // Set before the event, so a handler that leads back here cannot activate the food twice.
    activated = true;
    microbe->textHintPos = transform().position();
    OnActivate.Invoke(microbe);
}

void Food::AddXP(Zorv::Microbes::Microbe* microbe) {
    if (microbe) microbe->AddXP(xp);
}

void Food::AddXPMultiplyLevel(Zorv::Microbes::Microbe* microbe) {
    if (microbe) microbe->AddXPWithLevelMultiplier(xp);
}

void Food::AddHP(Zorv::Microbes::Microbe* microbe) {
    if (microbe) microbe->AddHP(static_cast<float>(hp));
}

void Food::AddCoins(Zorv::Microbes::Microbe* microbe) {
    if (microbe) PayCoins(*microbe, true);
}

void Food::AddCoinsWithoutComparation(Zorv::Microbes::Microbe* microbe) {
    if (microbe) PayCoins(*microbe, false);
}

void Food::ApplyTextHintPos(Zorv::Microbes::Microbe* microbe) {
    if (microbe) microbe->textHintPos = transform().position();
}

void Food::SelfDestroy(float time) {
    engine::Destroy(&gameObject(), time);
}

float Food::CoinFactor(const Zorv::Microbes::Microbe& eater) const {
    if (!dropFromMicrobe) return 1.0f;
    const Zorv::Microbes::Skins::Skin* skin = eater.Skin();
    const float eaterDNA = static_cast<float>(skin ? skin->DNAPoints() : 0);
    const float levelFactor = static_cast<float>(microbeLevel) / 11.0f + 1.0f;
    // At level 11 the level factor is 2; with 7 DNA against the eater's 3 the rest is 0.75 + 0.25
    // * 8 / 4 = 1.25, so prices are paid 2.5 times. Equal DNA leaves the level factor alone, and
    // the + 1 allows for an eater with 0.
    return levelFactor * (0.75f + 0.25f * (static_cast<float>(microbeDNA) + 1.0f) / (eaterDNA + 1.0f));
}

void Food::PayCoins(Zorv::Microbes::Microbe& microbe, bool compare) {
    const float factor = compare ? CoinFactor(microbe) : 1.0f;
    for (const Economy::Coins::Price& price : coins) {
        const float amount = factor * static_cast<float>(price.PriceValue());
        // Each price is rounded by itself: two prices of 1 at a factor of 1.4 pay 1 each, not 3
        // together.
        microbe.AddCoins(price.coinManager.Get(), engine::Mathf::SaturatingToInt(std::nearbyint(amount)));
    }
}
