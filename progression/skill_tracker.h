#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "microbe/microbe_signals.h"

class SkillAction;
class SkillData;
namespace Zorv::Microbes {
class Microbe;
}

namespace Zorv::Player::Progress::Trackers {

// Tells when the microbe activates one of the listed skills.
class SkillTracker : public engine::Component {
public:
    engine::Ref<Microbes::Microbe> microbe;
    std::vector<engine::Ref<::SkillData>> skillDatas;
    SkillSignal OnSkillActivated;

    void SkillActivated(Skill* skill);

    // Listens to the microbe's skill actions of the listed skills as they are now.
    void Start() override;
    void OnDestroy() override;

private:
    struct Heard {
        std::weak_ptr<SkillAction> action;
        engine::ListenerId id;
    };
    std::vector<Heard> heard;
};

}  // namespace Zorv::Player::Progress::Trackers
