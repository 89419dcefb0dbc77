#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/particle_system.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace GraphicsWorks::ColorSettings {

// Owns the colour of one visual and hands every colour it receives on to its children.
class ColorSetting : public engine::Component {
public:
    bool getFromTargetComponent = true;
    bool randomOnStart = false;
    std::vector<engine::Ref<ColorSetting>> subSettings;

    engine::Color Color() { return GetColor(); }
    void SetColor(engine::Color value) { ApplyColor(value); }

    virtual void ApplyColor(engine::Color value);
    virtual engine::Color GetColor() { return color_; }

    void ApplyColorGrayScale(float brigtness);
    void ApplyAlpha(float alpha);
    // A one-second linear change from the current colour; a running change is killed where it stands.
    void ApplyColorAnimated(engine::Color target);
    void FadeAnimated();
    void ApplyRandomColor(bool animated);

    void Start() override;

protected:
    engine::Color storedColor() const { return color_; }

private:
    engine::Tween tween_;
    engine::Color color_ = engine::Color::white();
};

// A colour setting whose target is a visual with color()/SetColor(); the target is taken
// from the setting's own object when it is not set (always, when alwaysFromOwnObject).
template <class Visual, bool alwaysFromOwnObject = false>
class VisualColorSetting : public ColorSetting {
public:
    engine::Ref<Visual> instance;

    void Awake() override {
        if (alwaysFromOwnObject || !instance) instance = GetComponent<Visual>();
    }
    void ApplyColor(engine::Color value) override {
        ColorSetting::ApplyColor(value);
        if (Visual* target = instance.Get()) target->SetColor(value);
    }
    engine::Color GetColor() override {
        Visual* target = instance.Get();
        return getFromTargetComponent && target ? target->color() : storedColor();
    }
};

class ImageColorSetting : public VisualColorSetting<engine::Image> {};
class TextColorSetting : public VisualColorSetting<engine::Text, true> {};
class SpriteColorSetting : public VisualColorSetting<engine::SpriteRenderer> {};
class SpriteMeshColorSetting : public VisualColorSetting<engine::SkinnedMeshRenderer> {};
// Writes the particle system's start colour.
class ParticleSystemColorSetting : public VisualColorSetting<engine::ParticleSystem> {};

}  // namespace GraphicsWorks::ColorSettings
