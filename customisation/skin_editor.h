#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/object_info.h"

namespace Zorv::Microbes::Skins {

class Skin;

// A store of skin slots with a current one: the player's saved skins, or a skin set of a
// collection. Its object name prefixes its stored keys. So far the slots live in memory
// only; loading and saving them is still to come.
class SkinEditor : public ObjectInfoImage {
public:
    bool store = true;
    std::vector<std::shared_ptr<Skins::Skin>> skins;

    // The current slot's skin; none when the slot lies outside the list.
    std::shared_ptr<Skins::Skin> Skin() const;
    int SkinID() const { return skinID; }
    // Also stores the slot under NAME + "/Current", whether store is on or off.
    void SetSkinID(int value);

private:
    int skinID = 0;
};

}  // namespace Zorv::Microbes::Skins
