#pragma once

#include "engine/core/component.h"

// Marks an object for a relative joint of its own; it has no fields or behaviour.
class AdvancedRelativeJoint2D : public engine::Component {};
