#pragma once
// Where the player's files live on the desktop (on the web: the folder the page mirrors).
#include <filesystem>

namespace engine {

// $XDG_DATA_HOME/firelane when that is set to an absolute path, else ~/.local/share/firelane
// (the home folder from $HOME, else from the user database). Not created here.
std::filesystem::path DefaultDataFolder();

}  // namespace engine
