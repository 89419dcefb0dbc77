/*
 * Holds one prize card, copies the prize's details to whichever widgets are set, and passes a
 * claim on to the prize.
 */
#include "progression/rewarding_item.h"

#include <string>

#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Economy::Rewards {

void RewardingItem::SetId(int value) {
    id = value;
    if (idText) idText->SetText(std::to_string(id));
}

void RewardingItem::SetPrize(std::shared_ptr<Prize> value) {
    // The prize is replaced even by null, after which Claim does nothing.
    prize = std::move(value);
    if (!prize) return;
    if (nameText) nameText->SetText(prize->Name());
    if (descriptionText) descriptionText->SetText(prize->Description());
    if (image) image->SetSprite(prize->Image());
}

void RewardingItem::SetSelected(bool value) {
    // Events fire on a change only, so deselecting a card that was never selected stays silent.
    if (selected == value) return;
    selected = value;
    if (selected)
        OnSelected.Invoke();
    else
        OnUnSelected.Invoke();
}

void RewardingItem::Claim() {
    if (prize) prize->Claim();
}

}  // namespace Economy::Rewards
