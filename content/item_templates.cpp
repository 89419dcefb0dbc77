/*
 * Registers a builder for each item and puts the item together when its template is built.
 * BuildItem makes the root with its stat changers, a child for the picture, then the bite with its
 * sting and aiming point, and the mechanics last. The order matters, because the sting and the
 * mechanics read the damagables that AddBite puts into the item.
 */
#include "content/item_templates.h"

#include "content/challenge_trackers.h"
#include "content/item_mechanics.h"
#include "content/physics_layers.h"
#include "content/shop_screen.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/template.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "foundation/color_setting.h"
#include "microbe/damagable.h"
#include "microbe/influence_zone.h"
#include "microbe/item.h"
#include "microbe/item_point.h"
#include "progression/product.h"

namespace content {

namespace {

constexpr int kItemSortingOrder = -1;  // under the body, so that items poke out of it

// Registration and lookup both go through here, so the folder can change in one place.
std::string PathOf(const std::string& name) {
    return "Items/" + name;
}

// The sting shares the bite's trigger, and with it the team the bite is given.
void AddSting(engine::GameObject& root, Zorv::Microbes::Items::Item& item, const InfluenceSpec& sting) {
    auto& zone = root.AddComponent<Zorv::Mechanics::Influences::MicrobeInfluenceZone>();
    zone.data = MakeInfluenceData(sting);
    zone.baseChance = sting.chance;
    zone.targetTags = {"Injurable"};
    zone.holder = &item;
    // Takes the item's damagables as they stand now, so the bite must already be among them.
    zone.targetDamagables = item.damagables;
}

void AddBite(engine::GameObject& root, Zorv::Microbes::Items::Item& item, const ItemSpec& spec) {
    auto& trigger = root.AddComponent<engine::CircleCollider2D>();
    trigger.SetRadius(spec.biteRadius);
    // The root stays at the item's place on the body and only the trigger moves outward. With an
    // offset of 0.4 the trigger, the picture and the aiming point all have their middle at (0,
    // 0.4).
    trigger.SetOffset({0.0f, spec.offset});
    trigger.SetIsTrigger(true);
    item.registeredColliders.emplace_back(&trigger);
    auto& dealer = root.AddComponent<Zorv::Mechanics::Damagable>();
    dealer.damage = spec.damage;
    // Otherwise the damagable keeps the mode it is created with.
    if (spec.damageWhileTouching) dealer.damageMode = Zorv::Mechanics::DamageMode::Stay;
    item.damagables.emplace_back(&dealer);
}

// Where the AI aims the bite: at the middle of the biting trigger; a directional point aims
// along the item's outward direction.
void BuildItemPoint(engine::GameObject& root, Zorv::Microbes::Items::Item& item, const ItemPointSpec& spec,
                    float offset) {
    using namespace Zorv::Microbes::Items;
    // A child of the item, so the point follows the bite as the microbe moves and turns.
    engine::GameObject& at = engine::GameObject::Create("Point", &root.transform());
    at.transform().SetLocalPosition({0.0f, offset, 0.0f});
    auto& point = at.AddComponent<ItemPoint>();
    point.item = &item;
    point.type = spec.type;
    point.purpose = ItemPointPurpose::Attack;
    point.mode = ItemPointMode::Once;
    point.radius = spec.radius;
    point.angle = spec.angle;
    point.power = spec.power;
    point.lockedPower = spec.lockedPower;
    point.SetCountDown(spec.countDown);
    point.timeToRelease = spec.timeToRelease;
    item.points.emplace_back(&point);
}

void BuildItem(engine::GameObject& root, const ItemSpec& spec) {
    root.tag = "Item";
    PutOnLayer(root, kTriggerLayer);
    auto& item = root.AddComponent<Zorv::Microbes::Items::Item>();
    item.product = engine::Resources::Load<Economy::Products::Product>(ProductPath(spec.name));
    item.DNAPoints = spec.dna;
    for (const auto& [parameter, value] : spec.changers) {
        MicrobeParameterChanger changer;
        changer.parameter = parameter;
        changer.valueMultiplier = value;
        item.parameterChangers.push_back(changer);
    }

    engine::GameObject& look = engine::GameObject::Create("Look", &root.transform());
    look.transform().SetLocalPosition({0.0f, spec.offset, 0.0f});
    // The turn is applied to the picture's own object, so it does not swing the trigger or the
    // aiming point, which lie along the root's axis.
    look.transform().SetLocalRotation(spec.turn);
    auto& sprite = look.AddComponent<engine::SpriteRenderer>();
    // A polygon needs at least three sides: "polygon" with 6 sides gives a hexagon, while with 2
    // the word is passed on as an ordinary sprite name.
    if (spec.sprite == "polygon" && spec.sides >= 3) {
        sprite.SetSprite(engine::Sprites::Polygon(spec.sides));
    } else {
        sprite.SetSprite(spec.sprite);
    }
    sprite.SetSize(spec.size);
    sprite.SetSortingOrder(kItemSortingOrder);
    auto& color = look.AddComponent<GraphicsWorks::ColorSettings::SpriteColorSetting>();
    color.instance = &sprite;
    item.colorSetting = &color;

    // A radius of 0 marks an item that does not bite. A sting or an aiming point in its spec is
    // then ignored, as both depend on the bite.
    if (spec.biteRadius > 0.0f) {
        AddBite(root, item, spec);
        if (spec.sting) AddSting(root, item, *spec.sting);
        if (spec.point) BuildItemPoint(root, item, *spec.point, spec.offset);
        AttachItemChallengeTrackers(item, spec.name);
    }
    // Outside the bite's condition because a hook works without one, and after it because jaws and
    // needle look for the bite's damagable.
    AddItemMechanics(root, item, spec);
}

}  // namespace

void RegisterItems(const std::vector<ItemSpec>& items) {
    for (const ItemSpec& spec : items) {
        // The builder keeps its own copy of the spec, so the list passed in need not outlive this
        // call.
        engine::Resources::RegisterTemplate(
            PathOf(spec.name),
            engine::Template(spec.name, [spec](engine::GameObject& root) { BuildItem(root, spec); }));
    }
}

const engine::Template* ItemTemplate(const std::string& name) {
    return engine::Resources::LoadTemplate(PathOf(name));
}

}  // namespace content
