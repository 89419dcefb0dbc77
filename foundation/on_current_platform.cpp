/*
 * Each call asks the engine afresh where the game runs and raises at most one signal.
 */
#include "foundation/on_current_platform.h"

#include "engine/time/time.h"

namespace Events {

void OnCurrentPlatform::InvokePlatform() {
    switch (engine::Application::platform()) {
        case engine::RuntimePlatform::Android:
            OnAndroid.Invoke();
            break;
        case engine::RuntimePlatform::IPhonePlayer:
            OnIOS.Invoke();
            break;
        default:
            break;
    }
}

// Independent of InvokePlatform: one of the two signals is raised on every call, whatever the
// platform.
void OnCurrentPlatform::InvokeEditor() {
    if (engine::Application::isEditor()) {
        OnEditor.Invoke();
    } else {
        OnNotEditor.Invoke();
    }
}

}  // namespace Events
