#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/time/routine.h"

namespace Zorv::Microbes::Skins {
class Skin;
}

namespace Zorv::Microbes {

class Microbe;

// Builds one skin on a microbe over time, one item per the microbe's asyncAttachingDelay,
// from its own throw-away object, so that switching the microbe off does not stop it.
class MicrobeAsyncInitializer : public engine::Component {
public:
    // Starts the build; everything before the first item happens in this call.
    void InitSkin(Microbe& target, std::shared_ptr<Skins::Skin> skin);
    // Ends the build where it stands, without announcing it, and removes the initializer.
    void Cancel();

private:
    engine::Routine Build(std::shared_ptr<Skins::Skin> skin);
    void Finish();

    engine::Ref<Microbe> microbe;
    engine::RoutineHandle build;
};

}  // namespace Zorv::Microbes
