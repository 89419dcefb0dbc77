#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace Events {

class PersonalOptionEvent {
public:
    std::string optionName;
    engine::Event<> OnOptionInvoke;

    const std::string& OptionName() const { return optionName; }
};

// Picks one of its options at random and remembers the pick by name in the stored
// preferences; with once set, every later Invoke raises the remembered option again.
class RandomPersonalOption : public engine::Component {
public:
    std::string key;
    bool once = true;
    std::vector<PersonalOptionEvent> options;

    void Invoke();
    void InvokeRandomOption();
    // nullptr when there are no options.
    PersonalOptionEvent* ChooseRandomOption(std::string& optionName);
};

}  // namespace Events
