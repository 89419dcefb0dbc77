#pragma once

#include "engine/input/key_code.h"

namespace engine {

// Our key for an SDL key code (SDL_Keycode); None for keys we don't name.
KeyCode KeyCodeFromSdl(int sdlKeycode);

}  // namespace engine
