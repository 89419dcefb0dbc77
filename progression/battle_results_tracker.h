#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "foundation/signals.h"

namespace Zorv::Microbes {
class Microbe;
}
namespace Zorv::Microbes::Skins {
class Skin;
}
namespace Zorv::Mechanics {
class Damagable;
class Injurable;
}  // namespace Zorv::Mechanics

namespace Zorv::Player::Progress::Results {

// Sums what one microbe's items deal in a match: damage, kills, and a line in the kill feed
// for each kill. It listens to the items of the microbe's skin once the skin is built.
class BattleResultsTracker : public engine::Component {
public:
    engine::Ref<Zorv::Microbes::Microbe> targetMicrobe;
    FloatSignal OnDamage;
    IntSignal OnKill;
    FloatSignal OnSingleDamage;
    engine::Event<> OnSingleKill;

    float Damage() const { return damage; }
    // Sets the total and raises OnDamage with it.
    void SetDamage(float value);
    int Kills() const { return kills; }
    // Sets the count and raises OnKill with it.
    void SetKills(int value);
    // The name of the tracked microbe's object, else of the tracker's own.
    const std::string& MicrobeName() const;

    // Listens to every damage dealer of every item the microbe wears now; a dealer heard
    // already is not heard twice.
    virtual void SetTargetMicrobe(Zorv::Microbes::Microbe* microbe);
    // From a dealer's hit: a hit that does damage and leaves the victim at 0 HP or less kills.
    void TrackAttack(Zorv::Mechanics::Injurable* injurable, float damage, float restHP);

    // Listens for the target's skin, and takes the skin already built when there is one.
    void Start() override;

private:
    void OnSkinInitialized(Zorv::Microbes::Microbe* microbe, Zorv::Microbes::Skins::Skin* skin);

    float damage = 0.0f;
    int kills = 0;
    std::vector<engine::Ref<Zorv::Mechanics::Damagable>> heard;
};

class BattleResultsSignal : public engine::Event<BattleResultsTracker*> {};

}  // namespace Zorv::Player::Progress::Results
