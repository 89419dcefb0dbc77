#include "tests/microbe/microbe_fixture.h"

#include <utility>

#include "content/microbe_body.h"
#include "engine/physics/rigidbody2d.h"

namespace microbetest {

using Zorv::Microbes::Microbe;

Microbe& MicrobeTest::MakeMicrobe(const std::string& name, const MicrobeOptions& options) {
    content::BodySpec body;
    body.name = name;
    body.position = options.position;
    body.hp = options.hp;
    body.sideBones = kSideBones;
    Microbe& microbe = content::BuildMicrobeBody(Make(name), body);
    // Out of the simulation, the body neither moves nor touches anything.
    if (!options.physics) microbe.GetComponent<engine::Rigidbody2D>()->SetSimulated(false);

    // Every side bone has a place; the microbe keeps the ones asked for, evenly from the front.
    EXPECT_TRUE(options.places >= 0 && options.places <= kSideBones) << "places: " << options.places;
    std::vector<Zorv::Microbes::ItemPlace> kept;
    for (int i = 0; i < options.places && i < kSideBones; ++i)
        kept.push_back(microbe.places[static_cast<size_t>(i * kSideBones / options.places)]);
    microbe.places = std::move(kept);
    return microbe;
}

}  // namespace microbetest
