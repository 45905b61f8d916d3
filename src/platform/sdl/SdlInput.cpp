/*
 * Translates SDL mouse, touch, wheel and back-key events into calls on the static Input facade,
 * converting positions to content pixels on the way. Mouse and first finger share one pointer
 * state, so whichever holds the pointer decides how later events are routed. Other fingers go
 * through a map from SDL's finger id to a small id of our own. BeginFrame comes before a frame's
 * events, and CancelAll clears the held state here and in Input together.
 */
#include "platform/sdl/SdlInput.h"

#include "platform/input/Input.h"

namespace mi::sdl {

void SdlInput::BeginFrame() { Input::BeginFrame(); }

Vec2 SdlInput::FromWindow(float x, float y, const InputMapping& m) const {
    return WindowToContent({x, y}, m.windowW, m.windowH, m.outputW, m.outputH, m.content);
}

bool SdlInput::Handle(const SDL_Event& e, const InputMapping& map) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            // Motion is passed on with the button up too, so the pointer's position stays current
            // between presses.
            if (e.motion.which == SDL_TOUCH_MOUSEID || pointerIsTouch_) return true;
            Input::SetPointer(pointerDown_, FromWindow(static_cast<float>(e.motion.x),
                                                       static_cast<float>(e.motion.y), map));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || pointerIsTouch_)
                return true;
            pointerDown_ = e.type == SDL_MOUSEBUTTONDOWN;
            Input::SetPointer(pointerDown_, FromWindow(static_cast<float>(e.button.x),
                                                       static_cast<float>(e.button.y), map));
            return true;
        }
        case SDL_KEYDOWN:
            // A held key repeats; the back key acts once per press.
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) {
                Input::PressBack();
            }
            return true;
        case SDL_MOUSEWHEEL: {
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Input::AddScroll({static_cast<float>(e.wheel.x) * flip, static_cast<float>(e.wheel.y) * flip});
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window.
            const Vec2 at = FromWindow(e.tfinger.x * static_cast<float>(map.windowW),
                                       e.tfinger.y * static_cast<float>(map.windowH), map);
            const bool down = e.type != SDL_FINGERUP;
            // A finger landing while the mouse button is held does not take the pointer; it falls
            // through and gets an id of its own.
            if (e.type == SDL_FINGERDOWN && !pointerDown_) {
                pointerIsTouch_ = true;
                pointerFinger_ = e.tfinger.fingerId;
            }
            if (pointerIsTouch_ && e.tfinger.fingerId == pointerFinger_) {
                pointerDown_ = down;
                Input::SetPointer(down, at);
                if (!down) pointerIsTouch_ = false;
                return true;
            }
            auto it = fingers_.find(e.tfinger.fingerId);
            if (it == fingers_.end()) {
                // A lift or a move of a finger we never saw go down (or let go of when the
                // focus went) is no new press.
                if (e.type != SDL_FINGERDOWN) return true;
                it = fingers_.emplace(e.tfinger.fingerId, nextFinger_++).first;
            }
            Input::SetFinger(it->second, down, at);
            if (!down) fingers_.erase(it);
            // Ids start over only once no further finger is left: with 1 and 2 down, lifting 1
            // makes the next finger 3, so it cannot clash with 2.
            if (fingers_.empty()) nextFinger_ = 1;
            return true;
        }
        default:
            return false;
    }
}

// Wheel and key events are left out, so they still reach Handle while a script feeds the pointer.
bool SdlInput::MovesThePointer(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return true;
        default:
            return false;
    }
}

void SdlInput::CancelAll() {
    Input::CancelAll();
    pointerDown_ = false;
    pointerIsTouch_ = false;
    // A finger still on the glass is now unknown, so its moves and lift are ignored until it goes
    // down again.
    fingers_.clear();
    nextFinger_ = 1;
}

}  // namespace mi::sdl
