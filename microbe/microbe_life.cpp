/*
 * Runs a microbe from setup to removal. Setup and FirstFrame each work once, whether the engine or
 * ForceInitialize gets there first, and they prepare health, talents and skin. A routine then
 * samples health and shows the changes as hints. Death comes in through the Injurable's OnDeath
 * signal and leaves the object in place; DestroySelf or disabling the dead object leads to its
 * removal. Drops are split between those two moments, and Revive makes both possible again.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "customisation/skin.h"
#include "customisation/skin_collection.h"
#include "customisation/skin_editor.h"
#include "customisation/talent_tree.h"
#include "engine/core/format.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/method_table.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/template.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "foundation/color_setting.h"
#include "foundation/tap_owner.h"
#include "foundation/text_hint.h"
#include "microbe/food.h"
#include "microbe/injurable.h"
#include "microbe/item.h"
#include "microbe/microbe.h"
#include "microbe/microbe_async_initializer.h"
#include "microbe/motion.h"
#include "microbe/skill.h"
#include "progression/coin_manager.h"
#include "progression/level_manager.h"
#include "world/scene_controller.h"

namespace Zorv::Microbes {

namespace {

constexpr float kHPCheckPeriod = 0.3f;
constexpr float kHintLife = 1.5f;
constexpr float kDeathDrag = 5.0f;
constexpr int kHPPerLevel = 5;
const engine::Color kLossColor{0.89f, 0.34f, 0.34f, 1.0f};
const engine::Color kGainColor{0.32f, 0.74f, 0.29f, 1.0f};
const engine::Color kCriticalColor{0.95f, 0.3f, 0.3f, 1.0f};
const engine::Color kXPColor{0.24f, 0.6f, 0.88f, 1.0f};

using Death = void (Microbe::*)(Zorv::Mechanics::Injurable*, float);
constexpr Death kOnDeath = &Microbe::OnDeath;

void Hint(const std::string& text, engine::Color color, float scale, engine::Vector3 at) {
    Effects::TextHint::SpawnFromTemplate(text, kHintLife, color, scale, at);
}

std::string HPText(float change) {
    // Truncation drops the fraction towards zero, so -3.7 reads "-3 hp".
    return engine::Format("{0} hp", static_cast<int>(std::trunc(change)));
}

// Food from a microbe heals by the microbe's size and pays by the player's level and the
// microbe's DNA.
void MarkFallen(Food& food, const Microbe& from) {
    // Food with no positive hp keeps its value. Otherwise a microbe with 50 maximum health leaves
    // food worth 10 hp.
    if (food.hp > 0) {
        if (auto* injurable = from.mainInjuring.Get())
            food.hp = engine::Mathf::SaturatingToInt(injurable->MaxHealth() / 5.0f);
    }
    const Player::Progress::LevelManager* levels = Player::Progress::LevelManager::current.Get();
    food.microbeLevel = levels ? levels->LevelID() : 0;
    food.dropFromMicrobe = true;
    const Skins::Skin* skin = from.Skin();
    food.microbeDNA = skin ? skin->DNAPoints() : 0;
}

}  // namespace

const engine::MethodTable* Microbe::Methods() const {
    // The names must match the strings given to Invoke and CancelInvoke. The cast picks the
    // RespawnAtStart overload that takes no delay.
    static const engine::MethodTable table = engine::MethodTable::Of<Microbe>({
        {"HPChecking", &Microbe::HPChecking},
        {"DestroyDelayed", &Microbe::DestroyDelayed},
        {"RespawnAtStart", static_cast<void (Microbe::*)()>(&Microbe::RespawnAtStart)},
        {"Revive", &Microbe::Revive},
    });
    return &table;
}

void Microbe::Awake() {
    Setup();
}

void Microbe::Setup() {
    // Awake and ForceInitialize both come here, and a second pass would add the death listener
    // twice.
    if (isAwaked) return;
    // References already set are kept; the missing ones are looked up on the microbe's own object.
    if (!spriteMesh) spriteMesh = GetComponent<engine::SkinnedMeshRenderer>();
    if (!collider) collider = GetComponent<engine::Collider2D>();
    if (!mainInjuring) mainInjuring = GetComponent<Zorv::Mechanics::Injurable>();
    if (!motion) motion = GetComponent<MicrobeMotion>();
    if (editable) editing = this;
    if (auto* injurable = mainInjuring.Get()) {
        // OnDestroy takes the listener off this same object, even if mainInjuring has been pointed
        // elsewhere by then.
        deathSource = injurable;
        injurable->OnDeath.AddListener(this, kOnDeath);
    }
    healthInfluenceMultiplier.SetMultiplier(1.0f);
    TAPOwner::RegisterIfOwner(this, healthInfluenceMultiplier);
    for (auto& provider : additionalParameters.multiplierProviders) TAPOwner::RegisterIfOwner(this, provider);
    if (auto* injurable = mainInjuring.Get()) {
        for (auto& resistance : injurable->specialResistances) TAPOwner::RegisterIfOwner(this, resistance);
    }
    isAwaked = true;
}

// Brings the microbe to its started state at once. The engine's later Awake and Start calls then
// find the flags set and do nothing.
void Microbe::ForceInitialize() {
    Setup();
    if (auto* injurable = mainInjuring.Get()) injurable->Init();
    FirstFrame();
}

void Microbe::Start() {
    FirstFrame();
}

// Picks one of three neighbouring levels around the player's, moved down near the end of the
// collection. With 10 sets, player level 4 gives 3 to 5, and player level 9 gives 7 to 9, the last
// index. Player level 0 gives 0 to 2. The collection must exist, which FirstFrame checks before
// calling.
int Microbe::EnemyLevel(int playerLevel) const {
    const int entries = static_cast<int>(skinCollection->skinData.size());
    int base = playerLevel - 1;
    if (base < 0) {
        base = 0;
    } else if (entries - 1 < playerLevel + 1) {
        base = entries - 3;
    }
    // Fewer than three sets would otherwise give a negative level.
    return std::max(0, base + engine::Random::Range(0, 3));
}

void Microbe::FirstFrame() {
    if (isStarted) return;
    isStarted = true;
    Player::Progress::LevelManager* levels = levelManager.Get();
    const int playerLevel = levels ? levels->LevelID() : 0;
    // A microbe with an editor or without a collection takes the player's level, or keeps its
    // stored one when there is no level manager.
    if (skinEditor || !skinCollection) {
        if (levels) level = playerLevel;
    } else {
        level = EnemyLevel(playerLevel);
    }

    if (auto* injurable = mainInjuring.Get()) {
        injurable->Init();
        // Level 4 adds 20 to both maximum and current health, so a full microbe stays full. This
        // comes before the talents, so a health factor applied later scales the bonus too.
        const float extra = static_cast<float>(kHPPerLevel * level);
        injurable->SetMaxHealth(injurable->MaxHealth() + extra);
        injurable->Health(injurable->Health() + extra);
    }

    if (Talents::TalentTree* tree = talentTree.Get()) {
        if (talentsByRandom) {
            tree->ApplyByRandom(*this, level);
        } else {
            tree->Apply(*this);
            // Later steps of this tree must reach the microbe as they are completed or reset.
            // Random talents are applied once and not followed.
            SubscribeTalents(*tree);
        }
    }

    if (autoInitSkin) {
        if (Skins::SkinEditor* editor = skinEditor.Get()) {
            InitSkin(editor->Skin());
        } else if (Skins::SkinCollection* collection = skinCollection.Get()) {
            // A level beyond the sets is dressed from the last one.
            const int lastSet = std::max(0, static_cast<int>(collection->skinData.size()) - 1);
            Skins::SkinEditor* set = collection->GetSkin(std::min(level, lastSet));
            if (set && !set->skins.empty()) {
                InitSkin(set->skins[static_cast<size_t>(
                    engine::Random::Range(0, static_cast<int>(set->skins.size())))]);
            }
        }
    }

    RestartHPChecking();
    const engine::Vector3 at = transform().position();
    // Taken after the microbe has been placed in the scene; RespawnAtStart returns to this point.
    startPosition = {at.x, at.y};
}

void Microbe::SubscribeTalents(Talents::TalentTree& tree) {
    // Dropping the earlier subscription first keeps a step from being applied twice.
    UnsubscribeTalents();
    talentSource = &tree;
    tree.OnTalentStepCompleted.AddListener(this, &Microbe::ApplyTalentStep);
    tree.OnTalentStepReseted.AddListener(this, &Microbe::UnApplyTalentStep);
}

void Microbe::UnsubscribeTalents() {
    // Works on the remembered tree rather than talentTree, which may have changed since the
    // subscription.
    if (Talents::TalentTree* tree = talentSource.Get()) {
        tree->OnTalentStepCompleted.RemoveListener(this, &Microbe::ApplyTalentStep);
        tree->OnTalentStepReseted.RemoveListener(this, &Microbe::UnApplyTalentStep);
    }
    talentSource.Reset();
}

void Microbe::ApplyTalentStep(Talents::TalentStep* completed) {
    if (completed) completed->Apply(*this);
}

void Microbe::UnApplyTalentStep(Talents::TalentStep* reseted) {
    if (reseted) reseted->UnApply(*this);
}

engine::Routine Microbe::HPChecking() {
    // Each start takes the present health as the baseline, so a change made before a restart
    // raises no hint.
    if (auto* injurable = mainInjuring.Get()) hp = injurable->Health();
    for (;;) {
        co_await engine::WaitForSeconds(kHPCheckPeriod);
        CheckHP(false);
    }
}

// Compares health with the last reported value. From a baseline of 20, a fall to 19.5 leaves the
// baseline alone, and a further fall to 18.8 shows "-1 hp" and makes 18.8 the new baseline. With
// ignoreChanges set, the baseline moves without a hint.
void Microbe::CheckHP(bool ignoreChanges) {
    auto* injurable = mainInjuring.Get();
    if (!injurable) return;
    const float current = injurable->Health();
    if (!ignoreChanges) {
        const float change = current - hp;
        if (change < -1.0f) {
            Hint(HPText(change), kLossColor, 1.0f, transform().position());
        } else if (change > 1.0f) {
            Hint("+" + HPText(change), kGainColor, 1.0f, transform().position());
        } else {
            // Small changes add up until they pass 1 HP.
            return;
        }
    }
    hp = current;
}

void Microbe::CheckHPCritical() {
    auto* injurable = mainInjuring.Get();
    if (!injurable) return;
    // The hint needs the old baseline, so it comes first. Moving the baseline afterwards keeps the
    // next sample from showing the same loss again.
    Hint(HPText(injurable->Health() - hp), kCriticalColor, 1.3f, transform().position());
    CheckHP(true);
}

void Microbe::OnDeath(Zorv::Mechanics::Injurable* /*injurable*/, float /*damage*/) {
    // Further death signals are ignored until Revive sets the flag again.
    if (!isAlive) return;
    isAlive = false;
    // The drop precedes the event, so listeners run after the fallen objects exist.
    Drop(false);
    OnDeathEvent.Invoke(this);
    // The drag slows the drifting body; Revive sets it back to zero.
    if (auto* body = GetComponent<engine::Rigidbody2D>()) body->SetDrag(kDeathDrag);
}

