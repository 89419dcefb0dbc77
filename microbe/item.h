#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "foundation/relayed_signal.h"
#include "microbe/microbe_parameter_changer.h"

namespace engine {
class Collider2D;
}
namespace Economy::Products {
class Product;
}
namespace GraphicsWorks::ColorSettings {
class ColorSetting;
}
namespace Zorv::Mechanics {
class Damagable;
class Injurable;
}  // namespace Zorv::Mechanics
namespace Zorv::Microbes {
class Microbe;
struct ItemPlace;
}  // namespace Zorv::Microbes
namespace Zorv::Microbes::Skins {
class ItemAttachment;
}

class MicrobeMotion;
class SkillAction;
class SkillProvider;

namespace Zorv::Microbes::Items {

class ItemPoint;

// A part attached to one of a microbe's places: while attached it applies its parameter
// changers, arms its damage dealers with the owner's damage multiplier, provides its
// skills and keeps its colliders off its own body. Attach and clear are one balanced pair.
class Item : public engine::Component {
public:
    engine::Ref<Economy::Products::Product> product;
    int DNAPoints = 0;
    std::vector<engine::Ref<ItemPoint>> points;
    float combatPower = 0.0f;  // not read: CombatPower() is computed from the points
    std::vector<engine::Ref<Zorv::Mechanics::Damagable>> damagables;
    engine::Ref<Microbe> microbe;  // the owner while attached
    int symmetryCorrection = 0;    // its sign says which side of the body the item may face
    std::vector<MicrobeParameterChanger> parameterChangers;
    std::vector<std::shared_ptr<SkillProvider>> skillProviders;
    std::vector<std::shared_ptr<SkillAction>> skillActions;
    engine::Event<> OnActivate;
    // The owner's hits, relayed only while someone listens.
    RelayedSignal<engine::Event<>, Item> OnInjured{*this};
    engine::Event<> OnMove;
    engine::Event<> OnIdle;
    engine::Event<> OnBreak;
    std::shared_ptr<Skins::ItemAttachment> itemAttachment;
    engine::Ref<GraphicsWorks::ColorSettings::ColorSetting> colorSetting;
    std::vector<engine::Ref<engine::Collider2D>> registeredColliders;

    virtual void Activate();

    // Attaches the item to the place, clearing the item that was there.
    void Initialize(Microbe& owner, ItemPlace& itemPlace, std::shared_ptr<Skins::ItemAttachment> attachment);
    // Detaches the item, taking back everything attaching did, and destroys it.
    void Clear();
    bool attached() const { return microbe.IsAlive(); }
    // The microbe the item is attached to; none without an item or an owner.
    static Microbe* OwnerOf(const engine::Ref<Item>& item);

    float CombatPower() const;
    float Alpha() const;
    void SetAlpha(float alpha);
    void SetColor(engine::Color color);

    void DoChangers(Microbe& owner);
    void UnDoChangers(Microbe& owner);
    void ProvideSkills(Microbe& owner);
    void UnProvideSkills(Microbe& owner);
    void IgnoreCollisionsWithSelf();

    void InvokeInjured(Zorv::Mechanics::Injurable* injurable, float damage, float hp);
    void InvokeBreak();
    void InvokeIdle();
    void InvokeMove();

    void OnEnable() override;
    void OnDestroy() override;

private:
    friend RelayedSignal<engine::Event<>, Item>;
    // The relay of the owner's hits keeps its place among their listeners but is muted
    // while nobody listens to OnInjured: a hit then reads nothing of the item.
    void HearWhatIsListenedTo();
    void PlaceOn(engine::Transform& slot);
    void CorrectSymmetry(Microbe& owner);
    void Subscribe(Microbe& owner);
    void Unsubscribe();
    // Everything Clear takes back, without destroying the object.
    void Detach();

    engine::Ref<Zorv::Mechanics::Injurable> injuredSource;
    engine::ListenerId injuredRelay = 0;
    engine::Ref<MicrobeMotion> motionSource;
};

}  // namespace Zorv::Microbes::Items
