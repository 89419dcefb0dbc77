/*
 * Opens an SDL window with a renderer, presents draw lists through it and turns SDL's events into
 * the engine's input events. Create has to succeed before anything else is called, because drawing
 * and input use the window, renderer and painter unchecked. Mouse and finger positions both end up
 * in renderer output pixels with y up, scaled by size(). The finger map lives across polls, so a
 * touch keeps its id from down to up.
 */
#include "engine/render/window_backend.h"

#include <SDL.h>

#include <algorithm>

#include "engine/input/sdl_keys.h"
#include "engine/render/sdl_painter.h"

namespace engine {

// Each failed step returns nullptr and drops the half-built backend, whose destructor releases
// just the parts already made.
std::unique_ptr<WindowBackend> WindowBackend::Create(const WindowOptions& options, std::string* error) {
    std::unique_ptr<WindowBackend> backend(new WindowBackend());
    // Touches arrive as touches; the mouse events SDL would make up from them would double them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    // Set only once the subsystems have started, so that the destructor's quit balances a start
    // that happened.
    backend->videoStarted_ = true;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Neither side opens below 64: a request for 0 by 600 gives 64 by 600.
    backend->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        std::max(64, options.width), std::max(64, options.height), flags);
    if (!backend->window_) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    Uint32 rendererFlags = SDL_RENDERER_ACCELERATED;
    if (options.vsync) rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
    backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, rendererFlags);
    // The software fallback is created without the vsync flag, even when vsync was asked for.
    if (!backend->renderer_)
        backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!backend->renderer_) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    backend->painter_ = std::make_unique<SdlPainter>(backend->renderer_);
    return backend;
}

WindowBackend::~WindowBackend() {
    // The painter goes while its renderer still exists, and the renderer goes before the window it
    // draws to.
    painter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Renderer output pixels, not window points; 0 by 0 when there is no renderer.
Vector2Int WindowBackend::size() const {
    int w = 0;
    int h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {w, h};
}

void WindowBackend::Render(const DrawList& list) {
    // The height is read anew each frame, so a resize needs no handling of its own.
    painter_->Paint(list, size().y);
    SDL_RenderPresent(renderer_);
}

// Window coordinates (points, y down) to screen pixels (y up); they differ on high-DPI displays.
Vector2 WindowBackend::ToScreen(int windowX, int windowY) const {
    // With a window of 800 by 600 points and an output of 1600 by 1200, both scales are 2 and
    // (100, 50) becomes (200, 1200 - 100) = (200, 1100). A window side of 0 uses scale 1 instead
    // of dividing by it.
    int ww = 1;
    int wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    Vector2Int out = size();
    float sx = ww > 0 ? static_cast<float>(out.x) / static_cast<float>(ww) : 1.0f;
    float sy = wh > 0 ? static_cast<float>(out.y) / static_cast<float>(wh) : 1.0f;
    return {static_cast<float>(windowX) * sx, static_cast<float>(out.y) - static_cast<float>(windowY) * sy};
}

// Gives SDL's finger id a small number that stays the same while the finger is down. An unknown
// finger gets -2 unless allocate is set.
int WindowBackend::TouchId(int64_t finger, bool allocate) {
    auto it = touches_.find(finger);
    if (it != touches_.end()) return it->second;
    if (!allocate) return -2;
    // The lowest id no finger holds, as touch ids are reused.
    int id = 0;
    // With ids 0 and 1 held, the next finger gets 2; if 0 has been lifted, it gets 0.
    while (
        std::any_of(touches_.begin(), touches_.end(), [id](const auto& entry) { return entry.second == id; }))
        ++id;
    touches_[finger] = id;
    return id;
}

void WindowBackend::WaitForInput(double seconds) {
    // The null event leaves what arrived in the queue for PollInput. Waits are cut to 0 to 10
    // seconds: 0.25 waits up to 250 ms, 60 only 10000.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::clamp(seconds, 0.0, 10.0) * 1000.0));
}

// Appends to out without clearing it. In the switch, break leads to the push at the bottom, while
// continue drops the event and takes the next one.
void WindowBackend::PollInput(std::vector<InputEvent>& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        InputEvent event;
        switch (e.type) {
            case SDL_QUIT:
                event.type = InputEventType::Quit;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    event.type = InputEventType::FocusGained;
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    event.type = InputEventType::FocusLost;
                } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    event.type = InputEventType::Minimized;
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    event.type = InputEventType::Restored;
                } else {
                    continue;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // A held key gives one KeyDown, not a stream of them.
                if (e.key.repeat) continue;
                event.type = e.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
                event.key = KeyCodeFromSdl(e.key.keysym.sym);
                if (event.key == KeyCode::None) continue;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) continue;
                bool down = e.type == SDL_MOUSEBUTTONDOWN;
                event.position = ToScreen(e.button.x, e.button.y);
                // The left button shares the pointer events with touches. Other buttons carry a
                // number: 1 right, 2 middle, 3 for the rest.
                if (e.button.button == SDL_BUTTON_LEFT) {
                    event.type = down ? InputEventType::PointerDown : InputEventType::PointerUp;
                } else {
                    event.type = down ? InputEventType::MouseButtonDown : InputEventType::MouseButtonUp;
                    event.button = e.button.button == SDL_BUTTON_RIGHT
                                       ? 1
                                       : (e.button.button == SDL_BUTTON_MIDDLE ? 2 : 3);
                }
                break;
            }
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) continue;
                event.type = InputEventType::PointerMove;
                event.position = ToScreen(e.motion.x, e.motion.y);
                break;
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) continue;
                // SDL reports a flipped wheel with its signs reversed, so this turns them back.
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                int x = 0, y = 0;
                // The position is the mouse's at the time of polling.
                SDL_GetMouseState(&x, &y);
                event.type = InputEventType::Scroll;
                event.position = ToScreen(x, y);
                event.scrollDelta = {flip * e.wheel.preciseX, flip * e.wheel.preciseY};
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                Vector2Int screen = size();
                // SDL's finger coordinates run from 0 to 1 with y down, so they scale by the
                // output size directly: y 0.25 on 1200 rows is 900.
                event.position = {e.tfinger.x * static_cast<float>(screen.x),
                                  (1.0f - e.tfinger.y) * static_cast<float>(screen.y)};
                // Only a down may claim an id; a motion or up from a finger not in the map is
                // dropped below.
                event.pointerId = TouchId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (event.pointerId < 0) continue;
                event.type = e.type == SDL_FINGERDOWN ? InputEventType::PointerDown
                             : e.type == SDL_FINGERUP ? InputEventType::PointerUp
                                                      : InputEventType::PointerMove;
                // Erased after the id was copied into the event, so the up still names its finger
                // and the id becomes free.
                if (e.type == SDL_FINGERUP) touches_.erase(e.tfinger.fingerId);
                break;
            }
            default:
                continue;
        }
        out.push_back(event);
    }
}

}  // namespace engine