// Removes the microbe now or by timer. A positive time counts only while the object is active; an
// inactive one drops and goes at once. When the scene is no longer alive the timer path is taken
// whatever the time, and DestroyDelayed then skips the drop. With enableDestroy off, the object
// stays after dropping.
void Microbe::DestroySelf(float time) {
    engine::Log::Info(gameObject().name + " dies after " + engine::Format("{0}", time));
    if (gameObject().IsDestroying()) return;
    if ((time > 0.0f && gameObject().activeInHierarchy()) || !UI::MainMenu::SceneController::sceneIsAlive) {
        // A timer ends with the component, so a removal in another way cancels the drop.
        CancelInvoke("DestroyDelayed");
        // The earlier timer was cancelled, so the latest call sets the time. A negative time
        // counts as zero.
        Invoke("DestroyDelayed", std::max(time, 0.0f));
        return;
    }
    Drop(true);
    if (enableDestroy) engine::Destroy(&gameObject());
}

void Microbe::DestroyDelayed() {
    // Both conditions are tested again because they may have changed during the wait.
    if (gameObject().activeInHierarchy() && UI::MainMenu::SceneController::sceneIsAlive) Drop(true);
    if (enableDestroy) engine::Destroy(&gameObject());
}

// Handles one of two phases: death, which releases the atOnce entries, and removal, which releases
// the others. Each phase has its own flag and runs once until Revive clears it.
void Microbe::Drop(bool destroy) {
    bool& dropped = destroy ? droppedOnDestroy : droppedOnDeath;
    if (dropped) return;
    dropped = true;
    const bool active = gameObject().activeInHierarchy();
    for (const auto& entry : drop) {
        // An entry is skipped when atOnce equals destroy: at death destroy is false, so entries
        // with atOnce false wait for the removal. An inactive microbe also skips entries marked
        // activeOnly.
        if (!entry.obj.valid() || (!active && entry.activeOnly) || entry.atOnce == destroy) continue;
        // A chance of 0.25 lets the entry fall about one time in four.
        if (engine::Random::value() > entry.chance) continue;
        engine::GameObject& fallen = engine::Instantiate(entry.obj, transform().position(), 0.0f);
        const engine::Vector2 throwBy = engine::Random::insideUnitCircle() * entry.explosionDistance;
        // The offset is relative to the spawn point, and its length is at most explosionDistance
        // because the random point lies in a unit circle.
        engine::DOMove(fallen.transform(), {throwBy.x, throwBy.y, 0.0f}, 0.5f).SetRelative();
        if (Food* food = fallen.GetComponent<Food>()) MarkFallen(*food, *this);
    }
}

