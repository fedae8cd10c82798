// The file store against what a data folder may hold besides its own files: a backup that
// cannot be verified, repeated damage, a second instance, planted links and FIFOs.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "StorageTestSupport.h"
#include "TestSupport.h"
#include "platform/storage/FileSettingsStore.h"
#include "platform/storage/FolderLock.h"
#include "platform/storage/SafeFile.h"

namespace {

using engine::FileSettingsStore;
using storagetest::ReadBytes;
using storagetest::WriteBytes;
namespace fs = std::filesystem;

// Gives each test its own folder and log, with the console silenced for its duration only.
class FolderFaults : public ::testing::Test {
 protected:
  FolderFaults() { engine::Log::SetConsoleEnabled(false); }
  ~FolderFaults() override { engine::Log::SetConsoleEnabled(true); }

  fs::path at(const char* name) const { return folder.path() / name; }
  // The file holds Counter 2, the backup Counter 1.
  void SaveTwoStates() {
    // The store is local so that it gives up the folder on return; while it lived, a store opened
    // by the test would be read-only.
    FileSettingsStore s(folder.path());
    s.SetInt("Counter", 1);
    ASSERT_TRUE(s.Save());
    s.SetInt("Counter", 2);
    ASSERT_TRUE(s.Save());
  }
  // Changes one bit in the middle and keeps the length, so only the content check can find it. The
  // file must exist and must not be empty.
  void DamageMain() {
    auto b = ReadBytes(at(FileSettingsStore::FileName));
    b.at(b.size() / 2) ^= 1;
    WriteBytes(at(FileSettingsStore::FileName), b);
  }

  storagetest::TempFolder folder;
  testsupport::LogCapture log;
};

// The change gets a path, not bytes as a damaged main file does, because some cases put a folder
// or a FIFO in the backup's place.
struct BackupDamage {
  const char* name;
  std::function<void(const fs::path& backup)> apply;
  const char* reason;
};

class UnverifiedBackup : public FolderFaults, public ::testing::WithParamInterface<BackupDamage> {};

// With the main file damaged and the backup unverifiable the store starts empty; the second
// save used to make the new file the backup over the only other copy of the progress.
TEST_P(UnverifiedBackup, IsSetAsideNeverReplaced) {
  SaveTwoStates();
  DamageMain();
  const auto damagedMain = ReadBytes(at(FileSettingsStore::FileName));
  GetParam().apply(at(FileSettingsStore::BackupName));
  // Looks at the entry itself without following a link. Only a regular file is read for the later
  // comparison: a folder has no bytes, and opening the FIFO would wait for a writer.
  const bool backupIsFile = fs::is_regular_file(fs::symlink_status(at(FileSettingsStore::BackupName)));
  const auto oldBackup = backupIsFile ? ReadBytes(at(FileSettingsStore::BackupName)) : std::vector<uint8_t>{};
  {
    FileSettingsStore s(folder.path());
    EXPECT_EQ(s.loadedFrom(), FileSettingsStore::Source::Defaults);
    bool named = false;
    // Name and reason must share a line, but its level does not matter here.
    for (const auto& l : log.lines())
      named |= l.text.find(FileSettingsStore::BackupName) != std::string::npos &&
               l.text.find(GetParam().reason) != std::string::npos;
    EXPECT_TRUE(named) << "no line names the backup and '" << GetParam().reason << "'";
    s.SetInt("Counter", 10);
    ASSERT_TRUE(s.Save());
    // The second save is the one that needs the backup's place, for the file with Counter 10. The
    // old entry there must have been moved aside by then, not overwritten.
    s.SetInt("Counter", 11);
    ASSERT_TRUE(s.Save());
  }
  EXPECT_EQ(ReadBytes(at(FileSettingsStore::DamagedName)), damagedMain);
  const fs::path aside = at(FileSettingsStore::DamagedBackupName);
  // Checks the entry without opening it, so it also works when a folder or a FIFO was set aside.
  ASSERT_TRUE(fs::exists(fs::symlink_status(aside))) << "the unverified backup was destroyed";
  if (backupIsFile) {
    EXPECT_EQ(ReadBytes(aside), oldBackup);
  }
  // The new backup is the state of the save before the last.
  fs::remove(at(FileSettingsStore::FileName));
  // With the main file gone the store has to read the backup: 10 from the first save, not the 11
  // of the second.
  FileSettingsStore reopened(folder.path());
  EXPECT_EQ(reopened.loadedFrom(), FileSettingsStore::Source::Backup);
  EXPECT_EQ(reopened.GetInt("Counter"), 10);
}

// The first two cases leave a regular file that fails a check; the last two leave something that
// is no file at all. Each must end up under the set-aside name.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnverifiedBackup,
    ::testing::Values(
        BackupDamage{"SealedWithAnotherKey",
                     [](const fs::path& p) {
                       // Sealed as settings, so magic and version are right and only the key is
                       // wrong.
                       const std::string plain = "1,Counter,1\n";
                       WriteBytes(p, engine::DataCipher::FromHex(std::string(64, 'b'))
                                         ->Seal(engine::SealedKind::Settings,
                                                std::vector<uint8_t>(plain.begin(), plain.end())));
                     },
                     "authentication failed"},
        BackupDamage{"NewerVersion",
                     [](const fs::path& p) {
                       auto b = ReadBytes(p);
                       b.at(4) = 9;
                       WriteBytes(p, b);
                     },
                     "unsupported format version"},
        BackupDamage{"AFolder",
                     [](const fs::path& p) {
                       // The old file has to go first, since a directory cannot be created over
                       // it; the same holds for the FIFO below.
                       fs::remove(p);
                       fs::create_directory(p);
                     },
                     "a folder, not a file"},
        BackupDamage{"AFifo",
                     [](const fs::path& p) {
                       fs::remove(p);
                       ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0);
                     },
                     "not a regular file"}),
    [](const auto& param) { return std::string(param.param.name); });

