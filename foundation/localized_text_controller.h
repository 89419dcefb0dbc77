#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class LocalizedText;
}

namespace UI {

// Puts values into a localised text's phrase arguments, bound to value signals:
// CurrentArgID chooses which argument the next call fills. A negative ID fills none.
class LocalizedTextController : public engine::Component {
public:
    engine::Ref<engine::LocalizedText> localizedText;

    int CurrentArgID() const { return currentArgID; }
    void SetCurrentArgID(int id) { currentArgID = id; }

    void SetCurrentArg(const std::string& arg);
    // Its decimal text.
    void SetCurrentArg(int arg);
    // The shortest text that reads back as the same float, with "." (2.5 gives "2.5", 3 gives "3").
    void SetCurrentArg(float arg);

private:
    int currentArgID = 0;
};

}  // namespace UI