// Brings back the living state and the right to drop, but not health, which Revival resets
// separately.
void Microbe::Revive() {
    isAlive = true;
    droppedOnDeath = false;
    droppedOnDestroy = false;
    if (auto* body = GetComponent<engine::Rigidbody2D>()) body->SetDrag(0.0f);
}

void Microbe::RespawnAtStart() {
    transform().SetPosition(engine::Vector3{startPosition.x, startPosition.y, 0.0f});
}

void Microbe::RespawnAtStart(float delay) {
    Invoke("RespawnAtStart", delay);
}

void Microbe::ReviveAtStart(float delay) {
    engine::Log::Info(engine::Format("{0} comes back in {1} s", gameObject().name, delay));
    // A repeated call replaces the pending revival, so one revival runs with the latest delay.
    StopCoroutine(revival);
    revival = StartCoroutine(Revival(delay));
}

engine::Routine Microbe::Revival(float delay) {
    co_await engine::WaitForSeconds(delay);
    Revive();
    if (auto* injurable = mainInjuring.Get()) injurable->ResetInjurable();
    RespawnAtStart();
    engine::Log::Info(gameObject().name + " revived");
}

void Microbe::OnEnable() {
    // The sampling routine stops when the object is switched off, so it has to be started again
    // here.
    RestartHPChecking();
}

