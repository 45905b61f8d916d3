#pragma once
// The presenter without a window: the components keep their state, nothing is drawn or
// heard, and input comes from whoever drives the game (the automation driver, a test).

#include "platform/render/Presenter.h"

namespace mi {

class HeadlessPresenter : public Presenter {
public:
    // The screen the game believes it has; the window's default unless asked otherwise.
    explicit HeadlessPresenter(int screenWidth = 540, int screenHeight = 960);

    void PollEvents(Runtime& rt) override;
    void Present(Runtime& rt) override;
    bool WantsQuit() const override { return quit_; }
    void RequestQuit() override { quit_ = true; }
    long FramesPresented() const override { return frames_; }

private:
    long frames_ = 0;
    bool quit_ = false;
};

}  // namespace mi
