#pragma once
// The web build's main loop: a page may not block in a loop of its own, so the browser's frame
// callback runs the engine's one-frame step, with the time since the frame before.
namespace engine {

class Engine;

// Hands the engine to the browser's frame callback and never returns: the call chain is
// unwound back to main, whose own frame alone stays, so the engine and whatever its frames use
// must live in static storage or on the heap. The loop ends after maxFrames (0: no limit) or
// when Application::Quit() is asked; the page then stops drawing.
[[noreturn]] void RunInBrowserFrames(Engine& engine, int maxFrames);

// The step the callback gives the engine for a gap between two frames, in seconds: a hidden
// tab gets no frames, so a long gap counts as one slow frame rather than minutes of game time.
float BrowserFrameStep(double gapSeconds);

}  // namespace engine
