#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "foundation/signals.h"

namespace UI {
class AdvancedText;
}
namespace Zorv::Microbes {
class Microbe;
}
namespace Zorv::Mechanics {
class Injurable;
}
namespace Zorv::Player::Progress {
class LevelManager;
}
class ProgressBar;

namespace Zorv::UI {

// The player's HP bar, the XP bar toward the next level and the level number ("MAX" at the
// top of the curve).
class StatusBar : public engine::Component {
public:
    static constexpr const char* kMaxLevelText = "MAX";

    engine::Ref<::UI::AdvancedText> levelText;  // announces each change
    engine::Ref<ProgressBar> XPBar;
    engine::Ref<ProgressBar> HPBar;
    engine::Ref<Player::Progress::LevelManager> levelManager;
    engine::Ref<Microbes::Microbe> microbe;
    FloatSignal OnXPChanged;  // the XP bar's animation listens
    IntSignal OnLevelChanged;

    void XPChanged(float xp);
    void HPChanged(float hp);
    void MaxHPChanged(float hp);
    void LevelChanged(int level);
    void LockMaxLevel();

    void Start() override;
    void OnDestroy() override;

private:
    void ShowLevel(int level);
    void SetLevelText(const std::string& text);

    engine::Ref<Player::Progress::LevelManager> listenedLevels;
    engine::Ref<Mechanics::Injurable> listenedHealth;
};

}  // namespace Zorv::UI
