/*
 * Connects a microbe with its player. FixedUpdate turns joystick or key input into a Move on the
 * motion component, while signals from the microbe and its level manager drive the skill buttons,
 * the influence icons and the relayed OnLevelChanged. Awake has to find a microbe: without one
 * nothing is subscribed and motion stays empty, so FixedUpdate does nothing. The interstitial
 * coroutine stands apart and shares only the static death count.
 */
#include "microbe/player_controller.h"

#include <iterator>

#include "ads/hx_ad_client.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "foundation/delayed_button.h"
#include "microbe/influence.h"
#include "microbe/joystick.h"
#include "microbe/microbe.h"
#include "microbe/motion.h"
#include "microbe/skill.h"
#include "progression/level_manager.h"
#include "world/influence_state_icon.h"

namespace Zorv::Microbes::Control {

int PlayerController::deathCount = 0;

namespace {

using Influence = Zorv::Mechanics::Influences::MicrobeInfluence;
using SkinInitialized = void (PlayerController::*)(Microbe*, Skins::Skin*);
// One typed constant for adding and removing, so both calls name the same member.
constexpr SkinInitialized kOnSkinInitialized = &PlayerController::OnSkinInitialized;

}  // namespace

void PlayerController::Awake() {
    // A microbe assigned beforehand wins over the one on this object.
    if (!microbe) microbe = GetComponent<Microbe>();
    Microbe* owner = microbe.Get();
    if (!owner) return;
    Subscribe(*owner);
    motion = GetComponent<MicrobeMotion>();
}

void PlayerController::Subscribe(Microbe& owner) {
    // Together with levelSource, records where the listeners went, so Unsubscribe reaches those
    // objects even if microbe or its level manager is replaced later.
    subscribed = &owner;
    owner.OnSkinInitialized.AddListener(this, kOnSkinInitialized);
    owner.OnInfluenceRegistered.AddListener(this, &PlayerController::OnInfluenceRegistered);
    owner.OnInfluenceUnRegistered.AddListener(this, &PlayerController::OnInfluenceUnRegistered);
    // Without a level manager the microbe is not made the current one and its death is not
    // listened for.
    if (Player::Progress::LevelManager* levels = owner.levelManager.Get()) {
        levelSource = levels;
        levels->OnLevelChanged.AddListener(this, &PlayerController::LevelChanged);
        Player::Progress::LevelManager::SetCurrentMicrobe(&owner);
        owner.OnDeathEvent.AddListener(this, &PlayerController::OnMicrobeDeath);
    }
}

void PlayerController::Unsubscribe() {
    if (Microbe* owner = subscribed.Get()) {
        owner->OnSkinInitialized.RemoveListener(this, kOnSkinInitialized);
        owner->OnInfluenceRegistered.RemoveListener(this, &PlayerController::OnInfluenceRegistered);
        owner->OnInfluenceUnRegistered.RemoveListener(this, &PlayerController::OnInfluenceUnRegistered);
        owner->OnDeathEvent.RemoveListener(this, &PlayerController::OnMicrobeDeath);
    }
    if (Player::Progress::LevelManager* levels = levelSource.Get())
        levels->OnLevelChanged.RemoveListener(this, &PlayerController::LevelChanged);
    subscribed.Reset();
    levelSource.Reset();
}

void PlayerController::OnDestroy() {
    Unsubscribe();
}

void PlayerController::OnMicrobeDeath(Microbe* dead) {
    // Asks the dead microbe for its manager at this moment instead of using levelSource.
    Player::Progress::LevelManager* levels = dead ? dead->levelManager.Get() : nullptr;
    if (levels) levels->Die();
}

float PlayerController::ReadKeys(engine::Vector3& direction) {
    using engine::Input;
    using engine::KeyCode;
    direction = engine::Vector3::zero();
    // Opposite keys do not cancel out: the later check overwrites the earlier, so down wins over
    // up and right over left.
    if (Input::GetKey(wasd ? KeyCode::W : KeyCode::UpArrow)) direction.y = 1.0f;
    if (Input::GetKey(wasd ? KeyCode::S : KeyCode::DownArrow)) direction.y = -1.0f;
    if (Input::GetKey(wasd ? KeyCode::A : KeyCode::LeftArrow)) direction.x = -1.0f;
    if (Input::GetKey(wasd ? KeyCode::D : KeyCode::RightArrow)) direction.x = 1.0f;
    if (Microbe* owner = microbe.Get()) {
        constexpr KeyCode kSkillKeys[] = {KeyCode::Keypad1, KeyCode::Keypad2, KeyCode::Keypad3,
                                          KeyCode::Keypad5};
        static_assert(std::size(kSkillKeys) == Microbe::kActionControlCount,
                      "a key for each slot a microbe starts with");
        for (int i = 0; i < Microbe::kActionControlCount; ++i) {
            // GetKey stays true while a key is held, so the slot is requested again on every
            // physics step until release.
            if (Input::GetKey(kSkillKeys[i])) owner->DoActionControl(i);
        }
    }
    // Normalizing gives a diagonal the same level as a single key: (1, 1) is about 1.41 long but
    // yields 1. With no key held the level is 0.
    return direction.normalized().magnitude();
}

void PlayerController::FixedUpdate() {
    MicrobeMotion* body = motion.Get();
    if (!body) return;
    engine::Vector3 direction;
    float level = 0.0f;
    if (useJoystick) {
        Zorv::Control::Joystick* stick = joystick.Get();
        // The keys are no fallback: with useJoystick on and no stick, Move is not called at all.
        if (!stick) return;
        direction = {stick->Input().x, stick->Input().y, 0.0f};
        level = stick->Level();
    } else {
        level = ReadKeys(direction);
    }
    body->Move(direction, level);
}

void PlayerController::DoActionControl(int id) {
    if (Microbe* owner = microbe.Get()) owner->DoActionControl(id);
}

void PlayerController::OnSkinInitialized(Microbe* owner, Skins::Skin* /*skin*/) {
    // Every button is hidden first, so slots left from an earlier skin stay hidden unless a skill
    // below claims them.
    for (const auto& data : actionControls) {
        if (DelayedButton* button = data.actionControl.Get()) button->gameObject().SetActive(false);
    }
    if (!owner) return;
    const int buttons = static_cast<int>(actionControls.size());
    for (const auto& skill : owner->appliedSkills) {
        const SkillData* data = skill->SkillData();
        if (!data || data->activationAction != SkillActivationAction::Controller) continue;
        // The ID is an index into actionControls: with four entries 0 to 3 pass, while -1 and 4
        // are skipped.
        if (skill->controlActionID < 0 || skill->controlActionID >= buttons) continue;
        const ActionControlData& slot = actionControls[static_cast<size_t>(skill->controlActionID)];
        if (DelayedButton* button = slot.actionControl.Get()) {
            // Copies the recharging time as it stands now; a later change reaches the button only
            // when this handler runs again.
            button->delay = skill->rechargingTime.Value();
            button->gameObject().SetActive(true);
        }
        // Set independently of the button, so a slot may have just one of the two.
        if (engine::Image* icon = slot.icon.Get()) icon->SetSprite(data->image);
    }
}

void PlayerController::OnInfluenceRegistered(Influence* influence) {
    if (!influence || !influence->Data()) return;
    engine::RectTransform* parent =
        (influence->Data()->isGood ? goodStateIconParent : badStateIconParent).Get();
    // With no parent for this kind of influence, or no template, no icon is made.
    if (!parent || !stateIconOriginal.valid()) return;
    engine::GameObject& made = engine::Instantiate(stateIconOriginal, &parent->transform());
    // The new icon is handed its influence here, and no reference to it is kept.
    if (auto* icon = made.GetComponent<Zorv::UI::InfluenceStateIcon>()) icon->InitInfluence(influence);
}

void PlayerController::OnInfluenceUnRegistered(Influence* /*influence*/) {}

void PlayerController::LevelChanged(int level) {
    OnLevelChanged.Invoke(level);
}

void PlayerController::ShowInterstitialAd() {
    StartCoroutine(InterstitialAfterDeath());
}

engine::Routine PlayerController::InterstitialAfterDeath() {
    co_await engine::WaitForSeconds(0.5f);
    auto* ads = HalvexSDK::Ads::HXAdClient::Instance();
    // Checked after the wait, so the count is the one current then. With adDeaths 3, three calls
    // raise it from 0 to 3 and the fourth shows the ad and resets it. If none is loaded, the count
    // keeps growing and the next call that finds one shows it.
    if (ads && ads->IsInterstitialLoaded() && deathCount >= adDeaths) {
        ads->ShowInterstitial();
        deathCount = 0;
    } else {
        ++deathCount;
    }
}

}  // namespace Zorv::Microbes::Control
