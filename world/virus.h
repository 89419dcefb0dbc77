#pragma once

#include "engine/core/component.h"

namespace Zorv::Mechanics::VirusCarrier {

// A virus of the virus-carrier match: it rides on the host that carries it.
class Virus : public engine::Component {};

}  // namespace Zorv::Mechanics::VirusCarrier
