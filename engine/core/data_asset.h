#pragma once

#include "engine/core/object.h"

namespace engine {

// A long-lived named object (level manager, currencies, settings): created on first
// use in a run, OnEnable when loaded (read stored values), OnDisable when the run ends.
class DataAsset : public Object {
public:
    virtual void OnEnable() {}
    virtual void OnDisable() {}
};

}  // namespace engine
