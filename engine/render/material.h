#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

// A renderer's look beyond its own colour: a tint multiplied into it and named float
// properties. There are no shaders; the renderers that understand a property say so
// (the sprite renderer reads the cut-out edges "_Left", "_Right", "_Top", "_Bottom").
class Material {
public:
    explicit Material(std::string name = "Default") : name(std::move(name)) {}

    std::string name;

    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    // 0 for a property never set.
    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    bool HasFloat(std::string_view property) const;

private:
    Color color_ = Color::white();
    std::map<std::string, float, std::less<>> floats_;
};

}  // namespace engine
