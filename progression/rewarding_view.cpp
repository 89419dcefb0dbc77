/*
 * Keeps a strip of prize cards in step with a scrollbar and a selection. Cards enter through
 * either Add, which parents, numbers and shows them, and leave through Remove or Clear, which also
 * destroy their game objects. An index maps to a scrollbar position with ItemScrollValue and back
 * with ClosestItem; GoToItem uses the first to start a tween, and Update uses both to settle the
 * bar.
 */
#include "progression/rewarding_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/time/time.h"
#include "engine/tween/tweens.h"
#include "engine/ui/slider.h"

namespace Economy::Rewards {

RewardingItem* RewardingView::Item(int id) const {
    return id >= 0 && id < Count() ? items[static_cast<size_t>(id)].Get() : nullptr;
}

void RewardingView::Add(std::shared_ptr<Prize> prize) {
    auto* card = engine::Instantiate<RewardingItem>(itemOriginal, parent.Get());
    if (!card) {
        engine::Log::WarningFormat("{0}: the card template holds no prize card.", gameObject().name);
        return;
    }
    card->SetPrize(std::move(prize));
    Add(*card);
}

void RewardingView::Add(RewardingItem& card) {
    card.transform().SetParent(parent.Get(), false);
    items.emplace_back(&card);
    // The card is already in the list here, so the ids handed to cards start at 1, while Item
    // takes indexes from 0.
    card.SetId(Count());
    card.gameObject().SetActive(true);
}

void RewardingView::Remove(RewardingItem* card) {
    if (!card) return;
    std::erase_if(items, [card](const engine::Ref<RewardingItem>& each) { return each.Get() == card; });
    engine::Destroy(card->gameObject());
}

void RewardingView::Clear() {
    // The list is emptied before the first card is destroyed, so code run by a destruction finds
    // Count() at 0.
    std::vector<engine::Ref<RewardingItem>> cards = std::move(items);
    items.clear();
    for (const auto& card : cards) {
        if (card) engine::Destroy(card->gameObject());
    }
}

float RewardingView::ItemScrollValue(int id) const {
    // Fewer than two cards would make the divisor below 0 or negative. With five cards, index 1
    // gives 1 / 4 = 0.25.
    if (Count() < 2) return static_cast<float>(id);
    return static_cast<float>(id) / static_cast<float>(Count() - 1);
}

int RewardingView::ClosestItem(float value) const {
    return static_cast<int>(std::nearbyint(static_cast<float>(Count() - 1) * value));
}

float RewardingView::ScrollValue() const {
    return scrollbar ? scrollbar->value() : 0.0f;
}

void RewardingView::SetSelectedID(int id) {
    selectedID = id;
    selectedValue = ItemScrollValue(id);
    if (RewardingItem* card = Item(id)) card->SetSelected(true);
}

void RewardingView::GoToItem(int id, float time) {
    // Ends the earlier scroll first, or two tweens would write the same bar.
    scrollTween.Kill();
    if (engine::Slider* bar = scrollbar.Get()) {
        scrollTween = engine::Tweens::To(
            *bar, [bar] { return bar->value(); }, [bar](float value) { bar->SetValue(value); },
            ItemScrollValue(id), time);
    }
    SetSelectedID(id);
}

void RewardingView::Update() {
    engine::Slider* bar = scrollbar.Get();
    if (!stabilization || !bar || items.empty()) return;
    const float value = bar->value();
    const float target = ItemScrollValue(ClosestItem(value));
    // The step is a share of what is left: a frame of 0.02 s covers 5 * 0.02 = a tenth of it, so
    // the strip slows as it nears the card.
    bar->SetValue(engine::Mathf::Lerp(value, target, kSettlingRate * engine::Time::deltaTime()));
}

}  // namespace Economy::Rewards
