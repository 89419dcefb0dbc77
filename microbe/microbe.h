#pragma once

#include "engine/core/component.h"

namespace Zorv::Microbes {

// The creature component. Its state and life cycle are still to come; parameter changers
// and multiplier providers already take it as their target.
class Microbe : public engine::Component {};

}  // namespace Zorv::Microbes
