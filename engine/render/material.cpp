/*
 * Looks up and stores a material's named float values, where reading a missing name does not add
 * it.
 */
#include "engine/render/material.h"

namespace engine {

float Material::GetFloat(std::string_view property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetFloat(std::string_view property, float value) {
    auto it = floats_.find(property);
    if (it == floats_.end()) {
        // The name is copied into a std::string only when it is new.
        floats_.emplace(std::string(property), value);
    } else {
        it->second = value;
    }
}

bool Material::HasFloat(std::string_view property) const {
    return floats_.find(property) != floats_.end();
}

}  // namespace engine
