/*
 * Shows and hides a tab's objects as its component is enabled and disabled, and moves the
 * selection among its sub-tabs by enabling and disabling them. Selection therefore works down the
 * tree through each sub-tab's own OnEnable and OnDisable.
 */
#include "foundation/tab_level.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace UI::Tabs {

void TabLevel::OnEnable() {
    Show();
}

void TabLevel::Start() {
    // Normally OnEnable has already shown the tab; the flag keeps Start from raising OnEnabled a
    // second time.
    if (!initialized) Show();
}

void TabLevel::Show() {
    initialized = true;
    for (const auto& object : activatedObjects) {
        if (engine::GameObject* shown = object.Get()) shown->SetActive(true);
    }
    OnEnabled.Invoke(this);
    engine::Log::Info("Enable tab " + gameObject().name);
}

void TabLevel::OnDisable() {
    for (const auto& object : activatedObjects) {
        if (engine::GameObject* hidden = object.Get()) hidden->SetActive(false);
    }
    OnDisabled.Invoke(this);
    engine::Log::Info("Disable tab " + gameObject().name);
}

void TabLevel::SetAllSubLevels(bool shown) {
    for (const auto& level : subLevels) {
        if (TabLevel* tab = level.Get()) tab->SetEnabled(shown);
    }
}

void TabLevel::SetCurrentSubLevel(TabLevel* value) {
    TabLevel* current = currentSubLevel.Get();
    // With nothing selected in this mode all sub-tabs may be showing, so they are hidden before
    // the chosen one is enabled.
    if (!current && value && unselecting && selectAllWhenUnselected) SetAllSubLevels(false);
    if (value && value != current) {
        // The new tab is enabled before the old one is disabled, and currentSubLevel changes last:
        // signals raised in between still see the old selection.
        value->SetEnabled(true);
        if (current) current->SetEnabled(false);
        currentSubLevel = value;
        return;
    }
    // Here value is null or already current. Without unselecting, both leave the selection as it
    // is, so Unselect() has no effect.
    if (!unselecting) return;
    if (selectAllWhenUnselected) {
        SetAllSubLevels(true);
    } else if (current) {
        current->SetEnabled(false);
    }
    currentSubLevel.Reset();
}

}  // namespace UI::Tabs
