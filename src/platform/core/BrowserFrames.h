#pragma once
// The web build's main loop: a page may not block in a loop of its own, so the browser's frame
// callback runs the engine's one-frame step, with the time since the frame before.
namespace engine {

class Engine;

// Hands the engine to the browser's frame callback and never returns to the caller (its stack
// stays, so what the caller owns stays alive). The loop ends after maxFrames (0: no limit) or
// when Application::Quit() is asked; the page then stops drawing.
[[noreturn]] void RunInBrowserFrames(Engine& engine, int maxFrames);

// The step the callback gives the engine for a gap between two frames, in seconds: a hidden
// tab gets no frames, so a long gap counts as one slow frame rather than minutes of game time.
float BrowserFrameStep(double gapSeconds);

}  // namespace engine
