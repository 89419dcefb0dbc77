#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "microbe/microbe_signals.h"

namespace Economy::Coins {
struct Price;
}

// Something a microbe's mouth eats. Eating activates it once for the eater; what it pays
// is wired to OnActivate (the handlers below), and removing it is left to SelfDestroy.
// Food that fell from a microbe pays coins scaled by the level and DNA it fell with.
class Food : public engine::Component {
public:
    // Out of line: a price is a complete type only where the source includes it.
    Food();
    ~Food() override;

    std::vector<std::string> foodTags;  // kinds of this food, for a mouth's ignore list
    int xp = 1;
    int hp = 3;
    std::vector<Economy::Coins::Price> coins;
    int microbeLevel = 0;
    int microbeDNA = 0;
    bool dropFromMicrobe = false;
    Zorv::Microbes::MicrobeSignal OnActivate;  // with the eater

    const std::vector<std::string>& FoodTags() const { return foodTags; }
    bool Activated() const { return activated; }
    // Ready to be eaten again: a pooled food handed out anew.
    void ResetActivated() { activated = false; }

    // Only the first activation counts: it points the eater's hints at the food and raises
    // OnActivate.
    void Activate(Zorv::Microbes::Microbe* microbe);

    // Reward handlers for OnActivate; the microbe pays XP and coins to the player only.
    void AddXP(Zorv::Microbes::Microbe* microbe);
    void AddXPMultiplyLevel(Zorv::Microbes::Microbe* microbe);
    void AddHP(Zorv::Microbes::Microbe* microbe);
    // Each price, scaled for food that fell from a microbe, rounded half to even.
    void AddCoins(Zorv::Microbes::Microbe* microbe);
    void AddCoinsWithoutComparation(Zorv::Microbes::Microbe* microbe);
    void ApplyTextHintPos(Zorv::Microbes::Microbe* microbe);
    void SelfDestroy(float time);

private:
    // What a fallen food's prices are multiplied by for this eater: the level it fell at
    // and the DNA of the one it fell from against the eater's.
    float CoinFactor(const Zorv::Microbes::Microbe& eater) const;
    void PayCoins(Zorv::Microbes::Microbe& microbe, bool compare);

    bool activated = false;
};
