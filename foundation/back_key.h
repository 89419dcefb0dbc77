#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class Button;
}

// One handler of the device's back key (Escape). Enabled handlers form a stack: the last
// one enabled is on top and alone answers a release of the key, asking the ads client for an
// interstitial before it goes back.
class BackKey : public engine::Component {
public:
    // The handler on top; empty when none is enabled.
    static BackKey* ActiveNow() { return activeNow.Get(); }
    BackKey* Previous() const { return previous.Get(); }

    // Optional: its click is raised after OnBackClick.
    engine::Ref<engine::Button> targetButton;
    engine::Event<> OnBackClick;

    // What a release of the key does on top; the on-screen back button is bound to it too.
    void Click();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void BecomeActive();

    static engine::Ref<BackKey> activeNow;
    engine::Ref<BackKey> previous;
    // The frame it came on top: one that an answer uncovers (or opens) in that frame waits
    // for the next release, so one release goes back one step.
    uint64_t activeSince = 0;
};
