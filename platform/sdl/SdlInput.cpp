/*
 * Turns SDL events into the platform's InputEvent records, appended to a queue. Mouse points go
 * through the picture's fit, from window pixels to picture points. Held buttons and keyboard
 * modifiers are folded into ShiftState bits, keys become virtual codes, and typed text becomes one
 * Char event per character. Recognised input the game has no use for (an unmapped key, a fourth
 * button) still returns true with nothing appended; only other event kinds return false.
 */
#include "platform/sdl/SdlInput.h"

namespace ui {

namespace {

// The virtual key code of an SDL key, 0 for keys the game has no code for.
int VirtualKey(SDL_Keycode k) {
    // Letters map to upper-case codes and digits to their characters, so SDLK_c gives 'A' + 2 =
    // 'C'. F5 gives vk::F1 + 4.
    if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
    if (k >= SDLK_F1 && k <= SDLK_F12) return vk::F1 + (k - SDLK_F1);
    // Left and right modifiers collapse into one code each, and keypad Enter counts as Return.
    switch (k) {
        case SDLK_BACKSPACE:
            return vk::Back;
        case SDLK_TAB:
            return vk::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return vk::Return;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return vk::Shift;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return vk::Control;
        case SDLK_LALT:
        case SDLK_RALT:
            return vk::Menu;
        case SDLK_PAUSE:
            return vk::Pause;
        case SDLK_ESCAPE:
            return vk::Escape;
        case SDLK_SPACE:
            return vk::Space;
        case SDLK_PAGEUP:
            return vk::Prior;
        case SDLK_PAGEDOWN:
            return vk::Next;
        case SDLK_END:
            return vk::End;
        case SDLK_HOME:
            return vk::Home;
        case SDLK_LEFT:
            return vk::Left;
        case SDLK_UP:
            return vk::Up;
        case SDLK_RIGHT:
            return vk::Right;
        case SDLK_DOWN:
            return vk::Down;
        case SDLK_INSERT:
            return vk::Insert;
        case SDLK_DELETE:
            return vk::Delete;
        default:
            // TranslateInput drops keys that get 0.
            return 0;
    }
}

// The KMOD_ masks cover either side's key, so left or right Shift both set ssShift.
ShiftState KeyShift(Uint16 mod) {
    ShiftState s = 0;
    if (mod & KMOD_SHIFT) s |= ssShift;
    if (mod & KMOD_CTRL) s |= ssCtrl;
    if (mod & KMOD_ALT) s |= ssAlt;
    return s;
}

ShiftState MouseShift(Uint32 buttons) {
    ShiftState s = 0;
    if (buttons & SDL_BUTTON_LMASK) s |= ssLeft;
    if (buttons & SDL_BUTTON_RMASK) s |= ssRight;
    if (buttons & SDL_BUTTON_MMASK) s |= ssMiddle;
    return s;
}

// Only the three main buttons are mapped; for any other, `out` is left untouched and the result is
// false.
bool Button(Uint8 sdl, MouseButton& out) {
    switch (sdl) {
        case SDL_BUTTON_LEFT:
            out = MouseButton::mbLeft;
            return true;
        case SDL_BUTTON_RIGHT:
            out = MouseButton::mbRight;
            return true;
        case SDL_BUTTON_MIDDLE:
            out = MouseButton::mbMiddle;
            return true;
        default:
            return false;
    }
}

}  // namespace

bool TranslateInput(const SDL_Event& e, const PictureFit& fit, std::deque<InputEvent>& out) {
    InputEvent in;
    switch (e.type) {
        case SDL_MOUSEMOTION: {
            in.type = InputType::MouseMove;
            // The pointer is read in window pixels and mapped to the picture point under it.
            const Point p = fit.ToPicture(Point{e.motion.x, e.motion.y});
            in.x = p.x;
            in.y = p.y;
            // The motion event carries the buttons held, but keyboard modifiers come from SDL's
            // current state.
            in.shift = MouseShift(e.motion.state) | KeyShift(SDL_GetModState());
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // An unmapped button still counts as handled input, so the caller does not treat it as
            // another kind of event.
            if (!Button(e.button.button, in.button)) return true;
            const Point p = fit.ToPicture(Point{e.button.x, e.button.y});
            in.x = p.x;
            in.y = p.y;
            in.shift =
                MouseShift(SDL_GetMouseState(nullptr, nullptr)) | KeyShift(SDL_GetModState());
            if (e.type == SDL_MOUSEBUTTONUP) {
                in.type = InputType::MouseUp;
                // The released button is cleared whatever the queried state says, so a MouseUp
                // never lists its own button as held.
                in.shift &= ~ButtonBit(in.button);
            } else {
                // Every second press in a row is a double click, as the window system
                // reports it; the buttons held include this one.
                in.type = e.button.clicks >= 2 && e.button.clicks % 2 == 0 ? InputType::DoubleClick
                                                                           : InputType::MouseDown;
                in.shift |= ButtonBit(in.button);
                // Press counts 2 and 4 give DoubleClick with ssDouble; 1 and 3 give MouseDown.
                if (in.type == InputType::DoubleClick) in.shift |= ssDouble;
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            in.type = e.type == SDL_KEYDOWN ? InputType::KeyDown : InputType::KeyUp;
            in.key = VirtualKey(e.key.keysym.sym);
            // Unmapped keys are dropped but still reported as handled.
            if (in.key == 0) return true;
            // Key events take their modifiers from the event itself, not from the current state.
            in.shift = KeyShift(e.key.keysym.mod);
            break;
        case SDL_TEXTINPUT: {
            // Typed ASCII characters only; the game takes no other text.
            for (const char* p = e.text.text; *p; ++p) {
                // Every byte of a multi-byte UTF-8 character is 0x80 or above, so all of a
                // non-ASCII character's bytes are skipped.
                if (static_cast<unsigned char>(*p) >= 0x80) continue;
                InputEvent c;
                c.type = InputType::Char;
                c.ch = *p;
                out.push_back(c);
            }
            // Returns here so the empty `in` is not appended after the characters.
            return true;
        }
        default:
            // Nothing is appended, which leaves the event to the caller.
            return false;
    }
    out.push_back(in);
    return true;
}

}  // namespace ui