// Each round spoils the file that the previous save wrote, loads from the backup and saves again.
// A damaged file never becomes the backup, so the backup stays good for all three rounds. Later
// damaged files get a number, .1 and then .2, instead of replacing the first.
TEST_F(FolderFaults, EveryDamagedFileIsKept) {
  SaveTwoStates();
  std::vector<std::vector<uint8_t>> damaged;
  for (int round = 0; round < 3; ++round) {
    DamageMain();
    damaged.push_back(ReadBytes(at(FileSettingsStore::FileName)));
    FileSettingsStore s(folder.path());
    ASSERT_EQ(s.loadedFrom(), FileSettingsStore::Source::Backup);
    ASSERT_TRUE(s.Save());
  }
  EXPECT_EQ(ReadBytes(at("settings.damaged")), damaged[0]);
  EXPECT_EQ(ReadBytes(at("settings.damaged.1")), damaged[1]);
  EXPECT_EQ(ReadBytes(at("settings.damaged.2")), damaged[2]);
}

// The first store holds the folder for as long as it lives, so it must outlive the second. The
// second still reads Counter 2, but its Save returns false and leaves the file as it was; the
// first can save before and after the second is gone.
TEST_F(FolderFaults, ASecondInstanceReadsButNeverSaves) {
  SaveTwoStates();
  FileSettingsStore first(folder.path());
  const auto before = ReadBytes(at(FileSettingsStore::FileName));
  {
    FileSettingsStore second(folder.path());
    EXPECT_TRUE(second.readOnly());
    EXPECT_EQ(second.GetInt("Counter"), 2);
    EXPECT_TRUE(log.Contains("another instance"));
    second.SetInt("Counter", 99);
    EXPECT_FALSE(second.Save());
  }
  EXPECT_EQ(ReadBytes(at(FileSettingsStore::FileName)), before);
  EXPECT_FALSE(first.readOnly());
  first.SetInt("Counter", 3);
  EXPECT_TRUE(first.Save());
  EXPECT_FALSE(storagetest::HasTempFile(folder.path()));
}

// The first instance may create the folder after the second opened it: the lock is taken
// by whichever saves first.
TEST_F(FolderFaults, TheFirstToSaveIntoANewFolderHoldsIt) {
  const fs::path fresh = folder.path() / "new";
  // The folder does not exist yet, so neither store can hold it on opening. Saving from a creates
  // and takes it; b learns this only at its own Save, which fails and turns it read-only.
  FileSettingsStore a(fresh), b(fresh);
  a.SetInt("A", 1);
  ASSERT_TRUE(a.Save());
  b.SetInt("B", 1);
  EXPECT_FALSE(b.Save());
  EXPECT_TRUE(b.readOnly());
  // A third store, opened while a still holds the folder, can read what a saved.
  EXPECT_EQ(FileSettingsStore(fresh).GetInt("A"), 1);
}

