#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace engine {

class GameObject;

// Named states of an object's motion, each a tween sequence that content builds for the
// object. Playing a state kills the one playing where it stands and plays the named one from
// its start, so playing the same state again restarts it. The default state, when set,
// plays whenever the animator is enabled; disabling it kills what plays.
class Animator : public Component {
public:
    // Builds a state's timeline on the object; the animator owns and plays what it returns.
    using StateBuilder = std::function<Sequence(GameObject& object)>;

    std::string defaultState;

    void AddState(std::string name, StateBuilder builder);
    bool HasState(std::string_view name) const;
    // An unknown name is logged and leaves what plays alone.
    void Play(std::string_view name);
    // The last state played, also once it has ended; empty before any.
    const std::string& currentState() const { return current_; }
    bool IsPlaying() const { return playing_.IsActive(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    std::map<std::string, StateBuilder, std::less<>> states_;
    std::string current_;
    Sequence playing_;
};

}  // namespace engine
