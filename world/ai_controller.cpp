/*
 * Steers a microbe by turning scored records of its enemies into one direction vector. Awake waits
 * for the microbe's skin, then Initialize builds the brain, starts the timers and switches the
 * detector on. Detected enemies become brain areas; Decide reads the brain on a timer and leaves
 * its outcome in defenceFactors and activePoint. Update blends those with the external pulls and
 * the idle direction, and FixedUpdate hands the blend to the motion body. Losing an enemy undoes
 * everything its detection set up.
 */
#include "world/ai_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/method_table.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/time/time.h"
#include "microbe/injurable.h"
#include "microbe/item_point.h"
#include "microbe/microbe.h"
#include "microbe/motion.h"
#include "microbe/team.h"

namespace Zorv::Microbes::Control::AI {

namespace {

constexpr float kFirstDecisionDelay = 0.5f;
// A hit that took a quarter of the HP adds 0.25, which fades in 10 seconds.
constexpr float kRevengeDecayPerSecond = 0.025f;
constexpr float kIdleWeight = 0.1f;
constexpr float kSkillAttemptPeriod = 10.0f;  // seconds between two attempts of one lane
constexpr float kDirectedAngle = 10.0f;       // degrees between steering and facing

constexpr const char* kDecide = "Decide";
constexpr const char* kSelectIdleDirection = "SelectIdleDirection";

using SkinInitialized = void (AIController::*)(Microbe*, Skins::Skin*);
constexpr SkinInitialized kOnSkinInitialized = &AIController::OnSkinInitialized;

bool IsFinite(engine::Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// One trigger in common is enough.
bool Lists(const SkillData& data, const std::vector<SkillActivatingTrigger>& triggers) {
    return std::any_of(triggers.begin(), triggers.end(), [&data](SkillActivatingTrigger trigger) {
        return std::find(data.triggers.begin(), data.triggers.end(), trigger) != data.triggers.end();
    });
}

}  // namespace

// Lists the two methods that StartTimers schedules by name, under the same constants that
// CancelInvoke uses.
const engine::MethodTable* AIController::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<AIController>({
        {kDecide, &AIController::Decide},
        {kSelectIdleDirection, &AIController::SelectIdleDirection},
    });
    return &table;
}

void AIController::Awake() {
    // References that are already set are kept; only empty ones are looked up.
    if (!microbe) microbe = GetComponent<Microbe>();
    if (!motion) {
        if (Microbe* owner = microbe.Get()) motion = owner->motion;
    }
    // Off until Initialize, since OnDetectedMicrobe drops whatever it is told before the brain
    // exists.
    if (engine::GameObject* zone = detector.Get()) zone->SetActive(false);
    Microbe* owner = microbe.Get();
    if (!owner) return;
    if (owner->Skin()) {
        Initialize();
        return;
    }
    // Remembered so that Initialize or OnDestroy can remove the listener from the same microbe,
    // even if the microbe field changes meanwhile.
    skinSource = owner;
    owner->OnSkinInitialized.AddListener(this, kOnSkinInitialized);
}

void AIController::OnSkinInitialized(Microbe* /*owner*/, Skins::Skin* /*skin*/) {
    Initialize();
}

void AIController::Initialize() {
    // A later skin raises the same signal: the brain and its timers exist once.
    if (initialized) return;
    if (Microbe* waited = skinSource.Get())
        waited->OnSkinInitialized.RemoveListener(this, kOnSkinInitialized);
    skinSource.Reset();
    Microbe* owner = microbe.Get();
    if (!owner) return;
    // Decide and OnDetectedMicrobe do nothing without the brain, so it is built before the timers
    // start and the detector goes on.
    selfBrainArea = std::make_shared<SelfBrainArea>(*this);
    if (Zorv::Mechanics::Injurable* health = owner->mainInjuring.Get()) {
        damageSource = health;
        health->OnDamaged.AddListener(this, &AIController::OnDamaged);
    }
    StartTimers();
    ApplyAllSkills();
    if (engine::GameObject* zone = detector.Get()) zone->SetActive(true);
    // Set before OnInitialized is raised, so its listeners already see IsInitialized as true.
    initialized = true;
    OnInitialized.Invoke();
}

void AIController::StartTimers() {
    // Clears any running pair first, so a restart never leaves two timers for one method.
    StopTimers();
    InvokeRepeating(kDecide, kFirstDecisionDelay, decidePeriod);
    InvokeRepeating(kSelectIdleDirection, 0.0f, idleSearchTime);
}

void AIController::StopTimers() {
    CancelInvoke(kDecide);
    CancelInvoke(kSelectIdleDirection);
}

void AIController::OnEnable() {
    // Before the brain exists there is nothing to schedule; Initialize starts the timers itself.
    if (initialized) StartTimers();
}

void AIController::OnDisable() {
    ClearEnemyList();
    // Timers outlive a disable; left running, the next enable would start a second pair.
    StopTimers();
}

void AIController::OnDestroy() {
    Unsubscribe();
}

// Removes this controller from the skin, health and enemy events it may still be listed in, so
// none of them calls it after its destruction.
void AIController::Unsubscribe() {
    if (Microbe* waited = skinSource.Get())
        waited->OnSkinInitialized.RemoveListener(this, kOnSkinInitialized);
    if (auto* health = damageSource.Get()) health->OnDamaged.RemoveListener(this, &AIController::OnDamaged);
    skinSource.Reset();
    damageSource.Reset();
    for (const auto& known : detectedMicrobes) {
        if (Microbe* enemy = known.Get()) Unsubscribe(*enemy);
    }
}

void AIController::Decide() {
    if (!selfBrainArea) return;
    // Runs before both Extract calls below, and defenceFactors is emptied because ChooseDangers
    // only appends.
    selfBrainArea->UncashAll();
    defenceFactors.clear();
    ChooseDangers();
    ChooseVictim();
}

// Moves the next decision to delay seconds from now; later ones follow at decidePeriod again.
// Cancelling first keeps a single Decide timer.
void AIController::ReScheduleDeciding(float delay) {
    CancelInvoke(kDecide);
    InvokeRepeating(kDecide, delay, decidePeriod);
}

void AIController::ChooseDangers() {
    if (!selfBrainArea) return;
    for (const auto& danger : selfBrainArea->defenceBrainArea->fearEffect->Extract())
        defenceFactors.push_back(danger);
}

void AIController::ChooseVictim() {
    if (!selfBrainArea) return;
    const Record victim = selfBrainArea->huntingBrainArea->aggresion->Extract();
    // Cleared before the checks, so when no victim qualifies the microbe stops steering toward the
    // previous one.
    activePoint.Clear();
    if (!victim) return;
    // With attackAnyway set, a victim of zero or negative weight is attacked too.
    if (!attackAnyway && victim->factor <= 0.0f) return;
    const Microbe* enemy = dynamic_cast<const Microbe*>(victim->obj.Get());
    const Microbe* self = microbe.Get();
    if (!enemy || !self) return;
    activePoint.Choose(*self, *enemy, victim->factor);
}

void AIController::SelectIdleDirection() {
    // Normalized, so only the angle is random and kIdleWeight alone sets the strength.
    idleDirection = engine::Random::insideUnitCircle().normalized();
}

void AIController::OnDamaged(Zorv::Mechanics::Injurable* /*injurable*/, float damage, float health) {
    // A hit on a body with no HP left before it takes no share; NaN would never decay.
    const float before = damage + health;
    if (!(before > 0.0f)) return;
    const float share = damage / before;
    if (std::isfinite(share)) accumulatedRevenge += share;
}

void AIController::Update() {
    if (accumulatedRevenge > 0.0f) accumulatedRevenge -= kRevengeDecayPerSecond * engine::Time::deltaTime();
    Steer();
}

// Rebuilds direction and levelDrag from zero every frame, because each source below adds its own
// vector: dangers, external pulls, the active point, then the idle direction.
void AIController::Steer() {
    levelDrag = 0.0f;
    direction = engine::Vector2::zero();
    const engine::Vector2 at(transform().position());
    for (const auto& danger : defenceFactors) {
        const auto* enemy = danger ? dynamic_cast<const engine::Component*>(danger->obj.Get()) : nullptr;
        if (!enemy) continue;
        // The unit vector points at the enemy, so a negative factor turns it into flight. Distance
        // plays no part here, only the factor sets the strength.
        direction += (engine::Vector2(enemy->transform().position()) - at).normalized() * danger->factor;
    }
    for (const auto& pull : externalFactors) {
        if (pull) direction += pull->GetDirection(&transform());
    }
    const bool stimulus = UsePoint();
    // Small beside a danger of factor -1, but enough to set the heading when nothing else pulls.
    direction += idleDirection * kIdleWeight;
    // Infinite or undefined ratios (a body at 0 HP) must not reach the body: it coasts instead.
    if (!IsFinite(direction)) direction = engine::Vector2::zero();
    if (!std::isfinite(levelDrag)) levelDrag = 0.0f;
    // An inactive object still gets its direction computed but tries no skills.
    if (!gameObject().activeInHierarchy()) return;
    TrySkills(stimulus);
}

bool AIController::UsePoint() {
    const bool dangers = !defenceFactors.empty();
    Items::ItemPoint* point = activePoint.point.Get();
    Microbe* self = microbe.Get();
    // Without a point, a target or a microbe, only dangers can count as a stimulus.
    if (!point || !activePoint.target || !self) return dangers;
    if (point->IsAvailable() && activePoint.Check()) {
        point->Activate();
        // ChooseVictim would clear the active point, so the next decision is put off until the
        // release. A negative time leaves the timer as it is.
        if (point->TimeToRelease() >= 0.0f) ReScheduleDeciding(point->TimeToRelease());
        return dangers;
    }
    float drag = 0.0f;
    // GetTargetInput also fills drag, which FixedUpdate later subtracts from the thrust.
    direction += activePoint.GetTargetInput(*self, drag) * activePoint.factor;
    levelDrag = drag;
    return true;
}

void AIController::TrySkills(bool stimulus) {
    using enum SkillActivatingTrigger;
    const float now = engine::Time::time();
    if (stimulus) {
        // The two lanes keep separate clocks, both starting at 0, so neither tries a skill until
        // Time::time() has passed 10 seconds.
        if (now - lastStymulusSkillTime <= kSkillAttemptPeriod) return;
        std::vector<SkillActivatingTrigger> triggers{StartingAttack, StartingEscape};
        const ::MicrobeMotion* body = motion.Get();
        // A body faces along its local right axis; the controller's own transform stands in when
        // there is no motion.
        const engine::Vector2 facing = body ? body->transform().right() : transform().right();
        // Directed skills qualify only while the body already faces within 10 degrees of where it
        // steers.
        if (engine::Vector2::Angle(direction, facing) < kDirectedAngle) {
            triggers.push_back(DirectedToAttack);
            triggers.push_back(DirectedToEscape);
        }
        TrySkill(std::move(triggers), lastStymulusSkillTime);
    } else if (now - lastNoStymulusSkillTime > kSkillAttemptPeriod) {
        TrySkill({Idle}, lastNoStymulusSkillTime);
    }
}

// lastTime is a reference to the clock of the calling lane, so stamping it here delays that lane
// alone.
void AIController::TrySkill(std::vector<SkillActivatingTrigger> triggers, float& lastTime) {
    std::shared_ptr<Skill> skill = GetRandomTriggeredSkill(triggers);
    // Stamped whether or not a skill qualifies: the next attempt waits its full period.
    lastTime = engine::Time::time();
    if (skill) skill->Activate();
}

std::shared_ptr<Skill> AIController::GetRandomTriggeredSkill(
    const std::vector<SkillActivatingTrigger>& triggers) const {
    const Microbe* owner = microbe.Get();
    if (!owner) return nullptr;
    std::vector<std::shared_ptr<Skill>> usable;
    for (const auto& skill : owner->appliedSkills) {
        const SkillData* data = skill ? skill->SkillData() : nullptr;
        if (data && skill->IsAvailable() && Lists(*data, triggers)) usable.push_back(skill);
    }
    if (usable.empty()) return nullptr;
    // The upper bound must be excluded by Range, since the result is used as an index; the list is
    // known not to be empty here.
    return usable[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(usable.size())))];
}

