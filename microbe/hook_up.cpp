/*
 * Catches a body that enters the trigger and ties it to the owner's body for hookTime seconds.
 * Hook creates the bond, prepares the turn back to the starting rotation and schedules UnHook;
 * until then Update keeps the hook on the caught point. The bond returned by Attraction() is the
 * shared state: while it exists the trigger catches nothing else, Update has work and UnHook has
 * something to release.
 */
#include "microbe/hook_up.h"

#include <algorithm>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/method_table.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/tween/transform_tweens.h"
#include "microbe/attraction.h"
#include "microbe/item.h"
#include "microbe/microbe.h"

using Zorv::Mechanics::Physics::Interactions::AttractionPoint;

namespace {
constexpr float kHookForce = 15.0f;
constexpr float kRotateBackTime = 0.5f;
}  // namespace

// A bond whose object is already being destroyed counts as none, so a new catch need not wait for
// it to disappear.
Zorv::Mechanics::Physics::Interactions::Attraction* HookUp::Attraction() const {
    auto* bond = hook.Get();
    return bond && !bond->gameObject().IsDestroying() ? bond : nullptr;
}

// The lookup is repeated until it finds a body, so an owner that is set after Start is still
// picked up.
engine::Rigidbody2D* HookUp::Me() {
    if (!me) {
        if (Zorv::Microbes::Microbe* owner = Zorv::Microbes::Items::Item::OwnerOf(item))
            me = owner->GetComponent<engine::Rigidbody2D>();
    }
    return me.Get();
}

void HookUp::Start() {
    Me();
    initRotation = transform().localRotation();
}

void HookUp::OnTriggerEnter2D(engine::Collider2D& other) {
    if (Attraction()) return;
    if (std::find(targetTags.begin(), targetTags.end(), other.tag()) == targetTags.end()) return;
    Hook(other.attachedRigidbody());
}

void HookUp::Hook(engine::Rigidbody2D* body) {
    engine::Rigidbody2D* own = Me();
    Zorv::Microbes::Items::Item* holder = item.Get();
    if (!body || !own || !holder) return;
    // The item's place, in the body's space.
    engine::Transform* place = holder->transform().parent();
    const engine::Vector3 placeAt = place ? place->position() : holder->transform().position();
    // Both anchors are local to their bodies, so they stay on the same spots as the bodies move
    // and turn.
    const engine::Vector3 anchor1 = own->transform().InverseTransformPoint(placeAt);
    const engine::Vector3 anchor2 = body->transform().InverseTransformPoint(transform().position());
    auto* bond = Zorv::Mechanics::Physics::Interactions::Attraction::CreateInteraction(
        std::make_shared<AttractionPoint>(own, anchor1), std::make_shared<AttractionPoint>(body, anchor2));
    if (!bond) return;
    bond->SetMaxForce1(kHookForce);
    bond->SetMaxForce2(kHookForce);
    hook = bond;
    // The hook's direction in the caught body's space, from which Update turns the hook along with
    // that body.
    hookVector = body->transform().InverseTransformDirection(transform().up());

    // What an earlier catch left running would cut this one short.
    CancelInvoke("UnHook");
    rotateBack.Kill();
    // The delay matches the bond's time: while the bond lasts Update sets the rotation and would
    // override the tween.
    rotateBack = engine::DOLocalRotate(transform(), initRotation, kRotateBackTime).SetDelay(hookTime);
    Invoke("UnHook", hookTime);
    OnHook.Invoke();
}

void HookUp::Update() {
    auto* bond = Attraction();
    if (!bond) return;
    const auto victim = bond->Point2();
    engine::Rigidbody2D* body = victim ? victim->Rigidbody() : nullptr;
    // The caught body can be gone before the time is up; the hook then stays where it is until
    // UnHook.
    if (!body) return;
    transform().SetPosition(victim->WorldPos());
    transform().SetUp(body->transform().TransformDirection(hookVector));
}

void HookUp::UnHook() {
    auto* bond = Attraction();
    if (!bond) return;
    bond->ForceDestroy(&gameObject());
    OnUnHook.Invoke();
}

void HookUp::OnDisable() {
    // Update no longer follows the body once this is switched off, so the bond is released at
    // once.
    UnHook();
}

const engine::MethodTable* HookUp::Methods() const {
    // Invoke and CancelInvoke in Hook find the method by this name, so the spellings must agree.
    static const engine::MethodTable table = engine::MethodTable::Of<HookUp>({
        {"UnHook", &HookUp::UnHook},
    });
    return &table;
}
