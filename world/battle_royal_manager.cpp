/*
 * Judges the player's match from the world's contestant list and closes it once. Check works out
 * the rank, End records it and announces the result, and isPlaying keeps a later Check from ending
 * the match again.
 */
#include "world/battle_royal_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/method_table.h"
#include "microbe/microbe.h"
#include "progression/level_manager.h"
#include "world/battle_royal_world.h"

namespace Zorv::Management {

using Player::Progress::LevelManager;
using Player::Progress::Results::BattleRoyalResultsTracker;

const engine::MethodTable* BattleRoyalManager::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<BattleRoyalManager>({
        {"Check", &BattleRoyalManager::Check},
        {"Finish", &BattleRoyalManager::Finish},
    });
    return &table;
}

void BattleRoyalManager::Awake() {
    if (Microbes::Microbe* microbe = player.Get())
        battleRoyalResultsTracker = microbe->GetComponentInChildren<BattleRoyalResultsTracker>(true);
}

void BattleRoyalManager::Check() {
    const World::Areas::BattleRoyal::BattleRoyalWorld* world = battleRoyalWorld.Get();
    if (!isPlaying || !world) return;
    const Microbes::Microbe* playing = player.Get();
    // A player that no longer exists counts as out, just like an unlisted one. While the player is
    // listed with others, the match goes on.
    if (playing && world->Lists(*playing)) {
        if (world->ListedCount() == 1) End(1, true);
    } else {
        // Those still listed all rank above the player: with four left, the rank is 5.
        End(world->ListedCount() + 1, false);
    }
}

void BattleRoyalManager::End(int rank, bool won) {
    // Cleared first, so a listener that calls Check again finds the match closed.
    isPlaying = false;
    BattleRoyalResultsTracker* results = battleRoyalResultsTracker.Get();
    if (results) results->SetRank(rank);
    // Without a tracker the kills count as 0 and the listeners receive null; without a
    // LevelManager only the statistics are skipped.
    if (LevelManager* levels = LevelManager::current.Get()) {
        levels->SetBR_Games(engine::Mathf::SaturatingAdd(levels->BR_Games(), 1));
        if (won) levels->SetBR_Top1Ranks(engine::Mathf::SaturatingAdd(levels->BR_Top1Ranks(), 1));
        levels->SetBR_Kills(engine::Mathf::SaturatingAdd(levels->BR_Kills(), results ? results->Kills() : 0));
        levels->SetBR_RankSum(engine::Mathf::SaturatingAdd(levels->BR_RankSum(), rank));
    }
    if (won)
        OnWin.Invoke(results);
    else
        OnDefeat.Invoke(results);
}

}  // namespace Zorv::Management
