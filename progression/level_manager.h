#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "foundation/signals.h"
#include "microbe/microbe_signals.h"

class ValueMultiplier;

namespace Zorv::Microbes {
class Microbe;
}
namespace Zorv::Microbes::Talents {
class TalentTree;
}
namespace Economy::Coins {
class CoinManager;
}

namespace Zorv::Player::Progress {

// One step of the XP curve: the XP to reach it from the level before, and its DNA budget.
struct Level {
    int xp = 0;
    int dna = 0;
};

// The player's progress: the level index and the XP inside the level on the 32-level curve,
// the counters kept per level (deaths, battle royale, play time) and for life (the two
// currencies earned and spent). Every change is stored at once.
class LevelManager : public engine::DataAsset {
public:
    static constexpr int kLevelCount = 32;
    static constexpr int kTopLevel = kLevelCount - 1;

    ~LevelManager() override;

    // The instance loaded last; empty once it is unloaded.
    static engine::Ref<LevelManager> current;

    engine::Ref<Economy::Coins::CoinManager> plasma;
    engine::Ref<Economy::Coins::CoinManager> gen;
    engine::Ref<Microbes::Talents::TalentTree> talentTree;  // receives a point per level-up
    // Set at load when no level was stored yet; the introduction reads it.
    bool firstStart = false;
    std::array<struct Level, kLevelCount> levels = Curve();
    // XP earning multipliers; whoever adds one keeps it alive. The load starts a new list.
    std::vector<std::shared_ptr<const ValueMultiplier>> multipliers;

    Microbes::MicrobeSignal OnCurrentMicrobe;
    engine::Event<> OnInitialized;
    FloatSignal OnXPChanged;
    IntSignal OnLevelChanged;
    IntSignal OnLevelComplited;

    // The player's microbe; setting it announces it through the current manager.
    static Microbes::Microbe* CurrentMicrobe() { return currentMicrobe.Get(); }
    static void SetCurrentMicrobe(Microbes::Microbe* microbe);

    // The 0-based level index; the player sees LevelID + 1.
    int LevelID() const { return level; }
    // Stores "PlayerLevel" and raises OnLevelChanged.
    void SetLevelID(int value);
    int Xp() const { return xp; }
    // Runs the level-ups the XP reaches, then stores "PlayerXP" and announces the rest once.
    void SetXp(int value);
    const struct Level& Level() const { return levels[static_cast<size_t>(level)]; }
    const struct Level& NextLevel() const;
    bool IsMaxLeveL() const { return level >= kTopLevel; }
    bool Initialized() const { return initialized; }

    // The counters; each setter stores its key at once.
    int Deaths() const { return deaths; }
    void SetDeaths(int value);
    int BR_Games() const { return br_games; }
    void SetBR_Games(int value);
    int BR_Top1Ranks() const { return br_top1Ranks; }
    void SetBR_Top1Ranks(int value);
    int BR_Kills() const { return br_kills; }
    void SetBR_Kills(int value);
    int BR_RankSum() const { return br_rankSum; }
    void SetBR_RankSum(int value);
    int EarnedPlasma() const { return earnedPlasma; }
    void SetEarnedPlasma(int value);
    // The negative of the plasma spent.
    int SpentPlasma() const { return spentPlasma; }
    void SetSpentPlasma(int value);
    int EarnedGenes() const { return earnedGenes; }
    void SetEarnedGenes(int value);
    int SpentGenes() const { return spentGenes; }
    void SetSpentGenes(int value);
    // Seconds played at this level.
    float SpentTime() const { return spentTime; }
    void SetSpentTime(float value);

    // Adds the XP with the multipliers; returns what was added. XP and deaths hold at the
    // top of the int range rather than overflow.
    int EarnXP(int value);
    // The player's death: counted at this level, and an interstitial is asked for.
    void Die();
    void AddXpMultiplier(std::shared_ptr<const ValueMultiplier> multiplier);
    void RemoveXpMultiplier(const std::shared_ptr<const ValueMultiplier>& multiplier);

    // Becomes current, builds the curve and reads the level (clamped onto the curve), the XP
    // and the counters; then listens to the currencies and raises OnInitialized.
    void OnEnable() override;
    // Stops listening to the currencies.
    void OnDisable() override;

    static std::array<struct Level, kLevelCount> Curve();

private:
    void LevelUp();
    void SendLevelComplete();
    void ClearLevelCounters();
    void ListenToCurrencies();
    void StopListening();
    void OnPlasmaUpdated(int coins, int difference);
    void OnGenesUpdated(int coins, int difference);

    static engine::Ref<Microbes::Microbe> currentMicrobe;
    int level = 0;
    int xp = 0;
    int deaths = 0;
    int br_games = 0;
    int br_top1Ranks = 0;
    int br_kills = 0;
    int br_rankSum = 0;
    int earnedPlasma = 0;
    int spentPlasma = 0;
    int earnedGenes = 0;
    int spentGenes = 0;
    float spentTime = 0.0f;
    bool initialized = false;
    // The currencies listened to, which may differ from plasma and gen once those are changed.
    engine::Ref<Economy::Coins::CoinManager> heardPlasma;
    engine::Ref<Economy::Coins::CoinManager> heardGenes;
};

}  // namespace Zorv::Player::Progress
