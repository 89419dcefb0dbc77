#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

// The persistent marker object. The first one survives scene loads and is the instance;
// a copy in a later scene marks its own BackToMenu and stays an ordinary object.
class Singleton : public engine::Component {
public:
    static engine::Ref<Singleton> Instance;
    bool BackToMenu = false;

    void Awake() override;
};
