#pragma once

#include <memory>
#include <string_view>

#include "engine/render/sprite.h"
#include "engine/ui/fill_geometry.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class ImageType {
    Simple,  // the sprite stretched over the rectangle
    Filled,  // only fillAmount of it, cut as fillMethod and fillOrigin say
};

// A UI picture: a sprite (or plain colour without one) over the RectTransform.
class Image : public Graphic {
public:
    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
    void SetSprite(std::string_view name);

    ImageType type() const { return type_; }
    void SetType(ImageType type) { type_ = type; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
    // Clamped to 0..1; non-finite values are ignored.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

protected:
    DrawKind kind() const override { return DrawKind::Image; }
    void Populate(UIDrawContext& context, Color color, int record) override;
    void FillRecord(DrawRecord& record) const override;

private:
    std::shared_ptr<const Sprite> sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1.0f;
};

}  // namespace engine
