#pragma once
// The web build keeps the data folder in the page's memory file system, mirrored into the
// browser's IndexedDB: the page loads the mirror before the game starts, and every save writes
// it back at once, so closing the tab loses nothing that was saved. On the desktop the files
// are on disk already and these do nothing.
#include <filesystem>

namespace engine {

// The folder the page mirrors (the web build's data folder).
inline constexpr const char* BrowserDataFolder = "/persist";

// Starts writing the mirror after a save; a write asked for while one runs follows it.
void FlushBrowserStorage();

}  // namespace engine
