#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class Template;
class Transform;
}  // namespace engine
namespace Zorv::Microbes {
class Microbe;
}
namespace Zorv::Mechanics {
class Injurable;
}
class ProgressBar;

namespace UI {

// One floating HP bar: a copy of the HUD's bar template that stands 2 units above its
// microbe every physics step and shows the HP it has left after every hit.
class MicrobeHPBar {
public:
    static constexpr float kHeight = 2.0f;  // above the microbe's centre, world units

    // Builds the copy under parent; without a live microbe, health or a ProgressBar on the
    // template's root there is no bar.
    MicrobeHPBar(Zorv::Microbes::Microbe* microbe, const engine::Template& original,
                 engine::Transform* parent);
    MicrobeHPBar(const MicrobeHPBar&) = delete;
    MicrobeHPBar& operator=(const MicrobeHPBar&) = delete;

    Zorv::Microbes::Microbe* Microbe() const { return microbe.Get(); }
    ProgressBar* progressBar() const { return bar.Get(); }
    // Destroys the copy and stops listening to the microbe's hits, whichever went first.
    void Remove();

private:
    engine::Ref<Zorv::Microbes::Microbe> microbe;
    engine::Ref<ProgressBar> bar;
    engine::Ref<Zorv::Mechanics::Injurable> health;
    engine::ListenerId damaged = 0;
};

}  // namespace UI
