/*
 * Gives UI objects colour requests that do nothing by default; the text object passes a colour on
 * to its `Text` component.
 */
#include "foundation/ui_object.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace UI::Objects {

void UIObject::SetColor(engine::Color /*color*/) {}
void UIObject::SetColorGrayScale(float /*grayScale*/) {}
void UIObject::SetColorAlpha(float /*alpha*/) {}

engine::Text* UIObjectText::Text() const {
    // A failed search is not remembered, so a `Text` added later is still found.
    if (!text) text = GetComponent<engine::Text>();
    return text.Get();
}

void UIObjectText::SetColor(engine::Color color) {
    if (engine::Text* field = Text()) field->SetColor(color);
}

}  // namespace UI::Objects
