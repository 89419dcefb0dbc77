#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "foundation/signals.h"

namespace UI {

// One language to choose, bound to its button.
class LanguageItem : public engine::Component {
public:
    std::string language = "English";
    StringSignal OnSelected;

    // Makes the language current (which refreshes every text) and announces it.
    void Select();
};

// The languages the player chooses from; on its first frame it selects the item of the
// current language, so that item's marker shows.
class LanguageChooser : public engine::Component {
public:
    std::vector<engine::Ref<LanguageItem>> items;

    void Start() override;
};

}  // namespace UI
