#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {
class LocalizedText;
class Text;
}  // namespace engine

namespace Zorv::UI {

// The large notice in the middle of the screen: a localised phrase that pops up in a colour,
// stays a moment and shrinks away. A new phrase cuts the last one short wherever it stands.
class BigNotification : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    engine::Ref<engine::LocalizedText> localizedText;
    float defaultShowTime = 0.3f;
    float defaultStayTime = 1.5f;

    void ShowPhrase(const std::string& phrase, engine::Color color, float showHideTime, float stayTime);
    void ShowPhrase(const std::string& phrase, engine::Color color);
    // In the text's current colour.
    void ShowPhrase(const std::string& phrase);
    // Grows to 0.9 over showHideTime, to full size over stayTime, and shrinks to nothing over
    // showHideTime, starting from the scale it has now.
    void Animate(float showHideTime, float stayTime);

private:
    engine::Sequence sequence;
};

}  // namespace Zorv::UI
