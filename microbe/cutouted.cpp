#include "microbe/cutouted.h"

#include "engine/render/renderer.h"

float Cutouted::Get(const char* property) const {
    engine::Renderer* drawn = renderer.Get();
    return drawn ? drawn->material().GetFloat(property) : 0.0f;
}

void Cutouted::Set(const char* property, float value) {
    if (engine::Renderer* drawn = renderer.Get()) drawn->material().SetFloat(property, value);
}
