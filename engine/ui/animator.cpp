/*
 * Keeps tween builders by name and holds at most one built sequence in playing_, which Play,
 * OnEnable and OnDisable replace or kill.
 */
#include "engine/ui/animator.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

void Animator::AddState(std::string name, StateBuilder builder) {
    // An empty builder is dropped, so Play can call whatever it finds; a repeated name replaces
    // the earlier builder.
    if (builder) states_[std::move(name)] = std::move(builder);
}

bool Animator::HasState(std::string_view name) const {
    return states_.find(name) != states_.end();
}

void Animator::Play(std::string_view name) {
    auto state = states_.find(name);
    if (state == states_.end()) {
        Log::WarningFormat("Animator on {0} has no state \"{1}\"", gameObject().name, name);
        return;
    }
    playing_.Kill();
    current_ = state->first;
    playing_ = state->second(gameObject());
}

void Animator::OnEnable() {
    if (!defaultState.empty()) Play(defaultState);
}

void Animator::OnDisable() {
    playing_.Kill();
}

}  // namespace engine
