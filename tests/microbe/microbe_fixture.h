#pragma once

#include <memory>
#include <string>
#include <vector>

#include "customisation/item_attachment.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "foundation/tap_owner.h"
#include "microbe/damagable.h"
#include "microbe/injurable.h"
#include "microbe/item.h"
#include "microbe/microbe.h"
#include "microbe/motion.h"
#include "tests/support/headless.h"

namespace microbetest {

struct MicrobeOptions {
    bool physics = false;  // the body simulated: it moves and touches; otherwise it stays out of the world
    engine::Vector2 position{};
    float hp = 100.0f;
    int places = 2;  // item places on the ring of side bones, evenly from the front; 0 to kSideBones
};

// A microbe built as the game builds one (content::BuildMicrobeBody): a soft body of radius 1
// whose collider, tagged "Injurable", takes the outline of its ring of side bones from the first
// frame on; its health, motion and tagged-parameter owner on the root object.
class MicrobeTest : public testsupport::HeadlessTest {
protected:
    static constexpr int kSideBones = 12;

    Zorv::Microbes::Microbe& MakeMicrobe(const std::string& name, const MicrobeOptions& options = {});

    // An item template: an Item with `dealers` trigger-collider damage dealers (radius 0.3
    // each, damage 10), on its root object, tagged "Item".
    static engine::Template ItemTemplate(const std::string& name, int dealers = 1,
                                         std::vector<MicrobeParameterChanger> changers = {}) {
        return engine::Template(name, [dealers, changers](engine::GameObject& root) {
            root.tag = "Item";
            auto& item = root.AddComponent<Zorv::Microbes::Items::Item>();
            item.parameterChangers = changers;
            for (int i = 0; i < dealers; ++i) {
                auto& collider = root.AddComponent<engine::CircleCollider2D>();
                collider.SetRadius(0.3f);
                collider.SetIsTrigger(true);
                item.registeredColliders.emplace_back(&collider);
                auto& dealer = root.AddComponent<Zorv::Mechanics::Damagable>();
                dealer.damage = 10.0f;
                item.damagables.emplace_back(&dealer);
            }
        });
    }
    // Creates the template's item and attaches it to a place.
    static Zorv::Microbes::Items::Item& Attach(Zorv::Microbes::Microbe& microbe,
                                               const engine::Template& source, int place = 0) {
        auto& item = *engine::Instantiate(source).GetComponent<Zorv::Microbes::Items::Item>();
        auto attachment = std::make_shared<Zorv::Microbes::Skins::ItemAttachment>();
        attachment->boneID = place;
        item.Initialize(microbe, microbe.places[static_cast<size_t>(place)], attachment);
        return item;
    }

    static MicrobeParameterChanger Changer(MicrobeParameter parameter, float value) {
        MicrobeParameterChanger changer;
        changer.parameter = parameter;
        changer.valueMultiplier = value;
        return changer;
    }
    static Zorv::Mechanics::Injurable& Health(Zorv::Microbes::Microbe& microbe) {
        return *microbe.mainInjuring;
    }
};

}  // namespace microbetest
