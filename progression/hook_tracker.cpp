/*
 * Raises 1 when the player's hook attaches to a body that belongs to a microbe. Start settles
 * whose item this is and subscribes only for the player. Each catch is then traced from the hook
 * through its bond to the body at the second point, and a null along that chain ends without a
 * signal.
 */
#include "progression/hook_tracker.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigidbody2d.h"
#include "microbe/attraction.h"
#include "microbe/hook_up.h"
#include "microbe/item.h"
#include "microbe/microbe.h"

namespace Zorv::Player::Progress::Trackers {

void HookTracker::Start() {
    const Microbes::Microbe* owner = Microbes::Items::Item::OwnerOf(item);
    if (!owner || !owner->isPlayer) {
        engine::Destroy(this);
        return;
    }
    // Stays empty after the early return above, so OnDestroy then has nothing to unsubscribe from.
    heard = hook;
    if (::HookUp* live = heard.Get()) live->OnHook.AddListener(this, &HookTracker::OnHook);
}

void HookTracker::OnDestroy() {
    if (::HookUp* live = heard.Get()) live->OnHook.RemoveListener(this, &HookTracker::OnHook);
}

void HookTracker::OnHook() {
    const ::HookUp* live = hook.Get();
    const auto* bond = live ? live->Attraction() : nullptr;
    const auto caught = bond ? bond->Point2() : nullptr;
    const engine::Rigidbody2D* body = caught ? caught->Rigidbody() : nullptr;
    // The parents are searched too, so a body on a child object still counts as its microbe.
    if (body && body->GetComponentInParent<Microbes::Microbe>()) InvokeEvent(1.0f);
}

}  // namespace Zorv::Player::Progress::Trackers
