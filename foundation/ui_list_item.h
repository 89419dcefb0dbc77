#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class RectTransform;
}

namespace UI {

class UIList;
class UIListItem;

class UIListItemSignal : public engine::Event<UIListItem*> {};

// A row of a UIList. Showing or hiding it lays its list out again; it slides to the place
// the list gives it after its delay.
class UIListItem : public engine::Component {
public:
    engine::Ref<UIList> list;
    UIListItemSignal OnShow;
    UIListItemSignal OnHide;
    float animationDuration = 0.0f;  // 0 places the row at once when its delay has passed
    float delay = 1.0f;

    bool Visible() const { return visible; }
    void SetVisible(bool value);
    void Show();
    void Hide();
    // Slides to pos, from wherever an earlier slide has got to.
    void SetupPosition(engine::Vector2 pos);
    engine::RectTransform& rectTransform();

private:
    engine::Ref<engine::RectTransform> rect;
    bool visible = false;
};

}  // namespace UI
