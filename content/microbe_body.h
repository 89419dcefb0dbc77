#pragma once

#include <memory>

#include "content/play_data.h"

namespace engine {
class GameObject;
}
namespace Zorv::Microbes {
class Microbe;
namespace Skins {
class Skin;
}
}  // namespace Zorv::Microbes

namespace content {

// Makes root a microbe: a soft body with a collider tagged "Injurable" that takes the outline
// of its side bones, its health, its tagged-parameter owner, a body colour and one item place
// on every side bone.
Zorv::Microbes::Microbe& BuildMicrobeBody(engine::GameObject& root, const BodySpec& body);

// The skin the data describes: its colour, its items on their places, and the body's own outline.
std::shared_ptr<Zorv::Microbes::Skins::Skin> MakeSkin(const SkinSpec& spec);

}  // namespace content
