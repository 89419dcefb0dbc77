/*
 * Answers questions about a microbe's items and passes colours and actions on to them. Two lists
 * are used: attachedItems for combat power and lookup by name, and places, indexed by bone, for
 * damage dealers and colours. Both may hold dead references, which are skipped.
 */
#include <algorithm>

#include "engine/core/game_object.h"
#include "foundation/color_setting.h"
#include "microbe/damagable.h"
#include "microbe/item.h"
#include "microbe/microbe.h"

namespace Zorv::Microbes {

float Microbe::CombatPower() {
    float sum = 0.0f;
    for (const auto& attached : attachedItems) {
        if (Items::Item* item = attached.Get()) sum += item->CombatPower();
    }
    // Items add to a base of 1, so a bare microbe still has power. Items worth 0.5 and 1.5 with a
    // multiplier of 2 give (1 + 2) * 2 = 6.
    combatPower = (1.0f + sum) * combatPowerMultiplier;
    return combatPower;
}

std::vector<Items::Item*> Microbe::GetAllAttachedItems(const std::string& name) const {
    std::vector<Items::Item*> found;
    for (const auto& attached : attachedItems) {
        Items::Item* item = attached.Get();
        if (item && item->gameObject().name == name) found.push_back(item);
    }
    return found;
}

void Microbe::ForeachDamagable(const std::function<void(Zorv::Mechanics::Damagable&)>& action) const {
    for (const auto& place : places) {
        Items::Item* item = place.item.Get();
        if (!item) continue;
        for (const auto& dealer : item->damagables) {
            if (auto* live = dealer.Get()) action(*live);
        }
    }
}

void Microbe::SetColor(engine::Color color) {
    if (auto* setting = colorSetting.Get()) setting->ApplyColor(color);
}

void Microbe::SetAttachmentColorAll(engine::Color color) {
    for (const auto& place : places) {
        if (Items::Item* item = place.item.Get()) item->SetColor(color);
    }
}

void Microbe::SetAttachmentColor(engine::Color color, int boneID) {
    // The bone number is an index into places, and one outside the list is ignored.
    if (boneID < 0 || boneID >= static_cast<int>(places.size())) return;
    if (Items::Item* item = places[static_cast<size_t>(boneID)].item.Get()) item->SetColor(color);
}

}  // namespace Zorv::Microbes
