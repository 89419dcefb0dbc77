/*
 * Gives the parts of a skin their copying, restoring and applying, and lets undo steps work on any
 * of them alike. Clone takes a snapshot, Set writes it back into the same object, and ApplyTo puts
 * the values on the microbe. SkinSetupStory ties a live part to its snapshot and runs Set and then
 * ApplyTo. Material and skill parts hold a registry ID beside the reference; Clone and Set carry
 * only the reference, so the IDs must be defined again before saving.
 */
#include "customisation/skin_setups.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "customisation/material_asset.h"
#include "customisation/skin.h"
#include "foundation/instance_manager.h"
#include "microbe/microbe.h"
#include "microbe/motion.h"
#include "microbe/skill.h"

namespace Zorv::Microbes::Skins {

namespace {

// The other part as this part's class; std::bad_cast otherwise.
template <class T>
const T& Same(const ISkinSetup& other) {
    return dynamic_cast<const T&>(other);
}

}  // namespace

std::shared_ptr<ISkinSetup> BoneSetup::Clone() const {
    return std::make_shared<BoneSetup>(offset, rotation);
}

void BoneSetup::Set(const ISkinSetup& skinSetup) {
    // The cast throws before anything is assigned, so a part of the wrong class leaves this one
    // unchanged.
    const auto& other = Same<BoneSetup>(skinSetup);
    offset = other.offset;
    rotation = other.rotation;
}

void ColorSetup::ApplyTo(Microbe& microbe) {
    microbe.SetColor(color);
}

std::shared_ptr<ISkinSetup> ColorSetup::Clone() const {
    return std::make_shared<ColorSetup>(color);
}

void ColorSetup::Set(const ISkinSetup& skinSetup) {
    color = Same<ColorSetup>(skinSetup).color;
}

void MaterialSetup::ApplyTo(Microbe& microbe) {
    microbe.SetMaterial(material);
}

std::shared_ptr<ISkinSetup> MaterialSetup::Clone() const {
    auto copy = std::make_shared<MaterialSetup>();
    copy->material = material;
    return copy;
}

void MaterialSetup::Set(const ISkinSetup& skinSetup) {
    material = Same<MaterialSetup>(skinSetup).material;
}

void MaterialSetup::DefineMaterialInstance(const InstanceManager& materialManager) {
    engine::Object* found = materialManager[materialID];
    // An ID the registry does not know keeps the present material, while an object of another
    // class clears it to null.
    if (!found) return;
    auto* asset = dynamic_cast<MaterialAsset*>(found);
    material = asset ? asset->material : nullptr;
}

void MaterialSetup::DefineMaterialID(const InstanceManager& materialManager) {
    // The setup holds the material, not its asset, so the search compares what each asset wraps.
    // No material gives -1, the saved form of none.
    materialID = material ? materialManager.FindID<MaterialAsset>(
                                [this](const MaterialAsset& asset) { return asset.material == material; })
                          : -1;
}

void Shape::ApplyTo(Microbe& microbe) {
    // A microbe without a motion is left alone.
    if (MicrobeMotion* motion = microbe.motion.Get()) motion->Init(BonePoses());
}

std::shared_ptr<ISkinSetup> Shape::Clone() const {
    auto copy = std::make_shared<Shape>();
    copy->boneSetups = boneSetups;
    return copy;
}

std::vector<BonePose> Shape::BonePoses() const {
    // The two iterators pick the vector's range constructor: one pose per bone setup, in the same
    // order.
    return {boneSetups.begin(), boneSetups.end()};
}

void Shape::Set(const ISkinSetup& skinSetup) {
    boneSetups = Same<Shape>(skinSetup).boneSetups;
}

void SkillSetup::ApplyTo(Microbe& microbe) {
    // The first skill with the same data is bound and the search ends. If the microbe has no such
    // skill, nothing is bound.
    for (const auto& skill : microbe.availableSkills) {
        if (skill && skill->SkillData() == skillData.Get()) {
            microbe.ApplySkill(skill, actionControlID);
            return;
        }
    }
}

std::shared_ptr<ISkinSetup> SkillSetup::Clone() const {
    auto copy = std::make_shared<SkillSetup>();
    copy->skillData = skillData;
    copy->actionControlID = actionControlID;
    return copy;
}

void SkillSetup::Set(const ISkinSetup& skinSetup) {
    const auto& other = Same<SkillSetup>(skinSetup);
    skillData = other.skillData;
    actionControlID = other.actionControlID;
}

void SkillSetup::DefineSkillInstance(const InstanceManager& skillManager) {
    engine::Object* found = skillManager[skillID];
    if (!found) return;
    // Null when the registry's object is not skill data.
    skillData = dynamic_cast<::SkillData*>(found);
}

void SkillSetup::DefineSkillID(const InstanceManager& skillManager) {
    skillID = skillManager[skillData.Get()];
}

void SkinSetupArray::ApplyTo(Microbe& microbe) {
    for (const auto& part : skinSetups) {
        if (part) part->ApplyTo(microbe);
    }
}

std::shared_ptr<ISkinSetup> SkinSetupArray::Clone() const {
    auto copy = std::make_shared<SkinSetupArray>();
    copy->skinSetups.reserve(skinSetups.size());
    // A null part keeps its place, because Set pairs group and snapshot by index.
    for (const auto& part : skinSetups) copy->skinSetups.push_back(part ? part->Clone() : nullptr);
    return copy;
}

void SkinSetupArray::Set(const ISkinSetup& skinSetup) {
    const auto& other = Same<SkinSetupArray>(skinSetup);
    // A snapshot is always as long as its group; a shorter one restores what it reaches.
    const size_t n = std::min(skinSetups.size(), other.skinSetups.size());
    for (size_t i = 0; i < n; ++i) {
        if (skinSetups[i] && other.skinSetups[i]) skinSetups[i]->Set(*other.skinSetups[i]);
    }
}

SkinSetupStory::SkinSetupStory(const std::shared_ptr<ISkinSetup>& skinSetup)
    : snapshot(skinSetup ? skinSetup->Clone() : nullptr) {
    // A skin owns its history, so a step that owned the skin would form a cycle and neither would
    // be freed. Other parts are held strongly, so a step can still restore one that has left the
    // skin.
    if (std::dynamic_pointer_cast<Skin>(skinSetup)) {
        weakLive = skinSetup;
    } else {
        live = skinSetup;
    }
}

std::shared_ptr<ISkinSetup> SkinSetupStory::skinSetup() const {
    // A null result means a whole skin that no longer exists; Restore and ApplyTo then do nothing.
    return live ? live : weakLive.lock();
}

void SkinSetupStory::Restore() {
    std::shared_ptr<ISkinSetup> part = skinSetup();
    if (part && snapshot) part->Set(*snapshot);
}

void SkinSetupStory::ApplyTo(Microbe& microbe) {
    std::shared_ptr<ISkinSetup> part = skinSetup();
    if (!part || !snapshot) return;
    // The values go back first, since ApplyTo puts on the microbe what the part holds at that
    // moment.
    part->Set(*snapshot);
    part->ApplyTo(microbe);
}

std::shared_ptr<ISkinSetup> SkinSetupStory::Clone() const {
    return std::make_shared<SkinSetupStory>(*this);
}

void SkinSetupStory::Set(const ISkinSetup& skinSetup) {
    // Only the snapshot is taken over; this step keeps its own target part.
    snapshot = Same<SkinSetupStory>(skinSetup).snapshot;
}

}  // namespace Zorv::Microbes::Skins
