#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "microbe/microbe_parameter_changer.h"
#include "progression/base_booster.h"

namespace Zorv::Microbes {
class Microbe;
}

namespace Zorv::Player::Progress {
class LevelManager;
}

namespace Zorv::Player::Progress::Boosters {

// Changes the parameters of the player's microbe while it runs, and of every new player
// microbe set meanwhile. Each microbe gets the changes once, and loses exactly those.
class ParameterChangerBooster : public BaseBooster {
public:
    engine::Ref<LevelManager> levelManager;
    std::vector<MicrobeParameterChanger> microbeParameterChangers;

    // A new player microbe: the changes of a running booster.
    void ApplyIfIsActive(Microbes::Microbe* microbe);

    void OnEnable() override;
    void OnDisable() override;

protected:
    void Apply() override;
    void UnApply() override;

private:
    std::vector<engine::Ref<Microbes::Microbe>> changed;
    engine::ListenerId microbeListener = 0;
};

}  // namespace Zorv::Player::Progress::Boosters
