#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "foundation/signals.h"

namespace Events::Invokers {

// Raises a signal on request, for wiring one signal to another.
class BaseSignalInvoker : public engine::Component {
public:
    engine::Event<> OnAction;

    void DoAction() { OnAction.Invoke(); }
};

class FloatSignalInvoker : public engine::Component {
public:
    FloatSignal OnEvent;

    void InvokeEvent(float value) { OnEvent.Invoke(value); }
};

class StringSignalInvoker : public engine::Component {
public:
    StringSignal OnEvent;

    const std::string& DefaultString() const { return defaultString; }
    void SetDefaultString(std::string value) { defaultString = std::move(value); }

    void InvokeEvent(const std::string& text) { OnEvent.Invoke(text); }
    void InvokeEventDefault() { OnEvent.Invoke(defaultString); }
    // Raise the text only when it equals (or differs from) the default string, case included.
    void CheckEqual(const std::string& text) {
        if (text == defaultString) OnEvent.Invoke(text);
    }
    void CheckNotEqual(const std::string& text) {
        if (text != defaultString) OnEvent.Invoke(text);
    }

private:
    std::string defaultString;
};

}  // namespace Events::Invokers
