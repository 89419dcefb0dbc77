#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

class MicrobeMotion;

// Marks a point of a jelly body; it has no behaviour of its own.
class JellyPoint : public engine::Component {
public:
    engine::Ref<MicrobeMotion> jellyMotion;
};
