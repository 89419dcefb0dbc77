#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/time/routine.h"
#include "foundation/tagged_parameter.h"
#include "microbe/drop.h"
#include "microbe/influence.h"
#include "microbe/microbe_signals.h"
#include "microbe/multiplier_provider.h"

namespace engine {
class Collider2D;
class SkinnedMeshRenderer;
class Transform;
class Material;
}  // namespace engine

namespace GraphicsWorks::ColorSettings {
class ColorSetting;
}
namespace Mechanics {
class CameraController;
}
namespace Zorv::Mechanics {
class Injurable;
class Damagable;
}  // namespace Zorv::Mechanics
namespace Zorv::Microbes::Items {
class Item;
}
namespace Zorv::Microbes::Skins {
class SkinEditor;
class SkinCollection;
class ItemAttachment;
}  // namespace Zorv::Microbes::Skins
namespace Zorv::Microbes::Talents {
class TalentTree;
class TalentStep;
}  // namespace Zorv::Microbes::Talents
namespace Zorv::Player::Progress {
class LevelManager;
}
namespace Economy::Coins {
class CoinManager;
}

class MicrobeMotion;
class Skill;
class SkillAction;
class SkillProvider;

namespace Zorv::Microbes {

class MicrobeAsyncInitializer;

enum class ItemPlaceType { Internal = 0, Border = 1 };

// A slot on the body that holds at most one item; skins address it by its index.
struct ItemPlace {
    engine::Ref<engine::Transform> place;
    engine::Ref<Items::Item> item;
    ItemPlaceType type = ItemPlaceType::Internal;
};

// An action slot; a skill applied to slot i fires on slot i's signal.
struct ActionControl {
    engine::Event<> OnActivate;
};

struct AdditionalParameters {
    // Registered with the creature's TAPOwner at creation, so keep the list as it is from then on.
    std::vector<AdvancedParameterMultiplierProvider> multiplierProviders;
};

// The creature: its level, skin, item places, action slots, skills and parameter
// multipliers. One per microbe, on the root object with its body, motion and health.
class Microbe : public engine::Component {
public:
    // The action slots a microbe starts with: the player's four skill buttons.
    static constexpr int kActionControlCount = 4;

    Microbe();

    bool isPlayer = false;
    std::vector<ItemPlace> places;
    bool editable = false;
    bool autoInitSkin = true;
    float asyncAttachingDelay = 0.05f;
    static engine::Ref<Microbe> editing;
    engine::Ref<Skins::SkinEditor> skinEditor;
    engine::Ref<Skins::SkinCollection> skinCollection;
    engine::Ref<Zorv::Mechanics::Injurable> mainInjuring;
    engine::Ref<MicrobeMotion> motion;
    std::vector<ActionControl> actionControls = std::vector<ActionControl>(kActionControlCount);
    engine::Ref<engine::SkinnedMeshRenderer> spriteMesh;
    engine::Ref<GraphicsWorks::ColorSettings::ColorSetting> colorSetting;
    engine::Ref<Player::Progress::LevelManager> levelManager;
    engine::Ref<Talents::TalentTree> talentTree;
    bool talentsByRandom = false;
    engine::Ref<::Mechanics::CameraController> camera;
    std::vector<std::shared_ptr<Skill>> providedSkills;
    std::vector<std::shared_ptr<Skill>> availableSkills;
    std::vector<std::shared_ptr<Skill>> appliedSkills;
    std::vector<std::shared_ptr<Skill>> activeSkills;
    std::vector<std::shared_ptr<Skill>> permanentlyActiveSkills;
    std::vector<std::shared_ptr<SkillAction>> skillActions;
    AdditionalParameters additionalParameters;
    TaggedAdvancedParameter healthInfluenceMultiplier;
    Skins::MicrobeSkinSignal OnSkinInitialized;
    Skins::MicrobeSkinSignal OnSkinCanceled;
    std::vector<::Drop> drop;
    std::vector<engine::Ref<Items::Item>> attachedItems;
    engine::Ref<engine::Collider2D> collider;
    MicrobeSignal OnDestroyEvent;
    MicrobeSignal OnDeathEvent;
    MicrobeSignal OnDisableEvent;
    engine::Vector3 textHintPos;
    SkillSignal OnSkillProvide;
    SkillSignal OnSkillUnProvide;
    Zorv::Mechanics::Influences::MicrobeInfluenceSignal OnInfluenceRegistered;
    Zorv::Mechanics::Influences::MicrobeInfluenceSignal OnInfluenceUnRegistered;
    engine::Ref<engine::Transform> hpdetectZone;

