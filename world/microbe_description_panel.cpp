/*
 * Attach names the label and places it at once; after that FixedUpdate eases it towards the
 * microbe while follow is set. Once the microbe is gone the label stands still until
 * OnMicrobeDestroyed removes it.
 */
#include "world/microbe_description_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "microbe/microbe.h"
#include "world/scene_controller.h"

namespace Zorv::Microbes::Descriptions {

void MicrobeDescriptionPanel::Attach(Microbe* target) {
    microbe = target;
    Init();
}

void MicrobeDescriptionPanel::Init() {
    Microbe* shown = microbe.Get();
    if (!shown) return;
    if (engine::Text* field = nickname.Get()) field->SetText(shown->gameObject().name);
    // Jumping here spares the label a slide from wherever it was created.
    FollowPosition();
}

bool MicrobeDescriptionPanel::TargetPosition(engine::Vector3& target) const {
    Microbe* shown = microbe.Get();
    if (!shown) return false;
    const engine::Vector3 at = shown->transform().position();
    // Keeps the label's own z, so following never changes its depth.
    target = {at.x, at.y, transform().position().z};
    return true;
}

void MicrobeDescriptionPanel::FollowPosition() {
    engine::Vector3 target;
    if (TargetPosition(target)) transform().SetPosition(target);
}

void MicrobeDescriptionPanel::FollowPositionSoft() {
    engine::Vector3 target;
    if (!TargetPosition(target)) return;
    // A step of 0.02 s gives a share of 0.2; the clamp keeps steps longer than 0.1 s from
    // overshooting the microbe.
    const float share = engine::Mathf::Clamp01(engine::Time::fixedDeltaTime() * kFollowRate);
    transform().SetPosition(engine::Vector3::Lerp(transform().position(), target, share));
}

void MicrobeDescriptionPanel::OnMicrobeDestroyed(Microbe* /*destroyed*/) {
    if (UI::MainMenu::SceneController::sceneIsAlive) engine::Destroy(&gameObject());
}

void MicrobeDescriptionPanel::FixedUpdate() {
    if (follow) FollowPositionSoft();
}

}  // namespace Zorv::Microbes::Descriptions
