#pragma once
// SDL key codes to the engine's keys.
#include <SDL2/SDL_keycode.h>

#include "platform/core/Input.h"

namespace engine {

Key KeyFromSdl(SDL_Keycode code);

}  // namespace engine
