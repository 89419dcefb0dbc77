#pragma once

#include "engine/core/template.h"

// One entry of a microbe's drop table: what falls, how likely, how far it is thrown and when.
struct Drop {
    engine::Template obj;
    float chance = 0.5f;
    float explosionDistance = 5.0f;
    bool atOnce = false;  // at the moment of death; otherwise when the body is removed
    bool activeOnly = false;
};
