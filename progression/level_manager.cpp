#include "progression/level_manager.h"

#include "engine/store/preference_store.h"

namespace Zorv::Player::Progress {

engine::Ref<LevelManager> LevelManager::current;

void LevelManager::SetLevelID(int value) {
    level = value;
    engine::PlayerPrefs::SetInt("PlayerLevel", level);
    OnLevelChanged.Invoke(level);
}

void LevelManager::OnEnable() {
    current = this;
    int stored = engine::PlayerPrefs::GetInt("PlayerLevel", 0);
    SetLevelID(stored < kLevelCount ? stored : kLevelCount - 1);
}

}  // namespace Zorv::Player::Progress
