/*
 * Dresses a microbe in a skin, either at once or through an initializer component on an object of
 * its own when a delay is set. The immediate path sets the look, drops the old slot skills,
 * attaches items by bone, applies the new skills and then announces the result. Parts the skin
 * lacks are skipped, leaving the present ones as they were.
 */
#include <memory>
#include <vector>

#include "customisation/skin.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/template.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "microbe/item.h"
#include "microbe/microbe.h"
#include "microbe/microbe_async_initializer.h"
#include "microbe/motion.h"
#include "microbe/skill.h"

namespace Zorv::Microbes {

void Microbe::InitSkin(std::shared_ptr<Skins::Skin> newSkin) {
    // A build still under way would go on attaching the old skin's items over the new ones.
    if (MicrobeAsyncInitializer* running = initializer.Get()) running->Cancel();
    // Raised while the old skin is still held, so listeners get a live pointer.
    if (skin) OnSkinCanceled.Invoke(this, skin.get());
    skin = std::move(newSkin);
    if (!skin) return;
    if (asyncAttachingDelay > 0.0f) {
        engine::GameObject& holder = engine::GameObject::Create(gameObject().name + "_Initializer");
        auto& build = holder.AddComponent<MicrobeAsyncInitializer>();
        // Stored before the build starts, so a later InitSkin can find and cancel it.
        initializer = &build;
        build.InitSkin(*this, skin);
    } else {
        BuildSkinAtOnce(*skin);
    }
}

void Microbe::BuildSkinAtOnce(Skins::Skin& built) {
    // Listeners may replace the skin; the one being built stays alive until it is announced.
    std::shared_ptr<Skins::ISkinSetup> keep = built.shared_from_this();
    ApplySkinLook(built);
    // Must come before ApplySkinSkills: skin skills are told apart by slot number alone, so
    // clearing afterwards would remove the new ones too.
    ClearSkinSkills();
    const std::vector<std::shared_ptr<Skins::ItemAttachment>> attachments = built.itemAttachments;
    for (const auto& attachment : attachments) Attach(attachment);
    ApplySkinSkills(built);
    OnSkinInitialized.Invoke(this, &built);
}

void Microbe::ApplySkinLook(const Skins::Skin& built) {
    if (built.colorSetup) SetColor(built.colorSetup->color);
    if (built.materialSetup) SetMaterial(built.materialSetup->material);
    if (built.shape) {
        if (MicrobeMotion* body = motion.Get()) body->Init(built.shape->BonePoses());
    }
}

void Microbe::ClearSkinSkills() {
    // Skills on an action slot came with a skin; those on none (talents) stay.
    for (const auto& applied : std::vector<std::shared_ptr<Skill>>(appliedSkills)) {
        // With skills on slots -1, 0 and 2, those on 0 and 2 go. The loop runs over a copy since
        // each call erases from appliedSkills.
        if (applied->controlActionID >= 0) UnApplySkill(applied, applied->controlActionID);
    }
}

void Microbe::ApplySkinSkills(const Skins::Skin& built) {
    for (const auto& setup : std::vector<std::shared_ptr<Skins::SkillSetup>>(built.skillSetups)) {
        if (setup) setup->ApplyTo(*this);
    }
}

void Microbe::Attach(const std::shared_ptr<Skins::ItemAttachment>& attachment) {
    // The bone ID indexes places: with 8 places, 0 to 7 pass, while -1 and 8 are ignored.
    if (!attachment || attachment->boneID < 0 || attachment->boneID >= static_cast<int>(places.size()))
        return;
    ItemPlace& place = places[static_cast<size_t>(attachment->boneID)];
    // An attachment without an item empties its place.
    if (!attachment->item) {
        if (Items::Item* current = place.item.Get()) current->Clear();
        return;
    }
    // Checked before instantiating, so no object is made that has nowhere to go.
    if (!place.place) return;
    engine::GameObject& made = engine::Instantiate(*attachment->item);
    auto* item = made.GetComponent<Items::Item>();
    if (!item) {
        engine::Log::WarningFormat("{0} has no Item: nothing attached to {1}", attachment->item->name(),
                                   gameObject().name);
        // The instance already exists by now and would otherwise stay behind unattached.
        engine::Destroy(&made);
        return;
    }
    item->Initialize(*this, place, attachment);
}

void Microbe::SetMaterial(std::shared_ptr<engine::Material> material) {
    if (engine::SkinnedMeshRenderer* mesh = spriteMesh.Get()) mesh->SetSharedMaterial(std::move(material));
}

}  // namespace Zorv::Microbes