void AIController::FixedUpdate() {
    ::MicrobeMotion* body = motion.Get();
    if (!body) return;
    const bool steering = direction != engine::Vector2::zero();
    // The direction is normalized, so large factors change the heading but not the speed. With a
    // levelDrag of 0.3 the thrust is 0.7 while steering and -0.3 while not.
    body->Move(engine::Vector3(direction.normalized()), (steering ? 1.0f : 0.0f) - levelDrag);
}

void AIController::ApplyAllSkills() {
    Microbe* owner = microbe.Get();
    if (!owner) return;
    // Copied, so the loop keeps its size and order even if ApplySkill changes the owner's list.
    // Index i serves as both the skill's place and its slot.
    const std::vector<std::shared_ptr<Skill>> available = owner->availableSkills;
    owner->ResetActionControls(static_cast<int>(available.size()));
    for (size_t i = 0; i < available.size(); ++i) owner->ApplySkill(available[i], static_cast<int>(i));
}

void AIController::OnDetectedMicrobe(Microbe* detected) {
    if (!detected || !selfBrainArea) return;
    // A second entry would mean a second brain area and doubled subscriptions, so a known microbe
    // is ignored.
    if (std::find(detectedMicrobes.begin(), detectedMicrobes.end(), detected) != detectedMicrobes.end())
        return;
    if (!detected->IsAlive()) return;
    if (Zorv::Mechanics::Teams::TeamInstance::CheckFriend(&gameObject(), &detected->gameObject())) return;
    AddEnemy(detected);
    Subscribe(*detected);
}