// Links planted where the game writes (the old fixed temporary name, the backup's staging
// name) are never written through.
TEST_F(FolderFaults, PlantedLinksAreNotFollowed) {
  SaveTwoStates();
  const fs::path victim = folder.path() / "victim.txt";
  // All three links lead here, so a write through any of them would change these four bytes.
  WriteBytes(victim, {'k', 'e', 'e', 'p'});
  fs::create_symlink(victim, at("settings.tmp"));
  fs::create_symlink(victim, at("settings.bak.new"));
  fs::create_symlink(victim, at("settings.dat.tmp.aaaaaaaaaaaa"));
  {
    FileSettingsStore s(folder.path());
    s.SetInt("Counter", 3);
    ASSERT_TRUE(s.Save());
    // Saving twice sends both the new file and the renewed backup past the links, the second time
    // over what the first save left.
    ASSERT_TRUE(s.Save());
  }
  EXPECT_EQ(ReadBytes(victim), (std::vector<uint8_t>{'k', 'e', 'e', 'p'}));
  EXPECT_EQ(FileSettingsStore(folder.path()).GetInt("Counter"), 3);
}

// Opening a FIFO for reading waits for a writer: start-up hung forever.
TEST_F(FolderFaults, AFifoInPlaceOfTheFileIsReportedNotWaitedOn) {
  SaveTwoStates();
  fs::remove(at(FileSettingsStore::FileName));
  // Nobody opens the other end, so a plain blocking open would never return. That the constructor
  // comes back at all is part of the test.
  ASSERT_EQ(::mkfifo(at(FileSettingsStore::FileName).c_str(), 0600), 0);
  FileSettingsStore s(folder.path());
  EXPECT_EQ(s.loadedFrom(), FileSettingsStore::Source::Backup);
  EXPECT_EQ(s.GetInt("Counter"), 1);
  EXPECT_TRUE(log.Contains("not a regular file"));
}

using Trouble = engine::SettingsStore::Trouble;

// What a store opened on the folder says, in one line, for the checks below.
// `trouble` is the one after the save; a store sees some causes only when it tries.
std::string Opened(const fs::path& folder, Trouble trouble, bool readOnly, bool saves, bool seenAtOpen = true) {
  FileSettingsStore s(folder);
  std::string out;
  if (s.trouble() != (seenAtOpen ? trouble : Trouble::None))
    out += "trouble " + std::to_string(int(s.trouble())) + " at open; ";
  if (s.readOnly() != readOnly) out += readOnly ? "not read-only; " : "read-only; ";
  if (s.recovery() != engine::SettingsStore::Recovery::None) out += "claims a recovery; ";
  s.SetInt("Counter", 50);
  if (s.Save() != saves) out += saves ? "the save failed; " : "the save worked; ";
  if (!saves && s.trouble() != trouble) out += "trouble " + std::to_string(int(s.trouble())) + " after the save; ";
  if (saves && s.trouble() != Trouble::None) out += "trouble left after a save that worked; ";
  return out;
}

struct LockCase {
  const char* name;
  std::function<void(const fs::path& lock)> plant;
  bool withoutRoot;
};

class UnusableLock : public FolderFaults, public ::testing::WithParamInterface<LockCase> {};

// Without the lock both instances saved, and one's cleared stages were lost from both files.
TEST_P(UnusableLock, OpensReadOnlyAndSavesNothing) {
  SaveTwoStates();
  const auto before = ReadBytes(at(FileSettingsStore::FileName));
  const fs::path lock = at(engine::FolderLock::FileName);
  fs::remove(lock);
  auto check = [&] { return Opened(folder.path(), Trouble::NoLock, true, false); };
  const std::string problem = GetParam().withoutRoot
                                  ? storagetest::WithoutRoot(folder.path(), check, [&] { GetParam().plant(lock); })
                                  : (GetParam().plant(lock), check());
  EXPECT_EQ(problem, "");
  EXPECT_EQ(ReadBytes(at(FileSettingsStore::FileName)), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnusableLock,
    ::testing::Values(LockCase{"AFolder", [](const fs::path& p) { fs::create_directory(p); }, false},
                      LockCase{"ALink", [](const fs::path& p) { fs::create_symlink("/nonexistent/lock", p); }, false},
                      // Left by a run under sudo: root's, and not for this user to open.
                      LockCase{"AnotherUsersFile",
                               [](const fs::path& p) {
                                 WriteBytes(p, {});
                                 ASSERT_EQ(::chown(p.c_str(), 0, 0), 0);
                                 fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write);
                               },
                               true}),
    [](const auto& param) { return std::string(param.param.name); });

