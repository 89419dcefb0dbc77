/*
 * Keeps one shared list of unique layer names, where a name's index is its sort value. Define()
 * replaces the whole list and raises the generation, so a value looked up earlier has to be
 * fetched again.
 */
#include "engine/render/sorting_layer.h"

#include <algorithm>

namespace engine {

namespace {
struct Layers {
    std::vector<std::string> names{"Default"};
    unsigned generation = 1;
};
Layers& State() {
    static Layers layers;
    return layers;
}
}  // namespace

void SortingLayer::Define(std::vector<std::string> names) {
    std::vector<std::string> unique;
    for (auto& name : names) {
        // A repeated name keeps its first place: A, B, A becomes A, B.
        if (std::find(unique.begin(), unique.end(), name) == unique.end()) unique.push_back(std::move(name));
    }
    // A list that names "Default" decides its position, so the fallback value is 0 only when it
    // comes first.
    if (std::find(unique.begin(), unique.end(), "Default") == unique.end())
        unique.insert(unique.begin(), "Default");
    State().names = std::move(unique);
    ++State().generation;
}

const std::vector<std::string>& SortingLayer::layers() {
    return State().names;
}

int SortingLayer::GetLayerValueFromName(std::string_view name) {
    const auto& names = State().names;
    auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) it = std::find(names.begin(), names.end(), "Default");
    return static_cast<int>(it - names.begin());
}

bool SortingLayer::Exists(std::string_view name) {
    const auto& names = State().names;
    return std::find(names.begin(), names.end(), name) != names.end();
}

unsigned SortingLayer::generation() {
    return State().generation;
}

}  // namespace engine
