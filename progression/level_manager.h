#pragma once

#include "engine/core/data_asset.h"
#include "engine/core/object.h"
#include "foundation/signals.h"

namespace Zorv::Player::Progress {

// The player's progress. So far only the level index is kept; the XP curve, the XP and
// the counters are still to come.
class LevelManager : public engine::DataAsset {
public:
    static constexpr int kLevelCount = 32;

    // The instance loaded last; empty once it is unloaded.
    static engine::Ref<LevelManager> current;

    IntSignal OnLevelChanged;

    // The 0-based level index; the player sees LevelID + 1.
    int LevelID() const { return level; }
    // Stores "PlayerLevel" and raises OnLevelChanged.
    void SetLevelID(int value);

    // Becomes current and reads the stored level (the top index when it lies beyond the curve).
    void OnEnable() override;

private:
    int level = 0;
};

}  // namespace Zorv::Player::Progress