    // Life cycle. ForceInitialize runs the creation set-up, the health component's set-up and
    // the first-frame start at once; each runs once only.
    void ForceInitialize();
    // From the health component's OnDeath.
    void OnDeath(Zorv::Mechanics::Injurable* injurable, float damage);
    // Removes the microbe now, or after time seconds; the drops of removal fall first while
    // the object is active and the scene alive.
    void DestroySelf(float time);
    // The drops of one kind (at death, or at removal), once per life.
    void Drop(bool destroy);
    void Revive();
    void RespawnAtStart();
    void RespawnAtStart(float delay);
    // Brings the microbe back after delay seconds: alive, with full HP, at its start
    // position. A second call while one waits starts the wait again.
    void ReviveAtStart(float delay);
    engine::Vector2 StartPosition() const { return startPosition; }
    bool EnableDestroy() const { return enableDestroy; }
    void SetEnableDestroy(bool value) { enableDestroy = value; }
    // Shows a hint for a change of more than 1 HP since the last accepted value.
    void CheckHP(bool ignoreChanges);
    void CheckHPCritical();
    // The HP the watch accepted last.
    float WatchedHP() const { return hp; }

    // Rewards; XP and coins reach the player's microbe only.
    void AddHP(float value);
    void AddXP(int xp);
    void AddXPWithLevelMultiplier(int xp);
    void AddCoins(Economy::Coins::CoinManager* coinManager, int money);

    // Talent steps bought or reset during the match.
    void ApplyTalentStep(Talents::TalentStep* completed);
    void UnApplyTalentStep(Talents::TalentStep* reseted);

    // Queries.
    int Level() const { return level; }
    bool IsAlive() const { return isAlive; }
    Skins::Skin* Skin() const { return skin.get(); }
    float CombatPower();
    std::vector<Items::Item*> GetAllAttachedItems(const std::string& name) const;
    // Every damage dealer of every item in the places, in place order.
    void ForeachDamagable(const std::function<void(Zorv::Mechanics::Damagable&)>& action) const;

    // Skin. InitSkin builds the skin over time (one item per asyncAttachingDelay) or, with
    // no delay, at once; a newer skin cancels a build still under way.
    void InitSkin(std::shared_ptr<Skins::Skin> newSkin);
    // Attaches the attachment's item to its place, or clears the place without an item.
    void Attach(const std::shared_ptr<Skins::ItemAttachment>& attachment);

    // Look.
    void SetColor(engine::Color color);
    void SetMaterial(std::shared_ptr<engine::Material> material);
    float Alpha() const;
    // Keeps the colour and replaces its alpha.
    void SetAlpha(float alpha);
    // Takes the bones' current poses into the skin's shape, keeping an undo step first when store.
    void SaveForm(Skins::Skin& target, bool store);
    // Empties every place of the skin editor's current skin, in the record and on the body.
    void ClearAllItems();
    // The editor's reset, one undo step: no items, the body's default outline, saved.
    void ResetAll();
    void SetAttachmentColorAll(engine::Color color);
    void SetAttachmentColor(engine::Color color, int boneID);

    // The ten parameters (Health and Regeneration act on the health component directly).
    // Without a motion the speed multiplier reads 0.
    float SpeedMultiplier() const;
    void SetSpeedMultiplier(float value);
    float UndersteerMultiplier() const { return understeerMultiplier; }
    void SetUndersteerMultiplier(float value);
    float StabilizationMultiplier() const { return stabilizationMultiplier; }
    void SetStabilizationMultiplier(float value);
    float DefenceMultiplier() const { return defenceMultiplier; }
    void SetDefenceMultiplier(float value);
    float VisionMultiplier() const { return visionMultiplier; }
    void SetVisionMultiplier(float value);
    float DamageMultiplier() const { return damageMultiplier; }
    void SetDamageMultiplier(float value);
    // Reads at least 0.1.
    float VisibilityMultiplier() const;
    void SetVisibilityMultiplier(float value);
    float StoredVisibilityMultiplier() const { return visibilityMultiplier; }
    // Reads at least 0.1; the HP-detection zone grows with a positive value.
    float HPVisibilityMultiplier() const;
    void SetHPVisibilityMultiplier(float value);
    float StoredHPVisibilityMultiplier() const { return hpVisibilityMultiplier; }
    // Do / UnDo of every additional multiplier provider whose tags hold the tag.
    void DoAdditionalMultipliers(const std::string& tag);
    void UnDoAdditionalMultipliers(const std::string& tag);

