#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/object.h"
#include "foundation/signals.h"
#include "microbe/microbe_signals.h"

class ValueMultiplier;

namespace Zorv::Microbes {
class Microbe;
}

namespace Zorv::Player::Progress {

// One step of the XP curve: the XP to reach it from the level before, and its DNA budget.
struct Level {
    int xp = 0;
    int dna = 0;
};

// The player's progress: the level index, the XP inside the level on the 32-level curve, and
// the deaths at the level. The other counters, the talent points and the level analytics
// are still to come.
class LevelManager : public engine::DataAsset {
public:
    static constexpr int kLevelCount = 32;

    // The instance loaded last; empty once it is unloaded.
    static engine::Ref<LevelManager> current;

    IntSignal OnLevelChanged;
    IntSignal OnLevelComplited;
    FloatSignal OnXPChanged;
    Microbes::MicrobeSignal OnCurrentMicrobe;
    std::array<Level, kLevelCount> levels = Curve();
    // XP earning multipliers; whoever adds one keeps it alive.
    std::vector<std::shared_ptr<const ValueMultiplier>> multipliers;

    // The player's microbe; setting it announces it through the current manager.
    static Microbes::Microbe* CurrentMicrobe() { return currentMicrobe.Get(); }
    static void SetCurrentMicrobe(Microbes::Microbe* microbe);

    // The 0-based level index; the player sees LevelID + 1.
    int LevelID() const { return level; }
    // Stores "PlayerLevel" and raises OnLevelChanged.
    void SetLevelID(int value);
    int Xp() const { return xp; }
    // Runs the level-ups the XP reaches, then stores "PlayerXP" and announces the rest.
    void SetXp(int value);
    int Deaths() const { return deaths; }
    void SetDeaths(int value);

    // Adds the XP with the multipliers; returns what was added. XP and deaths hold at the
    // top of the int range rather than overflow.
    int EarnXP(int value);
    // The player's death: counted at this level, and an interstitial is asked for.
    void Die();

    // Becomes current and reads the stored level (clamped onto the curve), XP and deaths.
    void OnEnable() override;

    static std::array<Level, kLevelCount> Curve();

private:
    void LevelUp();

    static engine::Ref<Microbes::Microbe> currentMicrobe;
    int level = 0;
    int xp = 0;
    int deaths = 0;
};

}  // namespace Zorv::Player::Progress