// Adds to detectedMicrobes and enemyBrainAreas together; OnLostMicrobe takes the enemy out of
// both. Subscribing is left to the caller.
std::shared_ptr<EnemyBrainArea> AIController::AddEnemy(Microbe* enemy) {
    if (!enemy || !selfBrainArea) return nullptr;
    detectedMicrobes.emplace_back(enemy);
    auto area = std::make_shared<EnemyBrainArea>(*enemy, *selfBrainArea);
    enemyBrainAreas.push_back(area);
    return area;
}

// Death, disabling and destruction all end in OnLostMicrobe. The first to happen removes all three
// listeners, so a death followed by destruction is handled once.
void AIController::Subscribe(Microbe& enemy) {
    enemy.OnDestroyEvent.AddListener(this, &AIController::OnLostMicrobe);
    enemy.OnDeathEvent.AddListener(this, &AIController::OnLostMicrobe);
    enemy.OnDisableEvent.AddListener(this, &AIController::OnLostMicrobe);
}

void AIController::Unsubscribe(Microbe& enemy) {
    enemy.OnDestroyEvent.RemoveListener(this, &AIController::OnLostMicrobe);
    enemy.OnDeathEvent.RemoveListener(this, &AIController::OnLostMicrobe);
    enemy.OnDisableEvent.RemoveListener(this, &AIController::OnLostMicrobe);
}