void Microbe::OnDisable() {
    // Alive or dead: the routines that would end the timed skills stop with the object.
    DeactivateActiveSkills();
    if (isAlive) {
        OnDisableEvent.Invoke(this);
    } else if (!gameObject().activeInHierarchy()) {
        // The inactive object makes DestroySelf act at once while the scene lives. A dead microbe
        // whose component alone is disabled is left as it is.
        DestroySelf(0.0f);
    }
}

void Microbe::OnDestroy() {
    CancelInvoke("DestroyDelayed");
    // The skin build runs on its own object and would otherwise outlive the microbe.
    if (MicrobeAsyncInitializer* running = initializer.Get()) running->Cancel();
    OnDestroyEvent.Invoke(this);
    UnsubscribeTalents();
    if (auto* injurable = deathSource.Get()) injurable->OnDeath.RemoveListener(this, kOnDeath);
}

void Microbe::AddHP(float value) {
    // No hint is shown from here; the next health sample reports the change if it is large enough.
    if (auto* injurable = mainInjuring.Get()) injurable->Health(injurable->Health() + value);
}

void Microbe::AddXP(int xp) {
    Player::Progress::LevelManager* levels = levelManager.Get();
    if (!levels || xp <= 0 || !isPlayer) return;
    // The hint shows the amount the manager returns, which need not equal the amount passed in.
    const int earned = levels->EarnXP(xp);
    Hint(engine::Format("+{0} xp", earned), kXPColor, 1.0f, textHintPos + engine::Vector3{2.0f, 0.0f, 0.0f});
}

