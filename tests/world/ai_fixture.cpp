/*
 * Builds the microbes that the AI tests run against, wiring health, motion, items and team
 * together by pointer. MakeMicrobe makes everything except the controller and the skin; AddAI adds
 * the first and Dress the second, in that order when a test needs the brain that is built on the
 * skin. PowerItem serves both MakeMicrobe and AddPoint, so attack power and added points sit on
 * separate items.
 */
#include "tests/world/ai_fixture.h"

#include <cmath>
#include <memory>

#include "customisation/skin.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "foundation/tap_owner.h"
#include "microbe/bone_2d.h"
#include "microbe/injurable.h"
#include "microbe/item.h"
#include "microbe/item_point.h"
#include "microbe/motion.h"

namespace aitest {

using Zorv::Microbes::Microbe;
using Zorv::Microbes::Items::Item;
using Zorv::Microbes::Items::ItemPoint;

namespace {

// Makes a new item on each call, on a child of the microbe so that it moves along, and enters it
// in attachedItems by hand.
Item& PowerItem(Microbe& microbe) {
    engine::GameObject& object =
        engine::GameObject::Create(microbe.gameObject().name + "_Item", &microbe.transform());
    auto& item = object.AddComponent<Item>();
    microbe.attachedItems.emplace_back(&item);
    return item;
}

// Bone i stands at the angle 2 * PI * i / count, so 4 bones land on (1, 0), (0, 1), (-1, 0) and
// (0, -1). A count of 0 never enters the loop and so never divides.
void AddBones(MicrobeMotion& motion, int count) {
    for (int i = 0; i < count; ++i) {
        const float a = 2.0f * engine::Mathf::PI * static_cast<float>(i) / static_cast<float>(count);
        engine::GameObject& side =
            engine::GameObject::Create("Bone" + std::to_string(i), &motion.transform());
        side.transform().SetLocalPosition({std::cos(a), std::sin(a), 0.0f});
        auto bone = std::make_shared<Bone>();
        bone->bone2D = &side.AddComponent<Bone2D>();
        motion.bones.push_back(bone);
    }
}

}  // namespace

Microbe& AiTest::MakeMicrobe(const std::string& name, const MicrobeOptions& options) {
    // Spans the whole build, so the pointers and the delay set on the components below are in
    // place before it closes.
    engine::BuildScope scope;
    engine::GameObject& root = Make(name);
    root.tag = "Injurable";
    root.transform().SetPosition(options.position);
    root.AddComponent<TAPOwner>();
    if (options.physics) {
        auto& body = root.AddComponent<engine::Rigidbody2D>();
        body.SetMass(1.0f);
        root.AddComponent<engine::CircleCollider2D>().SetRadius(1.0f);
    }
    auto& health = root.AddComponent<Zorv::Mechanics::Injurable>();
    health.SetInitialHealth(options.hp);
    auto& motion = root.AddComponent<MicrobeMotion>();
    AddBones(motion, options.bones);
    auto& microbe = root.AddComponent<Microbe>();
    microbe.mainInjuring = &health;
    microbe.motion = &motion;
    microbe.asyncAttachingDelay = 0.0f;
    // Power 0 makes no item at all; power 3 gives one Attack point and a combat power of 4.
    if (options.power != 0.0f) {
        Item& item = PowerItem(microbe);
        engine::GameObject& at = engine::GameObject::Create("Power", &item.transform());
        auto& point = at.AddComponent<ItemPoint>();
        point.item = &item;
        point.power = options.power;
        point.purpose = Zorv::Microbes::Items::ItemPointPurpose::Attack;
        point.type = static_cast<Zorv::Microbes::Items::ItemPointType>(-1);  // never aimed with
        item.points.emplace_back(&point);
    }
    // Membership is written on both sides: the team lists the microbe, and a TeamInstance ties the
    // root to the team.
    if (options.team) {
        options.team->microbes.emplace_back(&microbe);
        Zorv::Mechanics::Teams::TeamInstance::AddInstance(&root, options.team);
    }
    return microbe;
}

Zorv::Mechanics::Teams::Team& AiTest::MakeTeam(const std::string& name) {
    return Make(name).AddComponent<Zorv::Mechanics::Teams::Team>();
}

Zorv::Microbes::Control::AI::AIController& AiTest::AddAI(Microbe& microbe) {
    auto& controller = microbe.gameObject().AddComponent<Zorv::Microbes::Control::AI::AIController>();
    return controller;
}

void AiTest::Dress(Microbe& microbe) {
    microbe.asyncAttachingDelay = 0.0f;
    microbe.InitSkin(std::make_shared<Zorv::Microbes::Skins::Skin>());
}

// The offset is local to the new item, and the Move purpose keeps even a large power out of the
// combat power.
ItemPoint& AiTest::AddPoint(Microbe& microbe, engine::Vector2 offset, float radius, float power) {
    Item& item = PowerItem(microbe);
    engine::GameObject& at = engine::GameObject::Create("Point", &item.transform());
    at.transform().SetLocalPosition(offset);
    auto& point = at.AddComponent<ItemPoint>();
    point.item = &item;
    point.type = Zorv::Microbes::Items::ItemPointType::Point;
    point.purpose = Zorv::Microbes::Items::ItemPointPurpose::Move;  // adds no combat power
    point.radius = radius;
    point.power = power;
    item.points.emplace_back(&point);
    return point;
}

}  // namespace aitest
