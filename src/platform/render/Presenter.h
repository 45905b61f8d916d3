#pragma once
// What the frame loop talks to besides the runtime: a window that draws the scene and
// reports input, or nothing at all (headless). The loop is:
//   while (!presenter.WantsQuit()) {
//       presenter.PollEvents(rt);   // feeds Input, Screen size, focus changes
//       rt.Frame(dt);
//       presenter.Present(rt);      // draws (reads components only) and plays
//   }

namespace mi {

class Runtime;

class Presenter {
public:
    virtual ~Presenter() = default;
    // Before a frame: read pending window events, feed the input state for this frame,
    // update Screen on a resize and pass focus changes to rt.SendApplicationFocus.
    virtual void PollEvents(Runtime& rt) = 0;
    // After a frame: show the scene as it now stands. Never changes game state.
    virtual void Present(Runtime& rt) = 0;
    // The player closed the window (or someone asked to end).
    virtual bool WantsQuit() const = 0;
    virtual void RequestQuit() = 0;
    // Frames presented so far.
    virtual long FramesPresented() const = 0;
};

}  // namespace mi
