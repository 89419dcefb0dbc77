#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Zorv::Microbes {
class Microbe;
}

namespace UI {

// Shows the HP bars of the microbes its owner detects. So far it keeps which microbes are
// shown; the bars themselves come with the HUD.
class MicrobeHPShowing : public engine::Component {
public:
    void Attach(Zorv::Microbes::Microbe* microbe);
    void UnAttach(Zorv::Microbes::Microbe* microbe);
    const std::vector<engine::Ref<Zorv::Microbes::Microbe>>& shown() const { return shown_; }

private:
    std::vector<engine::Ref<Zorv::Microbes::Microbe>> shown_;
};

}  // namespace UI
