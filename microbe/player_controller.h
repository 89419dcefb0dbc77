#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/time/routine.h"
#include "foundation/signals.h"

class DelayedButton;
class MicrobeMotion;

namespace engine {
class Image;
class RectTransform;
}  // namespace engine
namespace Zorv::Mechanics::Influences {
class MicrobeInfluence;
}
namespace Zorv::Microbes {
class Microbe;
namespace Skins {
class Skin;
}
}  // namespace Zorv::Microbes
namespace Zorv::Control {
class Joystick;
}
namespace Zorv::Player::Progress {
class LevelManager;
}

namespace Zorv::Microbes::Control {

// Steers the player's microbe from the joystick or the keys every physics step, shows the
// skill buttons of its skin and the icons of its status effects, and counts its deaths.
class PlayerController : public engine::Component {
public:
    struct ActionControlData {
        engine::Ref<DelayedButton> actionControl;
        engine::Ref<engine::Image> icon;
    };

    bool wasd = false;
    float speed = 10.0f;  // not read
    engine::Ref<Microbe> microbe;
    engine::Ref<Zorv::Control::Joystick> joystick;
    engine::Ref<engine::RectTransform> goodStateIconParent;
    engine::Ref<engine::RectTransform> badStateIconParent;
    engine::Template stateIconOriginal;  // an InfluenceStateIcon
    float adTimeOutSecs = 120.0f;        // not read
    int adDeaths = 3;
    // Deaths since the last interstitial, over the whole run.
    static int deathCount;
    std::vector<ActionControlData> actionControls;
    // The joystick steers while this is on; the keys only while it is off.
    bool useJoystick = true;
    IntSignal OnLevelChanged;

    void DoActionControl(int id);
    void OnSkinInitialized(Microbe* owner, Skins::Skin* skin);
    void OnInfluenceRegistered(Zorv::Mechanics::Influences::MicrobeInfluence* influence);
    void OnInfluenceUnRegistered(Zorv::Mechanics::Influences::MicrobeInfluence* influence);
    void LevelChanged(int level);
    // After half a second: an interstitial every adDeaths + 1 calls, when one is loaded.
    void ShowInterstitialAd();

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    engine::Routine InterstitialAfterDeath();
    void OnMicrobeDeath(Microbe* dead);
    void Subscribe(Microbe& owner);
    void Unsubscribe();
    // The direction of the held keys and the level, 1 while any is held; the keypad's skill keys fire.
    float ReadKeys(engine::Vector3& direction);

    engine::Ref<MicrobeMotion> motion;
    engine::Ref<Microbe> subscribed;
    engine::Ref<Zorv::Player::Progress::LevelManager> levelSource;
};

}  // namespace Zorv::Microbes::Control