void Microbe::AddXPWithLevelMultiplier(int xp) {
    // Levels count from zero, so 10 xp at level 2 becomes 30.
    if (Player::Progress::LevelManager* levels = levelManager.Get()) AddXP(xp * (levels->LevelID() + 1));
}

void Microbe::AddCoins(Economy::Coins::CoinManager* coinManager, int money) {
    if (!isPlayer || !coinManager) return;
    const int earned = coinManager->Earn(money);
    Hint(engine::Format("+{0}{1}", earned, coinManager->coinName), coinManager->coinColor, 1.0f,
         textHintPos + engine::Vector3{-2.0f, 0.0f, 0.0f});
}

float Microbe::Alpha() const {
    auto* setting = colorSetting.Get();
    return setting ? setting->GetColor().a : 1.0f;
}

void Microbe::SetAlpha(float alpha) {
    if (auto* setting = colorSetting.Get()) setting->ApplyAlpha(alpha);
}

void Microbe::SaveForm(Skins::Skin& target, bool store) {
    if (!target.shape) target.shape = std::make_shared<Skins::Shape>();
    // Called while the shape still holds its old bone setups.
    if (store) target.Store(target.shape);
    // One setup per bone, in order, since Init reads them back by position in the list; a
    // bone whose object is gone keeps its place with its rest pose.
    std::vector<Skins::BoneSetup> setups;
    if (MicrobeMotion* body = motion.Get()) {
        for (const auto& bone : body->bones) {
            engine::Transform* t = bone ? bone->transform() : nullptr;
            if (t) {
                setups.emplace_back(t->localPosition(), engine::Quaternion::Euler(t->localEulerAngles()));
            } else {
                setups.emplace_back(bone ? bone->boneOffset : engine::Vector3{}, engine::Quaternion{});
            }
        }
    }
    // Without a motion the list is empty, and the shape's earlier setups are dropped.
    target.shape->boneSetups = std::move(setups);
}

// Empties the current skin and returns the body to its default form. Store runs before anything is
// cleared, and SaveForm is told not to store again. The bones are reset before SaveForm reads
// them, so the saved form is the default one. Nothing happens without an editor and a current
// skin.
void Microbe::ResetAll() {
    Skins::SkinEditor* editor = skinEditor.Get();
    std::shared_ptr<Skins::Skin> current = editor ? editor->Skin() : nullptr;
    if (!current) return;
    current->Store(current);
    ClearAllItems();
    if (MicrobeMotion* body = motion.Get()) body->ResetToDefaults();
    SaveForm(*current, false);
    editor->SaveCurrentSkin();
}

void Microbe::ClearAllItems() {
    if (Skins::SkinEditor* editor = skinEditor.Get()) {
        if (std::shared_ptr<Skins::Skin> current = editor->Skin()) {
            for (const auto& attachment : current->itemAttachments) {
                // The attachment entries stay in the skin's list and lose just their item.
                if (attachment) attachment->item = nullptr;
            }
        }
    }
    for (auto& place : places) {
        if (Items::Item* item = place.item.Get()) item->Clear();
    }
}

}  // namespace Zorv::Microbes
