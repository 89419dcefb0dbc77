#pragma once

#include "content/play_data.h"

namespace engine {
class GameObject;
}
namespace Zorv::Microbes {
class Microbe;
}

namespace content {

// Makes root a microbe: a soft body with a collider tagged "Injurable" that takes the outline
// of its side bones, its health, its tagged-parameter owner, a body colour and one item place
// on every side bone.
Zorv::Microbes::Microbe& BuildMicrobeBody(engine::GameObject& root, const BodySpec& body);

}  // namespace content
