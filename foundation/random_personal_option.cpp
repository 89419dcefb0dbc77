/*
 * Raises one option's event, chosen at random or recalled by name from the stored preferences.
 * Invoke tries the recall first and falls back to a new draw, which overwrites the stored name.
 */
#include "foundation/random_personal_option.h"

#include "engine/core/random.h"
#include "engine/store/preference_store.h"

namespace Events {

void RandomPersonalOption::Invoke() {
    if (once && engine::PlayerPrefs::HasKey(key)) {
        std::string stored = engine::PlayerPrefs::GetString(key, "");
        for (auto& option : options) {
            if (option.optionName == stored) {
                option.OnOptionInvoke.Invoke();
                return;
            }
        }
    }
    // Reached with once off, with nothing stored, or when the stored name matches no option, as
    // after a rename; the new pick then replaces the stale name.
    InvokeRandomOption();
}

void RandomPersonalOption::InvokeRandomOption() {
    std::string name;
    if (PersonalOptionEvent* option = ChooseRandomOption(name)) option->OnOptionInvoke.Invoke();
}

PersonalOptionEvent* RandomPersonalOption::ChooseRandomOption(std::string& optionName) {
    if (options.empty()) return nullptr;
    auto index = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(options.size())));
    PersonalOptionEvent& option = options[index];
    optionName = option.optionName;
    // Written even with once off, so switching it on later recalls the latest pick.
    engine::PlayerPrefs::SetString(key, optionName);
    return &option;
}

}  // namespace Events
