#include "tests/microbe/microbe_fixture.h"

#include <cmath>

namespace microbetest {

using Zorv::Mechanics::Injurable;
using Zorv::Microbes::Microbe;

Microbe& MicrobeTest::MakeMicrobe(const std::string& name, const MicrobeOptions& options) {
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
    auto& injurable = root.AddComponent<Injurable>();
    injurable.SetInitialHealth(options.hp);
    auto& motion = root.AddComponent<MicrobeMotion>();
    auto& microbe = root.AddComponent<Microbe>();
    microbe.mainInjuring = &injurable;
    microbe.motion = &motion;
    microbe.collider = root.GetComponent<engine::CircleCollider2D>();
    for (int i = 0; i < options.places; ++i) {
        const float angle =
            2.0f * engine::Mathf::PI * static_cast<float>(i) / static_cast<float>(options.places);
        engine::GameObject& slot = Make(name + "_Place" + std::to_string(i), &root.transform());
        slot.transform().SetLocalPosition({std::cos(angle), std::sin(angle), 0.0f});
        // A slot's right axis points into the body, so the item on it faces outward.
        slot.transform().SetRight(-engine::Vector2{std::cos(angle), std::sin(angle)});
        microbe.places.push_back({&slot.transform(), nullptr, Zorv::Microbes::ItemPlaceType::Border});
    }
    return microbe;
}

}  // namespace microbetest
