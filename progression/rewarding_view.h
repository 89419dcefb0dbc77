#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/tween/tween.h"
#include "progression/prize.h"
#include "progression/rewarding_item.h"

namespace engine {
class Slider;
class Transform;
}  // namespace engine

namespace Economy::Rewards {

// A strip of prize cards along a scrollbar from 0 (the first card) to 1 (the last). While
// stabilising, a released strip settles on its closest card.
class RewardingView : public engine::Component {
public:
    static constexpr float kSettlingRate = 5.0f;  // of the distance left, per second

    engine::Template itemOriginal;  // a card: its root holds a RewardingItem
    engine::Ref<engine::Transform> parent;
    std::vector<engine::Ref<RewardingItem>> items;
    engine::Ref<engine::Slider> scrollbar;
    engine::Tween scrollTween;
    float selectedValue = 0.0f;

    int SelectedID() const { return selectedID; }
    // Selects card id; the other cards keep their selection.
    void SetSelectedID(int id);
    bool Stabilization() const { return stabilization; }
    void SetStabilization(bool value) { stabilization = value; }

    // None outside the strip.
    RewardingItem* Item(int id) const;
    int Count() const { return static_cast<int>(items.size()); }
    void Add(std::shared_ptr<Prize> prize);
    void Add(RewardingItem& card);
    void Remove(RewardingItem* card);
    void Clear();
    // Scrolls to card id over time seconds and selects it.
    void GoToItem(int id, float time);
    float ItemScrollValue(int id) const;
    // Halves go to the even card.
    int ClosestItem(float value) const;
    float ScrollValue() const;

    void Update() override;

private:
    int selectedID = 0;
    bool stabilization = true;
};

}  // namespace Economy::Rewards
