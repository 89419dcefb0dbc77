#pragma once

#include <memory>
#include <vector>

#include "customisation/skin_setup.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "microbe/motion.h"

class InstanceManager;
class SkillData;

namespace engine {
class Material;
}

namespace Zorv::Microbes::Skins {

// One bone of a shape: its local position and local rotation.
class BoneSetup : public ISkinSetup, public BonePose {
public:
    BoneSetup() = default;
    BoneSetup(engine::Vector3 offset, engine::Quaternion rotation) : BonePose{offset, rotation} {}

    void ApplyTo(Microbe& /*microbe*/) override {}
    std::shared_ptr<ISkinSetup> Clone() const override;
    void Set(const ISkinSetup& skinSetup) override;
};

// The body colour.
class ColorSetup : public ISkinSetup {
public:
    ColorSetup() = default;
    explicit ColorSetup(engine::Color color) : color(color) {}

    engine::Color color;

    void ApplyTo(Microbe& microbe) override;
    std::shared_ptr<ISkinSetup> Clone() const override;
    void Set(const ISkinSetup& skinSetup) override;
};

// The body material and its registry key, written just before saving.
class MaterialSetup : public ISkinSetup {
public:
    std::shared_ptr<engine::Material> material;
    int materialID = 0;

    void ApplyTo(Microbe& microbe) override;
    // The copy carries no registry key.
    std::shared_ptr<ISkinSetup> Clone() const override;
    void Set(const ISkinSetup& skinSetup) override;

    // The material registered under materialID (a MaterialAsset); unchanged when the ID
    // resolves to nothing, none when it resolves to another kind of asset.
    void DefineMaterialInstance(const InstanceManager& materialManager);
    // The key of the registered material asset that holds this material; -1 when none does.
    void DefineMaterialID(const InstanceManager& materialManager);
};

// The outline: slot i poses bone i of the microbe's bone list.
class Shape : public ISkinSetup {
public:
    static constexpr int kDefaultSlots = 16;

    Shape() : boneSetups(kDefaultSlots) {}

    std::vector<BoneSetup> boneSetups;

    // The slots' poses, in slot order, as the body's motion takes them.
    std::vector<BonePose> BonePoses() const;

    void ApplyTo(Microbe& microbe) override;
    std::shared_ptr<ISkinSetup> Clone() const override;
    // Takes the other's length and a copy of every slot.
    void Set(const ISkinSetup& skinSetup) override;
};

// A skill bound to one action control.
class SkillSetup : public ISkinSetup {
public:
    engine::Ref<::SkillData> skillData;
    int skillID = 0;
    int actionControlID = 0;

    // Applies the first of the microbe's available skills made from skillData, if any.
    void ApplyTo(Microbe& microbe) override;
    // The copy carries no registry key.
    std::shared_ptr<ISkinSetup> Clone() const override;
    void Set(const ISkinSetup& skinSetup) override;

    void DefineSkillInstance(const InstanceManager& skillManager);
    void DefineSkillID(const InstanceManager& skillManager);
};

// Parts stored, restored and applied as one undo step.
class SkinSetupArray : public ISkinSetup {
public:
    SkinSetupArray() = default;
    explicit SkinSetupArray(std::vector<std::shared_ptr<ISkinSetup>> skinSetups)
        : skinSetups(std::move(skinSetups)) {}

    std::vector<std::shared_ptr<ISkinSetup>> skinSetups;

    void ApplyTo(Microbe& microbe) override;
    std::shared_ptr<ISkinSetup> Clone() const override;
    // Element i from the other group's element i; the other group must be at least as long.
    void Set(const ISkinSetup& skinSetup) override;
};

// One undo step: a live part and the snapshot taken of it when the step was made.
class SkinSetupStory : public ISkinSetup {
public:
    // Snapshots the part now.
    explicit SkinSetupStory(const std::shared_ptr<ISkinSetup>& skinSetup);
    SkinSetupStory(const SkinSetupStory& other) = default;

    // The live part; none once it is gone.
    std::shared_ptr<ISkinSetup> skinSetup() const;
    const std::shared_ptr<ISkinSetup>& story() const { return snapshot; }

    // Restores the live part from the snapshot, then applies it.
    void ApplyTo(Microbe& microbe) override;
    // Restores the live part from the snapshot without applying it.
    void Restore();
    // The same two references.
    std::shared_ptr<ISkinSetup> Clone() const override;
    // Takes the other step's snapshot only.
    void Set(const ISkinSetup& skinSetup) override;

private:
    // A whole skin holds its own history, so a step on a whole skin holds that skin weakly:
    // otherwise the skin and its history would keep each other alive.
    std::shared_ptr<ISkinSetup> live;
    std::weak_ptr<ISkinSetup> weakLive;
    std::shared_ptr<ISkinSetup> snapshot;
};

}  // namespace Zorv::Microbes::Skins