// A newer file that merely could not be read was called damaged, set aside and replaced by
// the older backup: the progress rolled back.
TEST_F(FolderFaults, AFileThatCannotBeReadIsLeftAloneAndNothingIsSaved) {
  SaveTwoStates();
  const auto main = ReadBytes(at(FileSettingsStore::FileName));
  const auto backup = ReadBytes(at(FileSettingsStore::BackupName));
  const std::string problem = storagetest::WithoutRoot(folder.path(), [&] {
    fs::permissions(at(FileSettingsStore::FileName), fs::perms::none);
    std::string out = Opened(folder.path(), Trouble::Unreadable, true, false);
    if (!log.Contains("cannot be read")) out += "no line says it cannot be read; ";
    return out;
  });
  EXPECT_EQ(problem, "");
  fs::permissions(at(FileSettingsStore::FileName), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(ReadBytes(at(FileSettingsStore::FileName)), main);
  EXPECT_EQ(ReadBytes(at(FileSettingsStore::BackupName)), backup);
  EXPECT_FALSE(fs::exists(at(FileSettingsStore::DamagedName)));
}

struct FolderCase {
  const char* name;
  // Makes the folder the store opens (under the test's folder); run as the user who opens it.
  std::function<fs::path(const fs::path& base)> make;
  Trouble trouble;
  bool saves;
  bool withoutRoot;
  bool seenAtOpen = true;
};

class FolderCause : public FolderFaults, public ::testing::WithParamInterface<FolderCase> {};

// Each cause used to be told as another: a full device, a damaged save, or a failed save that
// had in fact worked.
TEST_P(FolderCause, IsNamedForWhatItIs) {
  const FolderCase& c = GetParam();
  auto check = [&] {
    const fs::path data = c.make(folder.path());
    return Opened(data, c.trouble, false, c.saves, c.seenAtOpen);
  };
  EXPECT_EQ(c.withoutRoot ? storagetest::WithoutRoot(folder.path(), check) : check(), "");
}

fs::path SavedIn(const fs::path& base, fs::perms mode) {
  const fs::path data = base / "data";
  {
    FileSettingsStore s(data);
    s.SetInt("Counter", 1);
    s.Save();
  }
  fs::permissions(data, mode);
  return data;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FolderCause,
    ::testing::Values(
        FolderCase{"AFileInItsPlace",
                   [](const fs::path& base) {
                     WriteBytes(base / "data", {'x'});
                     return base / "data";
                   },
                   Trouble::NotAFolder, false, false},
        FolderCase{"UnderAFile",
                   [](const fs::path& base) {
                     WriteBytes(base / "data", {'x'});
                     return base / "data" / "inner";
                   },
                   Trouble::NotAFolder, false, false},
        FolderCase{"APathTooLong", [](const fs::path& base) { return base / std::string(300, 'n'); },
                   Trouble::PathTooLong, false, false},
        FolderCase{"ReadOnly",
                   [](const fs::path& base) { return SavedIn(base, fs::perms::owner_read | fs::perms::owner_exec); },
                   Trouble::NotPermitted, false, true, false},
        FolderCase{"NotListable",
                   [](const fs::path& base) { return SavedIn(base, fs::perms::owner_write | fs::perms::owner_exec); },
                   Trouble::None, true, true}),
    [](const auto& param) { return std::string(param.param.name); });

// Start-up cleaned only the settings' own temporaries: a reminder save or a backup copy cut
// short left theirs for ever.
TEST_F(FolderFaults, EveryLeftoverOfAWriteCutShortIsRemovedAtStartUp) {
  SaveTwoStates();
  const char* leftovers[] = {"settings.dat.tmp.0a1b2c3d4e5f", "notifications.json.tmp.zzzzzzzzzzzz",
                             "settings.bak.new.tmp.abcdefghijkl", "settings.bak.new"};
  const char* kept[] = {"notes.tmp.txt", "settings.dat.tmp.short", "x.tmp.ABCDEFGHIJKL"};
  for (const char* n : leftovers) WriteBytes(at(n), {'x'});
  for (const char* n : kept) WriteBytes(at(n), {'x'});
  FileSettingsStore s(folder.path());
  EXPECT_EQ(s.GetInt("Counter"), 2);
  for (const char* n : leftovers) EXPECT_FALSE(fs::exists(at(n))) << n;
  for (const char* n : kept) EXPECT_TRUE(fs::exists(at(n))) << n;
}

// The damaged file was moved aside (a second name, then the first removed) before the new one
// took its place: a kill in between left the folder without settings.dat, and a kill after the
// first step made the next save keep a second copy of the same damaged file.
TEST_F(FolderFaults, ASaveCutShortWhileKeepingADamagedFileAsideKeepsOneCopy) {
  SaveTwoStates();
  DamageMain();
  const auto damaged = ReadBytes(at(FileSettingsStore::FileName));
  // Where a kill after the first step of keeping it aside left the folder.
  ASSERT_EQ(::link(at(FileSettingsStore::FileName).c_str(), at(FileSettingsStore::DamagedName).c_str()), 0);
  {
    FileSettingsStore s(folder.path());
    ASSERT_EQ(s.loadedFrom(), FileSettingsStore::Source::Backup);
    ASSERT_TRUE(s.Save());
  }
  EXPECT_EQ(ReadBytes(at(FileSettingsStore::DamagedName)), damaged);
  EXPECT_FALSE(fs::exists(at("settings.damaged.1"))) << "the same damaged file was kept twice";
  EXPECT_EQ(FileSettingsStore(folder.path()).loadedFrom(), FileSettingsStore::Source::File);
}

TEST(SafeFileTest, KeepingAsideNeverTakesTheFirstName) {
  storagetest::TempFolder folder;
  const fs::path file = folder.path() / "f", base = folder.path() / "f.aside";
  WriteBytes(file, {'1'});
  WriteBytes(base, {'0'});
  std::string error;
  const fs::path kept = engine::SafeFile::KeepAsideUnique(file, base, &error);
  EXPECT_EQ(kept, folder.path() / "f.aside.1") << error;
  EXPECT_EQ(ReadBytes(file), std::vector<uint8_t>{'1'}) << "the file keeps its own name until replaced";
  EXPECT_EQ(ReadBytes(base), std::vector<uint8_t>{'0'});
  EXPECT_EQ(engine::SafeFile::KeepAsideUnique(file, base, &error), kept) << "already kept: the same name";
}

TEST(SafeFileTest, TemporaryNames) {
  const struct {
    const char* name;
    bool temp;
  } cases[] = {{"settings.dat.tmp.0123456789ab", true}, {"a.tmp.zzzzzzzzzzzz", true},
               {".tmp.0123456789ab", false},            {"a.tmp.0123456789a", false},
               {"a.tmp.0123456789abc", false},          {"a.tmp.0123456789aB", false},
               {"a.tmp", false},                        {"a.tmp.01234567-9ab", false}};
  for (const auto& c : cases) EXPECT_EQ(engine::SafeFile::IsTempName(c.name), c.temp) << c.name;
}

// rename() put a regular file in the place of a FIFO (and, as root, of a device node).
TEST(SafeFileTest, ReplacesOnlyARegularFile) {
  storagetest::TempFolder folder;
  const fs::path fifo = folder.path() / "fifo", dir = folder.path() / "dir", file = folder.path() / "file";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directory(dir);
  for (const fs::path& p : {fifo, dir}) {
    EXPECT_NE(engine::SafeFile::ReplaceAtomically(p, {'x'}), "") << p;
    EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(p))) << p;
  }
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(engine::SafeFile::ReplaceAtomically(file, {'x'}), "");
  EXPECT_EQ(engine::SafeFile::ReplaceAtomically(file, {'y'}), "");
  EXPECT_EQ(ReadBytes(file), std::vector<uint8_t>{'y'});
  EXPECT_FALSE(storagetest::HasTempFile(folder.path()));
}

// The limit is inclusive: 100 bytes pass with a limit of 100 and fail with 99. A missing file has
// its own flag, apart from errors, which lets a caller treat it as a normal case. /dev/zero never
// ends and a folder is no file, so both are refused even though the limit is a generous 1 MiB.
TEST(SafeFileTest, ReadsOnlyRegularFilesWithinTheLimit) {
  storagetest::TempFolder folder;
  const fs::path file = folder.path() / "f";
  WriteBytes(file, std::vector<uint8_t>(100, 'x'));
  EXPECT_TRUE(engine::SafeFile::ReadRegular(file, 100).ok());
  EXPECT_EQ(engine::SafeFile::ReadRegular(file, 100).bytes.size(), 100u);
  EXPECT_NE(engine::SafeFile::ReadRegular(file, 99).error.find("too large"), std::string::npos);
  EXPECT_TRUE(engine::SafeFile::ReadRegular(folder.path() / "none", 10).absent);
  EXPECT_FALSE(engine::SafeFile::ReadRegular("/dev/zero", 1 << 20).ok());
  EXPECT_FALSE(engine::SafeFile::ReadRegular(folder.path(), 1 << 20).ok());
}

}  // namespace