    // Skills.
    void ProvideSkill(const std::shared_ptr<SkillProvider>& provider);
    void UnProvideSkill(const std::shared_ptr<SkillProvider>& provider);
    void ApplySkill(const std::shared_ptr<Skill>& skill, int actionControlID);
    void UnApplySkill(const std::shared_ptr<Skill>& skill, int actionControlID);
    void ActivateSkill(const std::shared_ptr<Skill>& skill, bool permanently);
    void DeactivatePermantentSkill(const std::shared_ptr<Skill>& skill);
    void DoActionControl(int actionID);
    // Takes every skill off its slot, then gives the microbe count new, empty slots.
    void ResetActionControls(int count);
    bool HasActionControl(int actionID) const {
        return actionID >= 0 && actionID < static_cast<int>(actionControls.size());
    }
    // Ends every timed skill now; used when the microbe stops being active.
    void DeactivateActiveSkills();

    // Status effects. Registering applies the effect's additional changers and announces it;
    // unregistering takes them back. Each happens once per effect.
    void RegisterInfluence(Zorv::Mechanics::Influences::MicrobeInfluence* influence);
    void UnRegisterInfluence(Zorv::Mechanics::Influences::MicrobeInfluence* influence);
    const std::vector<engine::Ref<Zorv::Mechanics::Influences::MicrobeInfluence>>& Influences() const {
        return influences;
    }

    // Restarts the HP watch (the routine "HPChecking", where the microbe has one) so that
    // the HP it accepted is the current one.
    void RestartHPChecking();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    const engine::MethodTable* Methods() const override;

private:
    friend class MicrobeAsyncInitializer;
    void BuildSkinAtOnce(Skins::Skin& built);
    // The skin's colour, material and bone poses; the steps every build starts with.
    void ApplySkinLook(const Skins::Skin& built);
    // Takes the previous skin's skills off the action slots.
    void ClearSkinSkills();
    void ApplySkinSkills(const Skins::Skin& built);

    void Setup();
    void FirstFrame();
    int EnemyLevel(int playerLevel) const;
    engine::Routine HPChecking();
    engine::Routine Revival(float delay);
    void DestroyDelayed();
    void SubscribeTalents(Talents::TalentTree& tree);
    void UnsubscribeTalents();

    engine::Routine SkillActivity(std::shared_ptr<Skill> skill, uint64_t activation);

    bool isAlive = true;
    float combatPower = 0.0f;
    float combatPowerMultiplier = 1.0f;
    int level = 0;
    bool enableDestroy = true;
    std::shared_ptr<Skins::Skin> skin;
    engine::Ref<MicrobeAsyncInitializer> initializer;  // the build under way, if any
    engine::RoutineHandle revival;
    engine::Ref<Zorv::Mechanics::Injurable> deathSource;
    engine::Ref<Talents::TalentTree> talentSource;
    engine::Vector2 startPosition;
    std::vector<engine::Ref<Zorv::Mechanics::Influences::MicrobeInfluence>> influences;
    float speedMultiplier = 1.0f;
    float damageMultiplier = 1.0f;
    float stabilizationMultiplier = 1.0f;
    float understeerMultiplier = 1.0f;
    float visionMultiplier = 1.0f;
    float defenceMultiplier = 1.0f;
    float visibilityMultiplier = 1.0f;
    bool isAwaked = false;
    bool isStarted = false;
    bool droppedOnDestroy = false;
    bool droppedOnDeath = false;
    float hpVisibilityMultiplier = 0.0f;
    float hp = 0.0f;
};

}  // namespace Zorv::Microbes
