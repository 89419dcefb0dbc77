/*
 * Builds from code the objects that scenes share: the main camera, overlay canvases, pictures,
 * texts and the loading screen with its controller. The small builders create a game object, under
 * a parent where one is given, add the component, set it up and return a reference, so the caller
 * can go on adjusting it. BuildSceneController combines them and hands the finished progress
 * slider to the controller.
 */
#include "content/scene_flow.h"

#include "content/localization_setup.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "world/scene_controller.h"

namespace content {

namespace {
// Above the shop's canvases, which use orders 1 and 3, so the loading screen covers an open shop.
constexpr int kLoadingScreenOrder = 1000;
}  // namespace

engine::Camera& BuildMainCamera(engine::Color background) {
    engine::GameObject& object = engine::GameObject::Create("Main Camera");
    // Other builders find the camera by this tag, as the shop does for its list canvas.
    object.tag = engine::Camera::kMainCameraTag;
    object.transform().SetPosition({0.0f, 0.0f, kCameraDepth});
    auto& camera = object.AddComponent<engine::Camera>();
    camera.SetBackgroundColor(background);
    return camera;
}

engine::Canvas& BuildOverlayCanvas(const std::string& name, int sortingOrder) {
    auto& canvas = engine::GameObject::Create(name).AddComponent<engine::Canvas>();
    canvas.SetScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
    canvas.SetReferenceResolution({1280.0f, 720.0f});
    // Weighs width and height equally when the screen's shape differs from 16:9.
    canvas.SetMatchWidthOrHeight(0.5f);
    canvas.SetSortingOrder(sortingOrder);
    return canvas;
}

engine::Image& BuildImage(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                          engine::Vector2 size, engine::Color color, const std::string& sprite) {
    engine::GameObject& object = engine::GameObject::Create(name, &parent);
    auto& image = object.AddComponent<engine::Image>();
    if (!sprite.empty()) image.SetSprite(sprite);
    image.SetColor(color);
    auto& rect = engine::RectTransform::Of(object);
    // Both anchors are the same point, so the size delta is the picture's full size and not a
    // margin around its parent.
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition({0.0f, 0.0f});
    return image;
}

engine::RectTransform& PlaceRect(engine::GameObject& object, engine::Vector2 anchor, engine::Vector2 pivot,
                                 engine::Vector2 offset, engine::Vector2 size) {
    auto& rect = engine::RectTransform::Of(object);
    rect.SetAnchors(anchor, anchor);
    // The offset is measured to the pivot: with the pivot {0.5, 1} the rectangle hangs down from
    // its anchor.
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(offset);
    return rect;
}

engine::Text& BuildText(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                        engine::Vector2 size, const std::string& text, int fontSize) {
    engine::GameObject& object = engine::GameObject::Create(name, &parent);
    auto& label = object.AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetAlignment(engine::TextAnchor::MiddleCenter);
    auto& rect = engine::RectTransform::Of(object);
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition({0.0f, 0.0f});
    return label;
}

UI::MainMenu::SceneController& BuildSceneController() {
    engine::Canvas& canvas = BuildOverlayCanvas("Loading Canvas", kLoadingScreenOrder);
    // The zero size is temporary: the corner anchors and zero size delta below make the picture as
    // large as the canvas.
    engine::Image& screen =
        BuildImage("Loading Screen", canvas.transform(), {0.5f, 0.5f}, {0, 0}, {0.04f, 0.07f, 0.12f, 1.0f});
    auto& screenRect = engine::RectTransform::Of(screen.gameObject());
    screenRect.SetAnchors({0, 0}, {1, 1});
    screenRect.SetSizeDelta({0, 0});
    BuildLocalizedText("Loading Text", screen.transform(), {0.5f, 0.5f}, {600, 60}, "Loading", 36);

    engine::Image& bar = BuildImage("Progress", screen.transform(), {0.5f, 0.4f}, {600, 24},
                                    {0.15f, 0.2f, 0.28f, 1.0f}, "roundedbox");
    auto& slider = bar.gameObject().AddComponent<engine::Slider>();
    // The bar shows progress, so the player must not be able to drag it.
    slider.SetInteractable(false);
    engine::GameObject& area = engine::GameObject::Create("Fill Area", &bar.transform());
    auto& areaRect = engine::RectTransform::Of(area);
    areaRect.SetAnchors({0, 0}, {1, 1});
    areaRect.SetSizeDelta({0, 0});
    engine::GameObject& fillObject = engine::GameObject::Create("Fill", &area.transform());
    auto& fillImage = fillObject.AddComponent<engine::Image>();
    fillImage.SetColor({0.35f, 0.85f, 0.55f, 1.0f});
    auto& fillRect = engine::RectTransform::Of(fillObject);
    fillRect.SetSizeDelta({0, 0});
    slider.SetFillRect(&fillRect);
    // Hidden once its children are in place. The controller goes on an object of its own, outside
    // this screen, so hiding the screen does not deactivate it.
    screen.gameObject().SetActive(false);

    engine::GameObject& holder = engine::GameObject::Create("SceneController");
    auto& controller = holder.AddComponent<UI::MainMenu::SceneController>();
    controller.slider = &slider;
    return controller;
}

}  // namespace content
