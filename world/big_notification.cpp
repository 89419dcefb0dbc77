/*
 * Shows a phrase by setting its key and colour, then running a three-step scale sequence. The
 * shorter overloads fill in the missing arguments and pass them on to the four-argument one.
 */
#include "world/big_notification.h"

#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"

namespace Zorv::UI {

void BigNotification::ShowPhrase(const std::string& phrase, engine::Color color, float showHideTime,
                                 float stayTime) {
    if (localizedText) localizedText->SetPhraseName(phrase);
    if (text) text->SetColor(color);
    Animate(showHideTime, stayTime);
}

void BigNotification::ShowPhrase(const std::string& phrase, engine::Color color) {
    ShowPhrase(phrase, color, defaultShowTime, defaultStayTime);
}

void BigNotification::ShowPhrase(const std::string& phrase) {
    const engine::Color current = text ? text->color() : engine::Color::white();
    ShowPhrase(phrase, current);
}

void BigNotification::Animate(float showHideTime, float stayTime) {
    // Two live sequences would both drive the same scale, so the old one ends first. With the
    // default times a phrase then takes 0.3 + 1.5 + 0.3 = 2.1 s.
    sequence.Kill();
    sequence = engine::Tweens::CreateSequence();
    sequence.Append(engine::DOScale(transform(), 0.9f, showHideTime))
        .Append(engine::DOScale(transform(), 1.0f, stayTime))
        .Append(engine::DOScale(transform(), 0.0f, showHideTime));
}

}  // namespace Zorv::UI
