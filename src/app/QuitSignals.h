#pragma once
// SIGINT and SIGTERM end every run of the executable at the end of a frame. SDL would turn
// them into a quit event that only a window's event loop reads, so headless runs (scripts,
// screenshots, the monkey) could not be stopped by `timeout` or a shell's Ctrl-C.
namespace engine {
class Engine;
}

namespace firelane {

// Before SDL starts: keeps SDL's own handlers out and installs ours.
void InstallQuitSignals();
// Each frame of this engine asks its loop to end once a signal came.
void WatchQuitSignals(engine::Engine& engine);
// The signal that asked the run to end, 0 when none did.
int QuitSignal();
// The exit code for a run that would otherwise end with `code`: 128 + the signal after one.
int ExitCodeAfterSignals(int code);
// Forgets the signal that came, so a test can run again after raising one.
void ResetQuitSignalForTests();

}  // namespace firelane
