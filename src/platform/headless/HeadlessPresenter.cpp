/*
 * Sets the screen size at construction and then counts presented frames.
 */
#include "platform/headless/HeadlessPresenter.h"

#include "platform/engine/Log.h"
#include "platform/render/Screen.h"

namespace mi {

HeadlessPresenter::HeadlessPresenter(int screenWidth, int screenHeight) {
    // One bad side replaces both, so 0x800 becomes 540x960, not 540x800.
    if (screenWidth <= 0 || screenHeight <= 0) {
        Log::ErrorF("headless screen ", screenWidth, "x", screenHeight, " is not a size; using 540x960");
        screenWidth = 540;
        screenHeight = 960;
    }
    Screen::width = screenWidth;
    Screen::height = screenHeight;
}

void HeadlessPresenter::PollEvents(Runtime&) {}

void HeadlessPresenter::Present(Runtime&) { ++frames_; }

}  // namespace mi
