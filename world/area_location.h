#pragma once

#include <string>
#include <vector>

namespace Zorv::World::Areas {

// A background chosen per match, and the tags it switches on.
struct AreaLocation {
    std::string cameraBackgroundPath;
    std::vector<int> enableTags;  // kept as the scenes hold it; nothing reads it
    std::vector<std::string> enabledTags;
};

}  // namespace Zorv::World::Areas
