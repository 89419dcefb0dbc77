#pragma once

#include "engine/core/event.h"

class Skill;

namespace Zorv::Microbes {
class Microbe;

// One microbe.
class MicrobeSignal : public engine::Event<Microbe*> {};
}  // namespace Zorv::Microbes

namespace Zorv::Microbes::Skins {
class Skin;

// A microbe and the skin it was built from.
class MicrobeSkinSignal : public engine::Event<Microbe*, Skin*> {};
}  // namespace Zorv::Microbes::Skins

// One skill of a microbe.
class SkillSignal : public engine::Event<Skill*> {};
