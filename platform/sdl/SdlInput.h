#pragma once
#include <SDL.h>

#include <deque>

#include "platform/Input.h"
#include "platform/sdl/PictureFit.h"

// The player's input as SDL reports it turned into the platform's: the mouse's moves and
// buttons (at the picture's point under the pointer, by the picture's fit in the
// window), keys as the game's virtual key codes, and typed characters.
namespace ui {

// Appends the input an SDL event is; false when it is none of these (a window event,
// the wake-up event): nothing appended.
bool TranslateInput(const SDL_Event& event, const PictureFit& fit, std::deque<InputEvent>& out);

}  // namespace ui
