#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Zorv::Microbes {

class Microbe;
namespace Skins {
class Skin;
}

// Gives a microbe a fixed HP once it has a skin, in place of its level's HP.
class ManualHP : public engine::Component {
public:
    engine::Ref<Microbe> microbe;
    float defaultHP = 100.0f;

    void Start() override;
    void OnDestroy() override;

private:
    void OnSkinInitialized(Microbe* owner, Skins::Skin* skin);
    void Apply();
    void StopWaiting();

    engine::Ref<Microbe> waitingOn;
};

}  // namespace Zorv::Microbes
