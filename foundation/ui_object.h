#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

namespace UI::Objects {

// A UI object that screens colour without knowing what it is made of. By default a colour
// request changes nothing; each kind of object takes what it can show.
class UIObject : public engine::Component {
public:
    virtual void SetColor(engine::Color color);
    virtual void SetColorGrayScale(float grayScale);
    virtual void SetColorAlpha(float alpha);

protected:
    UIObject() = default;
};

// A text: it takes a colour; alpha and grey scale leave it as it is.
class UIObjectText : public UIObject {
public:
    // The Text on its object, found on first use; null when there is none.
    engine::Text* Text() const;

    void SetColor(engine::Color color) override;

private:
    mutable engine::Ref<engine::Text> text;
};

// Marks a group of UI objects.
class UIObjectGroup : public UIObject {};

// Marks a picture.
class UIObjectImage : public UIObject {};

}  // namespace UI::Objects
