#include "world/microbe_hp_showing.h"

#include <algorithm>

#include "microbe/microbe.h"

namespace UI {

void MicrobeHPShowing::Attach(Zorv::Microbes::Microbe* microbe) {
    if (microbe) shown_.emplace_back(microbe);
}

void MicrobeHPShowing::UnAttach(Zorv::Microbes::Microbe* microbe) {
    auto found = std::find(shown_.begin(), shown_.end(), microbe);
    if (found != shown_.end()) shown_.erase(found);
}

}  // namespace UI
