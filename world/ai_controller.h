#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "foundation/object_factor.h"
#include "microbe/skill.h"
#include "world/active_item_point.h"
#include "world/brain_areas.h"

class Food;
class MicrobeMotion;

namespace engine {
class GameObject;
}
namespace Zorv::Mechanics {
class Injurable;
}
namespace Zorv::Microbes {
class Microbe;
namespace Skins {
class Skin;
}
}  // namespace Zorv::Microbes

namespace Zorv::Microbes::Control::AI {

// An editor value that no code reads.
enum class AINature { Aggresive = 0, Neutral = 1, Pacific = 2 };

// The computer's control of a microbe. Once the microbe has its skin it builds a brain over
// scoring records; every decidePeriod it chooses whom to fear and whom to attack, every
// frame it sums a steering direction (and may fire an item point or a skill), and every
// physics step it drives the body with that direction.
class AIController : public engine::Component {
public:
    // Personality, copied into the brain when it is built.
    float maxProvocativeDistance = 10.0f;  // in units of the enemy's visibility
    float frightPoint = -1.0f;             // win factors at or below make a danger
    float fearFactor = 1.0f;
    float greed = 1.0f;
    float aggresionPoint = 1.0f;  // a weighted victim below this is not attacked
    float accumulatedRevenge = 0.0f;
    float idleSearchTime = 3.0f;
    float decidePeriod = 1.0f;
    bool attackAnyway = false;
    AINature nature = AINature::Aggresive;

    engine::Ref<Microbe> microbe;
    // The object of the detector whose found and lost signals are wired to this controller;
    // switched off until the brain exists.
    engine::Ref<engine::GameObject> detector;
    std::vector<engine::Ref<Microbe>> detectedMicrobes;
    std::vector<engine::Ref<Microbe>> threateningMicrobes;  // not read
    std::vector<engine::Ref<::Food>> detectedFood;          // not used
    engine::Ref<::MicrobeMotion> motion;
    bool debug = false;                        // not read
    std::shared_ptr<RecordNode> max_distance;  // not used
    std::shared_ptr<SelfBrainArea> selfBrainArea;
    std::vector<std::shared_ptr<EnemyBrainArea>> enemyBrainAreas;
    ActiveItemPoint activePoint;
    // Pulls set by other components: 0 by the battle-royale zone, 1 by the virus-carrier AI.
    // An entry with no object adds nothing.
    std::array<std::shared_ptr<ObjectFactor>, 2> externalFactors{std::make_shared<ObjectFactor>(),
                                                                 std::make_shared<ObjectFactor>()};
    engine::Event<> OnInitialized;

    bool IsInitialized() const { return initialized; }

    // Builds the brain and starts deciding; once only.
    void Initialize();
    void Decide();
    void ReScheduleDeciding(float delay);
    void ChooseDangers();
    void ChooseVictim();
    void SelectIdleDirection();

    void OnSkinInitialized(Microbe* owner, Skins::Skin* skin);
    // From the health component: each hit adds the share of the HP it took.
    void OnDamaged(Zorv::Mechanics::Injurable* injurable, float damage, float health);
    void OnDetectedMicrobe(Microbe* detected);
    void OnLostMicrobe(Microbe* lost);
    virtual std::shared_ptr<EnemyBrainArea> AddEnemy(Microbe* enemy);
    void ClearEnemyList();
    // Drops the areas whose enemy no longer exists.
    void CheckEnemies();
    void OnMicrobeThreatened(Microbe* threatening);
    void OnMicrobeLeftOff(Microbe* threatening);
    void AddMicrobe(Microbe* added);

    // One action slot per available skill, each skill on its own.
    void ApplyAllSkills();
    // A random applied, available skill that lists any of the triggers; none when there is none.
    std::shared_ptr<Skill> GetRandomTriggeredSkill(const std::vector<SkillActivatingTrigger>& triggers) const;

    // This frame's steering, its thrust reduction and the dangers of the last decision.
    engine::Vector2 Direction() const { return direction; }
    float LevelDrag() const { return levelDrag; }
    engine::Vector2 IdleDirection() const { return idleDirection; }
    const std::vector<std::shared_ptr<ObjectFactor>>& DefenceFactors() const { return defenceFactors; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // The steering step.
    void Update() override;
    void FixedUpdate() override;
    const engine::MethodTable* Methods() const override;

protected:
    bool initialized = false;

private:
    void StartTimers();
    void StopTimers();
    void Steer();
    // Adds the active point's pull, or fires it; true when the microbe has a stimulus.
    bool UsePoint();
    void TrySkills(bool stimulus);
    void TrySkill(std::vector<SkillActivatingTrigger> triggers, float& lastTime);
    void Subscribe(Microbe& enemy);
    void Unsubscribe(Microbe& enemy);
    void Unsubscribe();

    engine::Vector2 idleDirection;
    engine::Vector2 direction;
    float levelDrag = 0.0f;
    float lastStymulusSkillTime = 0.0f;
    float lastNoStymulusSkillTime = 0.0f;
    std::vector<std::shared_ptr<ObjectFactor>> defenceFactors;
    engine::Ref<Microbe> skinSource;                       // waited on for the skin
    engine::Ref<Zorv::Mechanics::Injurable> damageSource;  // OnDamaged subscribed
};

}  // namespace Zorv::Microbes::Control::AI
