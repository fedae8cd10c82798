// A child process saves in a loop and is killed with SIGKILL at random moments; after every
// kill the store must open cleanly with the last completed save or the one in flight.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <thread>

#include "StorageTestSupport.h"
#include "TestSupport.h"
#include "platform/storage/FileSettingsStore.h"

namespace {

using engine::FileSettingsStore;
namespace fs = std::filesystem;

// Differs in length from one counter to the next, so the file's size changes too.
std::string PayloadFor(int counter) {
  return std::string(static_cast<std::size_t>(counter % 97 + 1), static_cast<char>('a' + counter % 26)) +
         std::to_string(counter);
}

bool WriteInt(int fd, int32_t v) { return ::write(fd, &v, sizeof v) == static_cast<ssize_t>(sizeof v); }

// The child: reports the counter it opened with, then the counter of every completed save.
[[noreturn]] void RunSaver(const fs::path& folder, int out) {
  FileSettingsStore store(folder);
  int counter = store.GetInt("Counter");
  if (!WriteInt(out, counter)) ::_exit(2);
  for (;;) {
    ++counter;
    store.SetInt("Counter", counter);
    store.SetString("Payload", PayloadFor(counter));
    if (!store.Save()) ::_exit(3);
    if (!WriteInt(out, counter)) ::_exit(2);
  }
}

int CounterOfFile(const fs::path& file) {
  storagetest::TempFolder scratch;
  fs::copy_file(file, scratch.path() / FileSettingsStore::FileName);
  FileSettingsStore s(scratch.path());
  return s.loadedFrom() == FileSettingsStore::Source::File ? s.GetInt("Counter", -1) : -2;
}

TEST(CrashSafety, KilledAtRandomMomentsKeepsTheOldOrTheNewState) {
  engine::Log::SetConsoleEnabled(false);
  storagetest::TempFolder folder;
  testsupport::LogCapture log;

  // Calibrate the kill window to this disk's save time.
  int expected = 0;
  std::chrono::duration<double, std::micro> saveTime{};
  {
    FileSettingsStore s(folder.path());
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 10; ++i) {
      s.SetInt("Counter", ++expected);
      s.SetString("Payload", PayloadFor(expected));
      ASSERT_TRUE(s.Save());
    }
    saveTime = (std::chrono::steady_clock::now() - start) / 10;
  }
  const double windowUs = std::max(50.0, 4 * saveTime.count());

  std::mt19937 rng(20261223);
  std::uniform_real_distribution<double> delay(0.0, windowUs);
  std::uniform_int_distribution<int> savesBeforeKill(0, 2);
  constexpr int Rounds = 250;
  int completedSaves = 0;
  int oneAhead = 0;
  int midSave = 0;  // kills that left a half-done save behind
  for (int round = 0; round < Rounds; ++round) {
    int fds[2];
    ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      RunSaver(folder.path(), fds[1]);
    }
    ::close(fds[1]);
    int32_t opened = -1;
    ASSERT_EQ(::read(fds[0], &opened, sizeof opened), static_cast<ssize_t>(sizeof opened)) << "round " << round;
    ASSERT_EQ(opened, expected) << "round " << round;

    // Let a few saves complete first, so that a loaded machine's slow scheduling cannot make
    // every kill land before the first save.
    int32_t last = opened;
    const int before = savesBeforeKill(rng);
    for (int i = 0; i < before; ++i) {
      int32_t v = -1;
      ASSERT_EQ(::read(fds[0], &v, sizeof v), static_cast<ssize_t>(sizeof v)) << "round " << round;
      ASSERT_EQ(v, last + 1);
      last = v;
      ++completedSaves;
    }
    std::this_thread::sleep_for(std::chrono::duration<double, std::micro>(delay(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the saver stopped by itself: " << status;

    for (int32_t v; ::read(fds[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v);) {
      ASSERT_EQ(v, last + 1);
      last = v;
      ++completedSaves;
    }
    ::close(fds[0]);
    if (storagetest::HasTempFile(folder.path())) ++midSave;

    log.Clear();
    FileSettingsStore store(folder.path());
    const int counter = store.GetInt("Counter", -1);
    ASSERT_EQ(store.loadedFrom(), FileSettingsStore::Source::File) << "round " << round;
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 0) << "round " << round;
    ASSERT_TRUE(counter == last || counter == last + 1)
        << "round " << round << ": file holds " << counter << ", last completed save " << last;
    ASSERT_EQ(store.GetString("Payload"), PayloadFor(counter)) << "values of two saves mixed";
    const fs::path backup = store.backupPath();
    if (fs::exists(backup)) {
      const int kept = CounterOfFile(backup);
      ASSERT_TRUE(kept == counter || kept == counter - 1) << "round " << round << ": backup holds " << kept;
    }
    if (counter == last + 1) ++oneAhead;
    expected = counter;
  }
  std::printf("[crash] %d kills: %d inside a save, %d after the rename but before the report; "
              "%d saves completed, save %.0f us, kill window %.0f us\n",
              Rounds, midSave, oneAhead, completedSaves, saveTime.count(), windowUs);
  // Otherwise the kills all missed the saves and proved nothing.
  EXPECT_GT(completedSaves, Rounds / 2);
  EXPECT_GT(midSave, 0);
}

}  // namespace
