#pragma once

#include "engine/core/component.h"

// Marks the chain a hook hangs on; it has no fields or behaviour.
class HookChain : public engine::Component {};
