#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace Events {

// Tells whether the player has reached a level index (counted from 0).
class OnIsLevelRiched : public engine::Component {
public:
    int levelID = 10;
    bool checkOnEnable = true;
    engine::Event<> OnReached;
    engine::Event<> OnNotReached;

    void OnEnable() override;
    // OnNotReached below levelID, else OnReached; nothing without a loaded level manager.
    void Check();
};

}  // namespace Events
