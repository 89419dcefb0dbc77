#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Image;
class LocalizedText;
}  // namespace engine

class ObjectInfo;
class ObjectInfoImage;

namespace UI {

// Shows an asset's localised name and description, and its icon when it has one.
class ObjectInfoBox : public engine::Component {
public:
    engine::Ref<engine::LocalizedText> name;
    engine::Ref<engine::LocalizedText> description;
    engine::Ref<engine::Image> icon;

    // The icon is hidden.
    void Show(const ObjectInfo* info);
    // The icon shows the asset's image.
    void Show(const ObjectInfoImage* info);

private:
    void ShowTexts(const ObjectInfo& info);
};

}  // namespace UI
