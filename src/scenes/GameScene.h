#pragma once
// The game as a player gets it: the stage manager with the lobby and the game screen under
// it, the popups, the screen fader, the camera with its blur, sound, and the backdrop behind
// the bottom banner. The player's progress is read from and saved to the installed settings
// store.
namespace engine {
class Scene;
}

namespace firelane {

void BuildGameScene(engine::Scene& scene);

}  // namespace firelane
