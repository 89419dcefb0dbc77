#pragma once

#include <memory>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "microbe/item_point.h"

class Skill;
class SkillAction;
class SkillData;

namespace Zorv::Microbes {
class Microbe;
}
namespace Zorv::Microbes::Skins {
class Skin;
}
namespace Zorv::Microbes::Control::AI {
class AIController;
}

namespace Zorv::Microbes::Items {

// An item point that fires one of its owner's skills, and locks whenever that skill fires.
class SkillItemPoint : public ItemPoint {
public:
    engine::Ref<SkillData> targetSkill;

    std::shared_ptr<Skill> MicrobeSkill() const { return microbeSkill.lock(); }

    void Activate() override;
    bool IsAvailable() const override;
    // At attachment: the lock lasts the skill's recharge, and the point listens to the
    // item's action for the skill (made when the item has none).
    void Initialize() override;

    void Start() override;
    void OnDestroy() override;

private:
    void FindSkill();
    void OnOwnerSkin(Microbe* microbe, Skins::Skin* skin);
    void StopWaiting();

    std::weak_ptr<Skill> microbeSkill;
    engine::Ref<Microbe> waitingOnSkin;
    engine::Ref<Control::AI::AIController> waitingOnBrain;
    engine::ListenerId brainListener = 0;
    std::shared_ptr<SkillAction> lockingAction;
    engine::ListenerId actionListener = 0;
};

}  // namespace Zorv::Microbes::Items
