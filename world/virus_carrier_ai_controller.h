#pragma once

#include <memory>

#include "engine/core/object.h"
#include "world/ai_controller.h"

namespace engine {
class Transform;
}
namespace Zorv::Microbes::Items {
class ItemPoint;
}
namespace Zorv::Mechanics::VirusCarrier {
class Virus;
class VirusHost;
namespace Teams {
class VCTeam;
}
}  // namespace Zorv::Mechanics::VirusCarrier

namespace Zorv::Microbes::Control::AI {

// The AI of a virus-carrier match: it is pulled toward its team's virus while the virus is
// free, steers the virus it carries onto the enemy base and fires its virus point there, and
// rates enemies that carry a virus higher, fighting less keenly while it carries one.
class VirusCarrierAIController : public AIController {
public:
    static constexpr float kVirusPull = 10.0f;        // on top of the virus
    static constexpr float kVirusPullRange = 100.0f;  // units; no pull from here on

    engine::Ref<Items::ItemPoint> virusItemPoint;
    // Of the last enemy added.
    std::shared_ptr<RecordNode> n_virusHost;
    std::shared_ptr<RecordNode> n_myVirusHost;
    std::shared_ptr<SingleRecordNode> n_virusHostInfected;
    std::shared_ptr<SingleRecordNode> n_myVirusHostInfected;
    std::shared_ptr<DoubleRecordNode> n_affectEnemyInfected;
    std::shared_ptr<DoubleRecordNode> n_affectMeInfected;
    engine::Ref<Mechanics::VirusCarrier::VirusHost> myHost;
    engine::Ref<Mechanics::VirusCarrier::Teams::VCTeam> myTeam;
    engine::Ref<engine::Transform> enemyBaseClosestPoint;

    // The team's virus; none without a team.
    Mechanics::VirusCarrier::Virus* Virus() const;

    // Moves the virus point onto the virus and aims it at the enemy base's bone nearest to it.
    void SetVirusPointPosition(Mechanics::VirusCarrier::Virus* virus);

    // The enemy's area, with its win factor raised when it carries a virus and lowered
    // while this microbe carries one.
    std::shared_ptr<EnemyBrainArea> AddEnemy(Microbe* enemy) override;

    // Takes the host and the team, points the virus pull and keeps the bases out of sight.
    void Start() override;
    // The virus pull or the delivery, then the base step.
    void Update() override;

private:
    void PointPullAtVirus(Mechanics::VirusCarrier::Virus& virus, float weight);
};

}  // namespace Zorv::Microbes::Control::AI
