/*
 * Shows a level manager's progress and a microbe's health on bars and a text field. Start writes
 * the first values and then subscribes, after which the listeners keep the display current. HP
 * changes go straight to the bar, while XP changes are only passed on through OnXPChanged.
 * OnDestroy unsubscribes from the objects that Start recorded.
 */
#include "world/status_bar.h"

#include <string>

#include "foundation/advanced_text.h"
#include "foundation/progress_bar.h"
#include "microbe/injurable.h"
#include "microbe/microbe.h"
#include "progression/level_manager.h"

namespace Zorv::UI {

void StatusBar::Start() {
    Player::Progress::LevelManager* levels = levelManager.Get();
    Mechanics::Injurable* health = microbe ? microbe->mainInjuring.Get() : nullptr;
    if (ProgressBar* hp = HPBar.Get(); hp && health) {
        // Maximum and value come from the same reading, so the bar starts full whatever the health
        // is.
        hp->maxValue = health->Health();
        hp->SetValue(health->Health());
    }
    if (levels) {
        if (levels->IsMaxLeveL()) {
            LockMaxLevel();
        } else {
            // Sets the XP bar's maximum for this level before its value is written.
            ShowLevel(levels->LevelID());
            if (ProgressBar* xp = XPBar.Get()) xp->SetValue(static_cast<float>(levels->Xp()));
        }
        levels->OnXPChanged.AddListener(this, &StatusBar::XPChanged);
        levels->OnLevelChanged.AddListener(this, &StatusBar::LevelChanged);
        // Recorded apart from the public levelManager, which may point elsewhere by the time
        // OnDestroy runs.
        listenedLevels = levels;
    }
    if (health) {
        health->OnHPChanged.AddListener(this, &StatusBar::HPChanged);
        health->OnMaxHPChanged.AddListener(this, &StatusBar::MaxHPChanged);
        listenedHealth = health;
    }
}

void StatusBar::OnDestroy() {
    if (Player::Progress::LevelManager* levels = listenedLevels.Get()) {
        levels->OnXPChanged.RemoveListener(this, &StatusBar::XPChanged);
        levels->OnLevelChanged.RemoveListener(this, &StatusBar::LevelChanged);
    }
    if (Mechanics::Injurable* health = listenedHealth.Get()) {
        health->OnHPChanged.RemoveListener(this, &StatusBar::HPChanged);
        health->OnMaxHPChanged.RemoveListener(this, &StatusBar::MaxHPChanged);
    }
}

void StatusBar::XPChanged(float xp) {
    Player::Progress::LevelManager* levels = levelManager.Get();
    // At the top level XP changes are not passed on, so the bar stays at the zero LockMaxLevel
    // gave it.
    if (levels && levels->IsMaxLeveL()) return;
    OnXPChanged.Invoke(xp);
}

// 0.4 HP is shown as 1, while 0 passes unchanged, so the bar reads zero only when no HP is left.
void StatusBar::HPChanged(float hp) {
    // A sliver of HP still shows on the bar.
    if (ProgressBar* bar = HPBar.Get()) bar->SetValue(hp > 0.0f && hp < 1.0f ? 1.0f : hp);
}

void StatusBar::MaxHPChanged(float hp) {
    if (ProgressBar* bar = HPBar.Get()) bar->maxValue = hp;
}

void StatusBar::LevelChanged(int level) {
    Player::Progress::LevelManager* levels = levelManager.Get();
    if (levels && levels->IsMaxLeveL()) {
        LockMaxLevel();
    } else {
        ShowLevel(level);
    }
    // Raised after the text and the bar's maximum are updated, and at the top level too.
    OnLevelChanged.Invoke(level);
}

void StatusBar::LockMaxLevel() {
    if (ProgressBar* xp = XPBar.Get()) xp->SetValue(0.0f);
    SetLevelText(kMaxLevelText);
}

// The level as the player counts it, and the XP it takes to leave it.
void StatusBar::ShowLevel(int level) {
    // Level 0 reads "1". Both callers test for the top level first, so NextLevel() is asked for
    // only below it.
    SetLevelText(std::to_string(level + 1));
    Player::Progress::LevelManager* levels = levelManager.Get();
    if (ProgressBar* xp = XPBar.Get(); xp && levels)
        xp->maxValue = static_cast<float>(levels->NextLevel().xp);
}

void StatusBar::SetLevelText(const std::string& text) {
    if (::UI::AdvancedText* field = levelText.Get()) field->Text(text);
}

}  // namespace Zorv::UI
