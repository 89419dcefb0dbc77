#pragma once

#include "engine/core/component.h"

// A skeletal bone: a child object of the body whose transform the body's mesh follows.
// Moving a bone is moving its transform; the bone itself holds no state.
class Bone2D : public engine::Component {};
