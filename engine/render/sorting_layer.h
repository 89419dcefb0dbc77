#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The named sorting layers in draw order (the first is drawn first). "Default" always
// exists; a name that was never defined sorts as "Default".
class SortingLayer {
public:
    static void Define(std::vector<std::string> namesInDrawOrder);
    static const std::vector<std::string>& layers();
    static int GetLayerValueFromName(std::string_view name);
    static bool Exists(std::string_view name);
    // Bumped by Define, so renderers know when a cached value is stale.
    static unsigned generation();
};

}  // namespace engine
