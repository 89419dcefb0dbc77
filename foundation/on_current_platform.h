#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace Events {

// Raises the signal of the platform the game runs on, when asked.
class OnCurrentPlatform : public engine::Component {
public:
    engine::Event<> OnAndroid;
    engine::Event<> OnIOS;
    engine::Event<> OnEditor;
    engine::Event<> OnNotEditor;

    // OnAndroid or OnIOS on those platforms; nothing on the desktop.
    void InvokePlatform();
    // OnNotEditor in a built game.
    void InvokeEditor();
};

}  // namespace Events
