#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "progression/prize.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Economy::Rewards {

// A prize card of the scroller, numbered from 1.
class RewardingItem : public engine::Component {
public:
    engine::Ref<engine::Text> idText;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Image> image;

    engine::Event<> OnSelected;
    engine::Event<> OnUnSelected;

    int Id() const { return id; }
    void SetId(int value);
    const std::shared_ptr<Prize>& GetPrize() const { return prize; }
    // A prize shows its name, description and image; none leaves the card as it is.
    void SetPrize(std::shared_ptr<Prize> value);
    bool Selected() const { return selected; }
    void SetSelected(bool value);

    void Claim();

private:
    int id = 0;
    std::shared_ptr<Prize> prize;
    bool selected = false;
};

}  // namespace Economy::Rewards
