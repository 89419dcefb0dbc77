/*
 * Replaces a field's text through a zero-length tween that waits out the delay, with an event on
 * either side.
 */
#include "foundation/advanced_text.h"

#include "engine/tween/tweens.h"
#include "engine/ui/text.h"

namespace UI {

std::string AdvancedText::Text() const {
    const engine::Text* text = field.Get();
    return text ? text->text() : std::string();
}

void AdvancedText::Text(const std::string& text) {
    engine::Text* target = field.Get();
    if (!target) return;
    OnPreTextChanged.Invoke(target->text());
    // Without this, a change still waiting would land on top of the newer one.
    engine::Tweens::Kill(*target);
    // The tween can outlast the field or this component, so its callbacks hold Refs and check
    // them.
    engine::Ref<engine::Text> shown(target);
    engine::Ref<AdvancedText> self(this);
    engine::Tweens::ToText(
        *target, [shown] { return shown ? shown->text() : std::string(); },
        [shown](std::string value) {
            if (shown) shown->SetText(std::move(value));
        },
        text, 0.0f, engine::ScrambleMode::Numerals)
        .SetDelay(delayToChange)
        .OnComplete([self, text] {
            if (self) self->OnPostTextChanged.Invoke(text);
        });
}

}  // namespace UI
