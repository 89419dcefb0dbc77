#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class Image;
class RectTransform;

// A modal panel: its object stretches over the whole canvas as a blocker image that takes
// every pointer below the panel, and holds the panel (a child, centred) in front of it. It is
// shown and hidden by activating its object; a click on the blocker beside the panel raises
// onBlockerClick (content binds it to closing, or leaves it).
class Dialog : public Component, public IPointerClickHandler {
public:
    Event<> onBlockerClick;

    // Made on first use: the image on its object, and a child named "Panel".
    Image& blocker() const;
    RectTransform& panel() const;

    bool IsShown() const;
    void Show();
    void Hide();

    void Awake() override;
    void OnPointerClick(PointerEventData& eventData) override;

private:
    mutable Ref<Image> blocker_;
    mutable Ref<RectTransform> panel_;
};

}  // namespace engine
