/*
 * Reads the size from the render system's current backend, and gives 1280 × 720 while there is no
 * runtime or render system to ask.
 */
#include "engine/render/screen.h"

#include "engine/render/render_system.h"

namespace engine {

namespace {
constexpr Vector2Int kDefaultScreen{1280, 720};
}

int Screen::width() {
    return size().x;
}
int Screen::height() {
    return size().y;
}

Vector2Int Screen::size() {
    Runtime* runtime = Runtime::TryCurrent();
    RenderSystem* system = runtime ? runtime->FindSystem<RenderSystem>() : nullptr;
    return system ? system->screenSize() : kDefaultScreen;
}

}  // namespace engine
