/*
 * Steers a player's microbe through its controller, by keys or joystick, and checks what arrives
 * at the motion, the skill slots, the level manager and the status icons. A test sets input or
 * raises an event, runs a Step where the controller needs a frame, then reads the receiving side.
 * PlayerControl builds the microbe and its controller; SkillButtons and JoystickControl run that
 * set-up first and add their own objects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/hx_ad_client.h"
#include "customisation/skin.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "foundation/delayed_button.h"
#include "microbe/influence.h"
#include "microbe/joystick.h"
#include "microbe/microbe.h"
#include "microbe/motion.h"
#include "microbe/player_controller.h"
#include "microbe/skill.h"
#include "progression/level_manager.h"
#include "tests/microbe/microbe_fixture.h"
#include "world/influence_state_icon.h"

namespace {

using engine::KeyCode;
using engine::Vector2;
using engine::Vector3;
using Zorv::Control::Joystick;
using Zorv::Microbes::Microbe;
using Zorv::Microbes::Control::PlayerController;

// The player's microbe with its controller, on a 1000 x 500 screen under a main camera.
class PlayerControl : public microbetest::MicrobeTest {
protected:
    // The count is static and outlives a single test, so it is cleared first. The level manager is
    // a plain member on no object, so its OnEnable is called by hand. It is in place before the
    // controller is added, and the closing Step gives the controller a frame before the test body.
    void SetUp() override {
        PlayerController::deathCount = 0;
        engine::Display::UseNull({1000, 500});
        auto& cameraObject = Make("Main Camera");
        cameraObject.tag = engine::Camera::kMainCameraTag;
        camera = &cameraObject.AddComponent<engine::Camera>();
        camera->SetOrthographicSize(10.0f);
        cameraObject.transform().SetPosition({0.0f, 0.0f, -10.0f});
        levels.OnEnable();
        microbe.levelManager = &levels;
        microbe.isPlayer = true;
        controller = &microbe.gameObject().AddComponent<PlayerController>();
        controller->useJoystick = false;  // the keys; the joystick fixture switches it on
        Step();
    }

    engine::InputSystem& input() { return runtime().GetSystem<engine::InputSystem>(); }
    MicrobeMotion& motion() { return *microbe.motion; }

    engine::Camera* camera = nullptr;
    Zorv::Player::Progress::LevelManager levels;
    Microbe& microbe = MakeMicrobe("Player", {.physics = true});
    PlayerController* controller = nullptr;
};

struct KeysCase {
    const char* name;
    bool wasd;
    std::vector<KeyCode> held;
    Vector3 direction;
};

class SteeringKeys : public PlayerControl, public ::testing::WithParamInterface<KeysCase> {};

// The keys are pressed before one Step and stay held. Up and Right together give (1, 1, 0), whose
// length is about 1.41, while the level stays at 1.
TEST_P(SteeringKeys, GiveAnUnnormalisedDirectionAtFullLevel) {
    const KeysCase& c = GetParam();
    controller->wasd = c.wasd;
    for (KeyCode key : c.held) input().PressKey(key);
    Step();
    EXPECT_EQ(motion().lastDirection, c.direction);
    EXPECT_FLOAT_EQ(motion().LastLevel(), 1.0f);
    EXPECT_EQ(motion().MotionMode(), ::MotionMode::Move);
}

// Opposite keys do not cancel out: the later one named in each pair takes over. The last argument
// makes each row's name the test's suffix, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, SteeringKeys,
    ::testing::Values(KeysCase{"Up", false, {KeyCode::UpArrow}, {0, 1, 0}},
                      KeysCase{"Left", false, {KeyCode::LeftArrow}, {-1, 0, 0}},
                      KeysCase{"DownWinsOverUp", false, {KeyCode::UpArrow, KeyCode::DownArrow}, {0, -1, 0}},
                      KeysCase{
                          "RightWinsOverLeft", false, {KeyCode::LeftArrow, KeyCode::RightArrow}, {1, 0, 0}},
                      KeysCase{"Diagonal", false, {KeyCode::UpArrow, KeyCode::RightArrow}, {1, 1, 0}},
                      KeysCase{"W", true, {KeyCode::W}, {0, 1, 0}},
                      KeysCase{"SWinsOverW", true, {KeyCode::W, KeyCode::S}, {0, -1, 0}},
                      KeysCase{"DWinsOverA", true, {KeyCode::A, KeyCode::D}, {1, 0, 0}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PlayerControl, TheOtherKeySetDoesNotSteer) {
    controller->wasd = true;
    input().PressKey(KeyCode::UpArrow);
    Step();
    EXPECT_FLOAT_EQ(motion().LastLevel(), 0.0f);
    EXPECT_EQ(motion().MotionMode(), ::MotionMode::Idle);
}

// A body that was moving goes to Break when the keys are let go, not to Idle as in the test above,
// and its level drops below 1 within a single Step.
TEST_F(PlayerControl, ReleasedKeysLetTheBodyCoast) {
    input().PressKey(KeyCode::RightArrow);
    Step();
    input().ReleaseKey(KeyCode::RightArrow);
    Step();
    EXPECT_LT(motion().LastLevel(), 1.0f);
    EXPECT_EQ(motion().MotionMode(), ::MotionMode::Break);
}

// Keypad1 drives slot 0 and Keypad5 drives slot 3. Both are pressed once and stay held, so each
// physics step fires them again; if the three frames hold 3 physics steps, the counts are {3, 0,
// 0, 3}.
TEST_F(PlayerControl, KeypadSkillKeysFireTheirSlotsEveryPhysicsStep) {
    std::vector<int> fired(4, 0);
    for (int i = 0; i < 4; ++i)
        microbe.actionControls[static_cast<size_t>(i)].OnActivate.AddListener(
            [&fired, i] { ++fired[static_cast<size_t>(i)]; });
    input().PressKey(KeyCode::Keypad1);
    input().PressKey(KeyCode::Keypad5);
    // Frames and physics steps need not match one to one, so the expected number is measured and
    // not assumed.
    const uint64_t before = runtime().fixedStepCount();
    Step(3);
    const int steps = static_cast<int>(runtime().fixedStepCount() - before);
    ASSERT_GT(steps, 0) << "three frames hold at least one physics step";
    EXPECT_EQ(fired, (std::vector<int>{steps, 0, 0, steps}));
    // The listeners hold a reference to the local vector, and the slots outlive this test body, so
    // they are cleared before it goes out of scope.
    for (auto& slot : microbe.actionControls) slot.OnActivate.RemoveAllListeners();
}

TEST_F(PlayerControl, ThePlayersMicrobeIsKnownToTheLevelManager) {
    EXPECT_EQ(Zorv::Player::Progress::LevelManager::CurrentMicrobe(), &microbe);
}

TEST_F(PlayerControl, EveryDeathOfThePlayerIsCountedInTheLevelManager) {
    Health(microbe).Damage(1000.0f);
    EXPECT_EQ(levels.Deaths(), 1);
    EXPECT_TRUE(log().Contains("Deaths increased"));
}

TEST_F(PlayerControl, LevelChangesAreRelayed) {
    std::vector<int> seen;
    controller->OnLevelChanged.AddListener([&seen](int level) { seen.push_back(level); });
    levels.SetLevelID(3);
    EXPECT_EQ(seen, std::vector<int>{3});
    controller->OnLevelChanged.RemoveAllListeners();
}

// The events may have other listeners, so each count is compared with its earlier value less one.
// The death at the end shows the same from outside: without the controller it never reaches the
// level manager.
TEST_F(PlayerControl, ADestroyedControllerNoLongerListens) {
    const size_t skinListeners = microbe.OnSkinInitialized.GetListenerCount();
    const size_t levelListeners = levels.OnLevelChanged.GetListenerCount();
    engine::Destroy(controller);
    Step();
    EXPECT_EQ(microbe.OnSkinInitialized.GetListenerCount(), skinListeners - 1);
    EXPECT_EQ(levels.OnLevelChanged.GetListenerCount(), levelListeners - 1);
    Health(microbe).Damage(1000.0f);
    EXPECT_EQ(levels.Deaths(), 0);
}

// An ads client whose interstitial is always loaded.
class LoadedAds : public HalvexSDK::Ads::HXAdClient {
public:
    int shown = 0;
    bool IsInterstitialLoaded() override { return true; }
    void ShowInterstitial() override { ++shown; }
};

// Five requests go past the four that would bring an ad, so the 5 also shows that nothing sets the
// count back without a client.
TEST_F(PlayerControl, WithoutAnAdsClientEveryDeathIsOnlyCounted) {
    for (int i = 0; i < 5; ++i) {
        controller->ShowInterstitialAd();
        StepSeconds(0.6f);
    }
    EXPECT_EQ(PlayerController::deathCount, 5);
}

// Eight requests run one after another from a count of zero. The fourth and the eighth each add
// one ad, which gives 0, 0, 0, 1, 1, 1, 1, 2.
TEST_F(PlayerControl, AnInterstitialComesEveryFourthDeath) {
    auto& ads = Make("Ads").AddComponent<LoadedAds>();
    Step();
    ASSERT_EQ(HalvexSDK::Ads::HXAdClient::Instance(), &ads);
    std::vector<int> shownAfter;
    for (int i = 0; i < 8; ++i) {
        controller->ShowInterstitialAd();
        StepSeconds(0.4f);
        // At 0.4 seconds the total must still be that of the round before, or 0 on the first
        // round. The further 0.2 seconds pass the half-second mark.
        EXPECT_EQ(ads.shown, static_cast<int>(shownAfter.size() > 0 ? shownAfter.back() : 0))
            << "the request waits half a second";
        StepSeconds(0.2f);
        shownAfter.push_back(ads.shown);
    }
    EXPECT_EQ(shownAfter, (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 2}));
}

// Four skill buttons and a skin whose skills sit on slots 0 (a button skill), 2 (a jerk skill)
// and 5 (beyond the buttons).
class SkillButtons : public PlayerControl {
protected:
    void SetUp() override {
        PlayerControl::SetUp();
        for (int i = 0; i < 4; ++i) {
            auto& object = Make("Button" + std::to_string(i));
            object.AddComponent<engine::Image>();
            object.AddComponent<engine::Button>();
            auto& button = object.AddComponent<DelayedButton>();
            auto& icon = Make("Icon" + std::to_string(i), &object.transform()).AddComponent<engine::Image>();
            controller->actionControls.push_back({&button, &icon});
        }
        bite.rechargingTime = 7.0f;
        bite.image = std::make_shared<engine::Sprite>();
        jerk.activationAction = SkillActivationAction::Jerk;
        for (auto [data, slot] : {std::pair{&bite, 0}, {&jerk, 2}, {&far, 5}}) {
            auto skill = std::make_shared<Skill>(data);
            microbe.ApplySkill(skill, slot);
        }
    }
    SkillData bite, jerk, far;
};

// Button 0 gets the skill on slot 0. Slots 1 and 3 are empty and slot 2 holds a jerk skill, which
// no press fires, so those buttons are hidden. Slot 5 lies past the last button, index 3, and must
// be passed over.
TEST_F(SkillButtons, OnlyButtonSkillsOnExistingSlotsGetAButton) {
    microbe.OnSkinInitialized.Invoke(&microbe, nullptr);
    const auto& slots = controller->actionControls;
    EXPECT_TRUE(slots[0].actionControl->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(slots[0].actionControl->delay, 7.0f) << "the button's cooldown is the recharge";
    EXPECT_EQ(slots[0].icon->sprite(), bite.image);
    for (size_t i : {1u, 2u, 3u})
        EXPECT_FALSE(slots[i].actionControl->gameObject().activeSelf()) << "button " << i;
}

// The click goes from onClick to DoActionControl(0), which fires OnActivate on slot 0 of the
// microbe. The same click starts the lock: the button is unusable after the next Step and comes
// back after 7.1 seconds, just past the cooldown of 7.
TEST_F(SkillButtons, AButtonFiresItsSlotAndLocksForTheCooldown) {
    microbe.OnSkinInitialized.Invoke(&microbe, nullptr);
    Step();
    auto& button = *controller->actionControls[0].actionControl;
    int fired = 0;
    microbe.actionControls[0].OnActivate.AddListener([&fired] { ++fired; });
    button.button()->onClick.AddListener([this] { controller->DoActionControl(0); });
    button.button()->onClick.Invoke();
    EXPECT_EQ(fired, 1);
    Step();
    EXPECT_FALSE(button.button()->interactable());
    StepSeconds(7.1f);
    EXPECT_TRUE(button.button()->interactable());
    microbe.actionControls[0].OnActivate.RemoveAllListeners();
}

// The second event arrives when hardly any of the 7 seconds have passed. Hiding a button cuts its
// running wait short, so it must be unlocked when it is shown again, or nothing would be left to
// unlock it.
TEST_F(SkillButtons, ANewSkinDuringACooldownLeavesNoButtonLockedForGood) {
    microbe.OnSkinInitialized.Invoke(&microbe, nullptr);
    Step();
    auto& button = *controller->actionControls[0].actionControl;
    button.button()->onClick.Invoke();
    Step();
    ASSERT_FALSE(button.button()->interactable());
    microbe.OnSkinInitialized.Invoke(&microbe, nullptr);  // hides and shows the buttons again
    Step();
    EXPECT_TRUE(button.gameObject().activeSelf());
    EXPECT_TRUE(button.button()->interactable()) << "the cut-short cooldown must not keep the button locked";
}

// The events are raised by hand and no Step runs in between, so each icon answers one Invoke.
// isGood picks the parent, and each icon must point to its own effect and not just exist.
TEST_F(PlayerControl, EachStatusEffectGetsAnIconUnderTheParentOfItsKind) {
    auto& good = engine::RectTransform::Of(Make("Good Icons"));
    auto& bad = engine::RectTransform::Of(Make("Bad Icons"));
    controller->goodStateIconParent = &good;
    controller->badStateIconParent = &bad;
    controller->stateIconOriginal = engine::Template(
        "State Icon", [](engine::GameObject& root) { root.AddComponent<Zorv::UI::InfluenceStateIcon>(); });
    using Zorv::Mechanics::Influences::MicrobeInfluence;
    auto influenceOf = [&](bool isGood) -> MicrobeInfluence& {
        auto data = std::make_shared<Zorv::Mechanics::Influences::MicrobeInfluenceData>();
        data->isGood = isGood;
        data->time = 5.0f;
        auto& influence = microbe.gameObject().AddComponent<MicrobeInfluence>();
        influence.SetData(data);
        return influence;
    };
    MicrobeInfluence& boost = influenceOf(true);
    MicrobeInfluence& poison = influenceOf(false);
    microbe.OnInfluenceRegistered.Invoke(&boost);
    microbe.OnInfluenceRegistered.Invoke(&poison);

    ASSERT_EQ(good.transform().childCount(), 1);
    ASSERT_EQ(bad.transform().childCount(), 1);
    auto* goodIcon = good.transform().GetChild(0)->GetComponent<Zorv::UI::InfluenceStateIcon>();
    auto* badIcon = bad.transform().GetChild(0)->GetComponent<Zorv::UI::InfluenceStateIcon>();
    ASSERT_NE(goodIcon, nullptr);
    ASSERT_NE(badIcon, nullptr);
    EXPECT_EQ(goodIcon->influence.Get(), &boost);
    EXPECT_EQ(badIcon->influence.Get(), &poison);

    // The parent is taken away and the same bad effect is announced again; its icon must not land
    // under the good parent instead.
    controller->badStateIconParent.Reset();
    microbe.OnInfluenceRegistered.Invoke(&poison);
    EXPECT_EQ(good.transform().childCount(), 1) << "without its parent an effect gets no icon";
}

// Nothing is raised by hand here: the added effect registers itself within the Step. It lasts 1
// second, so its icon is there after one frame and gone after a further 1.2 seconds.
TEST_F(PlayerControl, AnEffectsIconGoesWithTheEffect) {
    auto& bad = engine::RectTransform::Of(Make("Bad Icons"));
    controller->badStateIconParent = &bad;
    controller->stateIconOriginal = engine::Template(
        "State Icon", [](engine::GameObject& root) { root.AddComponent<Zorv::UI::InfluenceStateIcon>(); });
    auto data = std::make_shared<Zorv::Mechanics::Influences::MicrobeInfluenceData>();
    data->mode = Zorv::Mechanics::Influences::InfluenceMode::Permanent;
    data->time = 1.0f;
    microbe.gameObject().AddComponent<Zorv::Mechanics::Influences::MicrobeInfluence>().SetData(data);
    Step();
    EXPECT_EQ(bad.transform().childCount(), 1);
    StepSeconds(1.2f);
    EXPECT_EQ(bad.transform().childCount(), 0);
}

// A joystick on a canvas over the main camera's view: the ring rests at the lower left.
class JoystickControl : public PlayerControl {
protected:
    // The area carries the joystick, the ring lies in the area and the knob in the ring. The
    // knob's position is thus its offset from the ring, which the radius limits.
    void SetUp() override {
        PlayerControl::SetUp();
        auto& canvasObject = Make("Canvas");
        auto& canvas = canvasObject.AddComponent<engine::Canvas>();
        canvas.SetRenderMode(engine::CanvasRenderMode::ScreenSpaceCamera);
        canvas.SetWorldCamera(camera);
        auto& area = Make("Area", &canvasObject.transform());
        // Alpha 0 hides the area's image, which still takes the pointer. The ring and the knob are
        // no raycast targets, so they do not catch it first.
        area.AddComponent<engine::Image>().SetColor({1, 1, 1, 0});
        auto& areaRect = engine::RectTransform::Of(area);
        areaRect.SetAnchors({0, 0}, {1, 1});
        areaRect.SetSizeDelta({0, 0});
        stick = &area.AddComponent<Joystick>();
        stick->radius = 50.0f;
        auto& ring = Make("Ring", &area.transform());
        ring.AddComponent<engine::Image>().SetRaycastTarget(false);
        engine::RectTransform::Of(ring).SetAnchoredPosition({-300.0f, -100.0f});
        auto& knob = Make("Knob", &ring.transform());
        knob.AddComponent<engine::Image>().SetRaycastTarget(false);
        stick->pointerArea = &engine::RectTransform::Of(ring);
        stick->pointer = &engine::RectTransform::Of(knob);
        controller->joystick = stick;
        controller->useJoystick = true;
        Step();
    }
    Joystick* stick = nullptr;
};

// The press at (500, 250) sets the ring's centre, so the drag is measured from there. Moving 100
// pixels right is twice the radius of 50: the level is held at 1, the direction is (1, 0) and the
// knob stays at 50.
TEST_F(JoystickControl, DraggingBeyondTheRadiusGivesFullLevelAndAUnitDirection) {
    input().PointerDown(engine::kMousePointerId, {500.0f, 250.0f});
    Step();
    EXPECT_FLOAT_EQ(stick->Level(), 0.0f) << "the ring jumps under the finger";
    input().PointerMove(engine::kMousePointerId, {600.0f, 250.0f});
    Step();
    EXPECT_FLOAT_EQ(stick->Level(), 1.0f);
    EXPECT_NEAR(stick->Input().x, 1.0f, 1e-4f);
    EXPECT_NEAR(stick->Input().y, 0.0f, 1e-4f);
    EXPECT_NEAR(stick->pointer->anchoredPosition().magnitude(), 50.0f, 1e-3f)
        << "the knob stops at the radius";
    Step();
    EXPECT_EQ(motion().lastDirection, (Vector3{1, 0, 0}));
    EXPECT_FLOAT_EQ(motion().LastLevel(), 1.0f);
}

// Moving 25 pixels down out of a radius of 50 gives 25 / 50 = 0.5. Input stays a unit vector, (0,
// -1), so the strength is found in Level alone.
TEST_F(JoystickControl, AShortDragGivesAPartialLevel) {
    input().PointerDown(engine::kMousePointerId, {500.0f, 250.0f});
    Step();
    input().PointerMove(engine::kMousePointerId, {500.0f, 225.0f});
    Step();
    EXPECT_NEAR(stick->Level(), 0.5f, 1e-3f);
    EXPECT_NEAR(stick->Input().y, -1.0f, 1e-4f);
}

TEST_F(JoystickControl, ReleasingPutsTheStickAtRestAndTheBodyCoasts) {
    const Vector3 rest = stick->pointerArea->transform().localPosition();
    input().PointerDown(engine::kMousePointerId, {500.0f, 250.0f});
    Step();
    input().PointerMove(engine::kMousePointerId, {500.0f, 400.0f});
    Step();
    input().PointerUp(engine::kMousePointerId, {500.0f, 400.0f});
    Step();
    EXPECT_FLOAT_EQ(stick->Level(), 0.0f);
    EXPECT_EQ(stick->Input(), Vector2{});
    EXPECT_EQ(stick->pointerArea->transform().localPosition(), rest);
    EXPECT_EQ(stick->pointer->transform().localPosition(), Vector3::zero());
    EXPECT_EQ(motion().MotionMode(), ::MotionMode::Break) << "the next physics step coasts";
}

TEST_F(JoystickControl, TheStickIsHalfTransparentAtRestAndFullWhileHeld) {
    engine::Image* ring = stick->pointerArea->GetComponent<engine::Image>();
    EXPECT_FLOAT_EQ(ring->color().a, 0.5f);
    input().PointerDown(engine::kMousePointerId, {500.0f, 250.0f});
    Step();
    EXPECT_FLOAT_EQ(ring->color().a, 1.0f);
    input().PointerUp(engine::kMousePointerId, {500.0f, 250.0f});
    Step();
    EXPECT_FLOAT_EQ(ring->color().a, 0.5f);
}

// UpArrow stays held through the whole test. It steers while the joystick is off and is ignored
// again at the end, where a drag of 100 pixels to the left gives -1 in x.
TEST_F(JoystickControl, TheKeysSteerOnlyWhileTheJoystickIsSwitchedOff) {
    input().PressKey(KeyCode::UpArrow);
    Step();
    EXPECT_FLOAT_EQ(motion().LastLevel(), 0.0f) << "with the joystick on, held keys are not read";
    controller->useJoystick = false;
    Step();
    EXPECT_EQ(motion().lastDirection, (Vector3{0, 1, 0}));
    EXPECT_FLOAT_EQ(motion().LastLevel(), 1.0f);
    controller->useJoystick = true;
    input().PointerDown(engine::kMousePointerId, {500.0f, 250.0f});
    Step();
    input().PointerMove(engine::kMousePointerId, {400.0f, 250.0f});
    Step();
    EXPECT_NEAR(motion().lastDirection.x, -1.0f, 1e-4f) << "the stick steers again once it is switched on";
}

}  // namespace