void AIController::OnLostMicrobe(Microbe* lost) {
    if (!lost) return;
    auto known = std::find(detectedMicrobes.begin(), detectedMicrobes.end(), lost);
    // Stops here for a microbe that was never accepted, such as a friend, or one already lost.
    if (known == detectedMicrobes.end()) return;
    detectedMicrobes.erase(known);
    auto area =
        std::find_if(enemyBrainAreas.begin(), enemyBrainAreas.end(),
                     [lost](const std::shared_ptr<EnemyBrainArea>& each) { return each->Enemy() == lost; });
    if (area != enemyBrainAreas.end()) {
        (*area)->Free();
        enemyBrainAreas.erase(area);
    }
    Unsubscribe(*lost);
    // The body stops fleeing from it at once, not at the next decision.
    std::erase_if(defenceFactors, [lost](const std::shared_ptr<ObjectFactor>& danger) {
        return danger && danger->obj.Get() == lost;
    });
}

void AIController::ClearEnemyList() {
    // A copy, because OnLostMicrobe erases from detectedMicrobes while this loop runs.
    const std::vector<engine::Ref<Microbe>> known = detectedMicrobes;
    for (const auto& enemy : known) {
        if (Microbe* live = enemy.Get()) OnLostMicrobe(live);
    }
    // Those freed without a word: nothing of theirs is left to unsubscribe from.
    detectedMicrobes.clear();
    // The loop skipped enemies that no longer exist, so their brain areas are still listed and are
    // freed here.
    CheckEnemies();
}

void AIController::CheckEnemies() {
    std::erase_if(enemyBrainAreas, [](const std::shared_ptr<EnemyBrainArea>& area) {
        if (area->Enemy()) return false;
        area->Free();
        return true;
    });
}

void AIController::OnMicrobeThreatened(Microbe* threatening) {
    // Duplicates are kept: a microbe reported twice needs two OnMicrobeLeftOff calls to disappear.
    if (threatening) threateningMicrobes.emplace_back(threatening);
}

void AIController::OnMicrobeLeftOff(Microbe* threatening) {
    auto found = std::find(threateningMicrobes.begin(), threateningMicrobes.end(), threatening);
    if (found != threateningMicrobes.end()) threateningMicrobes.erase(found);
}

void AIController::AddMicrobe(Microbe* /*added*/) {}

}  // namespace Zorv::Microbes::Control::AI
