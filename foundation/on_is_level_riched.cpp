/*
 * Compares the current level with levelID, on enabling if asked or when Check is called; an equal
 * level counts as reached.
 */
#include "foundation/on_is_level_riched.h"

#include "progression/level_manager.h"

namespace Events {

void OnIsLevelRiched::OnEnable() {
    if (checkOnEnable) Check();
}

void OnIsLevelRiched::Check() {
    auto* levels = Zorv::Player::Progress::LevelManager::current.Get();
    if (!levels) return;
    if (levels->LevelID() < levelID) {
        OnNotReached.Invoke();
    } else {
        OnReached.Invoke();
    }
}

}  // namespace Events
