#pragma once

#include <string>

#include "engine/core/math.h"

namespace engine {
class Camera;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine
namespace UI::MainMenu {
class SceneController;
}

namespace content {

// The scene's controller and its loading screen: an overlay canvas over everything, hidden
// until a load begins, with a progress slider.
UI::MainMenu::SceneController& BuildSceneController();

inline constexpr float kCameraDepth = -10.0f;

// The main camera, looking at the origin from kCameraDepth.
engine::Camera& BuildMainCamera(engine::Color background);

// An overlay canvas that fits a 1280 x 720 layout to the screen.
engine::Canvas& BuildOverlayCanvas(const std::string& name, int sortingOrder);
// A picture anchored at a point of its parent (0..1 each way), centred there.
engine::Image& BuildImage(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                          engine::Vector2 size, engine::Color color, const std::string& sprite = "");
// Places a rectangle: anchored at one point of its parent (0..1 each way), its pivot there at the offset.
engine::RectTransform& PlaceRect(engine::GameObject& object, engine::Vector2 anchor, engine::Vector2 pivot,
                                 engine::Vector2 offset, engine::Vector2 size);
engine::Text& BuildText(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                        engine::Vector2 size, const std::string& text, int fontSize);

}  // namespace content
