// The file store on disk: reopening, the backup, damaged files and failed saves.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>

#include "StorageTestSupport.h"
#include "TestSupport.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/FileSettingsStore.h"

namespace {

using engine::FileSettingsStore;
using storagetest::ReadBytes;
using storagetest::WriteBytes;
namespace fs = std::filesystem;

// Each test gets a fresh folder and a fresh log capture. Console output is a process-wide switch,
// so the destructor turns it on again for the tests that follow.
class FileStoreTest : public ::testing::Test {
 protected:
  FileStoreTest() { engine::Log::SetConsoleEnabled(false); }
  ~FileStoreTest() override { engine::Log::SetConsoleEnabled(true); }

  // Leaves the file holding Counter 2 and the backup holding Counter 1.
  void SaveTwoStates() {
    // The first save finds no earlier file and leaves no backup; the second turns the Counter 1
    // file into the backup. Language is set once and so is in both. The store is destroyed on
    // return, which frees the folder for a test to open and save in.
    FileSettingsStore s(folder.path());
    s.SetInt("Counter", 1);
    s.SetString("Language", "Jp");
    ASSERT_TRUE(s.Save());
    s.SetInt("Counter", 2);
    ASSERT_TRUE(s.Save());
  }
  fs::path file() const { return folder.path() / FileSettingsStore::FileName; }
  fs::path backup() const { return folder.path() / FileSettingsStore::BackupName; }
  fs::path damaged() const { return folder.path() / FileSettingsStore::DamagedName; }
  // Path and reason must stand in the same error line; a path in one line and the reason in
  // another do not count.
  bool ErrorNames(const std::string& path, const std::string& reason) const {
    for (auto& l : log.lines())
      if (l.level == engine::LogLevel::Error && l.text.find(path) != std::string::npos &&
          l.text.find(reason) != std::string::npos)
        return true;
    return false;
  }

  storagetest::TempFolder folder;
  testsupport::LogCapture log;
};

// Covers the plain round trip: 305 was set before Save and comes back, 999 was set after it and is
// lost with the store.
TEST_F(FileStoreTest, SavedValuesComeBackAndUnsavedOnesDoNot) {
  {
    FileSettingsStore s(folder.path());
    EXPECT_EQ(s.loadedFrom(), FileSettingsStore::Source::New);
    EXPECT_FALSE(fs::exists(file())) << "opening alone writes nothing";
    s.SetInt("StageNum", 305);
    s.SetString("Language", "Kor");
    ASSERT_TRUE(s.Save());
    s.SetInt("StageNum", 999);  // never saved
  }
  FileSettingsStore again(folder.path());
  EXPECT_EQ(again.loadedFrom(), FileSettingsStore::Source::File);
  EXPECT_EQ(again.GetInt("StageNum"), 305);
  EXPECT_EQ(again.GetString("Language"), "Kor");
  // Neither a new folder nor a good file is worth a log line, so a line seen in the other tests
  // means trouble.
  EXPECT_TRUE(log.lines().empty());

  const auto bytes = ReadBytes(file());
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_EQ(text.find("Language"), std::string::npos) << "keys are not stored in the clear";
  EXPECT_EQ(text.find("Kor"), std::string::npos);
  struct stat st {};
  ASSERT_EQ(stat(file().c_str(), &st), 0);
  // The mask leaves the permission bits: the owner may read and write, nobody else may do either.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_FALSE(storagetest::HasTempFile(folder.path()));
}

// Saving the same values twice still writes a new file. Equal content gives equal sizes, so the
// differing bytes come from the nonce, and the earlier file lives on unchanged as the backup.
TEST_F(FileStoreTest, EachSaveUsesAFreshNonce) {
  FileSettingsStore s(folder.path());
  s.SetInt("A", 1);
  ASSERT_TRUE(s.Save());
  const auto first = ReadBytes(file());
  ASSERT_TRUE(s.Save());
  const auto second = ReadBytes(file());
  ASSERT_EQ(first.size(), second.size());
  EXPECT_NE(first, second);
  EXPECT_EQ(ReadBytes(backup()), first);
}

TEST_F(FileStoreTest, CreatesMissingFoldersOnSave) {
  const fs::path deep = folder.path() / "a" / "b";
  FileSettingsStore s(deep);
  s.SetInt("A", 7);
  ASSERT_TRUE(s.Save());
  // Opened while the first store is still alive; reading works all the same, and only saving needs
  // the folder to itself.
  EXPECT_EQ(FileSettingsStore(deep).GetInt("A"), 7);
}

// A missing file is milder than a damaged one: it gives a single line and no error. The value
// falls back from 2 to 1, the state one save earlier.
TEST_F(FileStoreTest, MissingFileFallsBackToTheBackupWithAWarning) {
  SaveTwoStates();
  fs::remove(file());
  FileSettingsStore s(folder.path());
  EXPECT_EQ(s.loadedFrom(), FileSettingsStore::Source::Backup);
  EXPECT_EQ(s.GetInt("Counter"), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  EXPECT_EQ(log.Count("is missing"), 1);
}

// One way to spoil the saved file. The bytes are changed in place and may grow, shrink or be
// replaced; the name becomes part of the test's name, so it must hold only letters, digits and
// underscores.
struct Damage {
  const char* name;
  std::function<void(std::vector<uint8_t>&)> apply;
  const char* reason;  // expected in the error line
};

class DamagedFileTest : public FileStoreTest, public ::testing::WithParamInterface<Damage> {};

// Follows one damaged file through a whole recovery. Opening reports it, takes Counter 1 from the
// backup and leaves the disk alone. The save then moves the damaged bytes aside, leaves the backup
// as it is and writes Counter 3 as the new file.
TEST_P(DamagedFileTest, LoadsTheBackupReportsTheFileAndKeepsItAsEvidence) {
  SaveTwoStates();
  auto bytes = ReadBytes(file());
  GetParam().apply(bytes);
  WriteBytes(file(), bytes);
  // Read before the store opens, so that a change made by opening or by saving would show in the
  // comparison below.
  const auto goodBackup = ReadBytes(backup());

  {
    FileSettingsStore s(folder.path());
    EXPECT_EQ(s.loadedFrom(), FileSettingsStore::Source::Backup);
    EXPECT_EQ(s.GetInt("Counter"), 1);
    EXPECT_EQ(s.GetString("Language"), "Jp");
    EXPECT_TRUE(ErrorNames(file().string(), GetParam().reason)) << "no error line naming the file and '"
                                                                 << GetParam().reason << "'";
    EXPECT_EQ(ReadBytes(file()), bytes) << "opening must not touch the damaged file";

    s.SetInt("Counter", 3);
    ASSERT_TRUE(s.Save());
  }
  EXPECT_EQ(ReadBytes(damaged()), bytes);
  EXPECT_EQ(ReadBytes(backup()), goodBackup) << "a damaged file must never replace the good backup";
  // Drops the errors of the first opening, so the count below covers only the reopening.
  log.Clear();
  FileSettingsStore reopened(folder.path());
  EXPECT_EQ(reopened.loadedFrom(), FileSettingsStore::Source::File);
  EXPECT_EQ(reopened.GetInt("Counter"), 3);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// Flipping a single bit always changes the byte, whatever it held. An offset past the end throws
// instead of writing outside the vector.
void Flip(std::vector<uint8_t>& b, std::size_t at) { b.at(at) ^= 0x01; }

// The expected reasons also fix the order of the checks. The seven bytes of text are called wrong
// magic, not truncated, so the magic is compared before the full length; three bytes are too few
// even for that. Cuts to 20 and 40 bytes are found by length alone, while a file lacking just its
// last byte is long enough to be checked and fails authentication.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFileTest,
    ::testing::Values(
        Damage{"MagicByteFlipped", [](auto& b) { Flip(b, 0); }, "wrong magic"},
        Damage{"VersionChanged", [](auto& b) { b.at(4) = 9; }, "unsupported format version"},
        Damage{"NonceByteFlipped", [](auto& b) { Flip(b, 12); }, "authentication failed"},
        Damage{"MacByteFlipped", [](auto& b) { Flip(b, 30); }, "authentication failed"},
        Damage{"BodyByteFlipped", [](auto& b) { Flip(b, b.size() / 2 + 20); }, "authentication failed"},
        Damage{"LastByteFlipped", [](auto& b) { Flip(b, b.size() - 1); }, "authentication failed"},
        Damage{"EmptyFile", [](auto& b) { b.clear(); }, "empty"},
        Damage{"CutInsideMagic", [](auto& b) { b.resize(3); }, "truncated"},
        Damage{"CutInsideNonce", [](auto& b) { b.resize(20); }, "truncated"},
        Damage{"CutInsideMac", [](auto& b) { b.resize(40); }, "truncated"},
        Damage{"LastByteCut", [](auto& b) { b.pop_back(); }, "authentication failed"},
        Damage{"ByteAppended", [](auto& b) { b.push_back(0); }, "authentication failed"},
        Damage{"ReplacedByText", [](auto& b) { b.assign({'S', 't', 'a', 'g', 'e', '=', '9'}); }, "wrong magic"},
        Damage{"ResourceOfTheSameKey",
               [](auto& b) {
                 // Properly sealed with the build key but as another kind of data. It is turned
                 // down by its magic, so the right key alone does not make a file a settings file.
                 const std::string plain = "1,StageNum,999\n";
                 b = engine::DataCipher::BuildKey().Seal(engine::SealedKind::Resource,
                                                         std::vector<uint8_t>(plain.begin(), plain.end()));
               },
               "wrong magic"}),
    [](const auto& param) { return std::string(param.param.name); });

// With neither copy readable the store starts without values, names both files in the log and can
// still save, so the player is not locked out.
TEST_F(FileStoreTest, BothFilesDamagedStartsEmptyAndRecovers) {
  SaveTwoStates();
  for (const fs::path& p : {file(), backup()}) {
    auto b = ReadBytes(p);
    Flip(b, b.size() - 5);
    WriteBytes(p, b);
  }
  {
    FileSettingsStore s(folder.path());
    EXPECT_EQ(s.loadedFrom(), FileSettingsStore::Source::Defaults);
    EXPECT_FALSE(s.HasKey("Counter"));
    EXPECT_TRUE(ErrorNames(file().string(), "authentication failed"));
    EXPECT_TRUE(ErrorNames(backup().string(), "authentication failed"));
    s.SetInt("Counter", 10);
    ASSERT_TRUE(s.Save());
  }
  EXPECT_EQ(FileSettingsStore(folder.path()).GetInt("Counter"), 10);
}

// After a single save there is no backup to fall back on. The log then says so for the backup's
// path, besides reporting the file itself.
TEST_F(FileStoreTest, DamagedFirstSaveWithoutBackupGivesDefaults) {
  {
    FileSettingsStore s(folder.path());
    s.SetInt("Counter", 1);
    ASSERT_TRUE(s.Save());
  }
  ASSERT_FALSE(fs::exists(backup()));
  auto b = ReadBytes(file());
  b.resize(b.size() - 8);
  WriteBytes(file(), b);
  FileSettingsStore s(folder.path());
  EXPECT_EQ(s.loadedFrom(), FileSettingsStore::Source::Defaults);
  // The default of -1 tells a missing value from a stored 0.
  EXPECT_EQ(s.GetInt("Counter", -1), -1);
  EXPECT_TRUE(ErrorNames(file().string(), "authentication failed"));
  EXPECT_TRUE(ErrorNames(backup().string(), "no backup"));
}

// A wrong key looks just like damage to the store. Nothing is saved here, so the file must stay
// byte for byte the same and open again with its own key.
TEST_F(FileStoreTest, AnotherKeyCannotReadTheFileAndDoesNotDestroyIt) {
  // Sixty-four hex digits make 32 bytes. FromHex returns an optional, so it is checked before use.
  const auto other = engine::DataCipher::FromHex(std::string(64, 'a'));
  ASSERT_TRUE(other.has_value());
  SaveTwoStates();
  const auto original = ReadBytes(file());
  {
    FileSettingsStore s(folder.path(), *other);
    EXPECT_EQ(s.loadedFrom(), FileSettingsStore::Source::Defaults);
    EXPECT_FALSE(s.HasKey("Counter"));
    EXPECT_TRUE(ErrorNames(file().string(), "authentication failed"));
  }
  EXPECT_EQ(ReadBytes(file()), original);
  EXPECT_EQ(FileSettingsStore(folder.path()).GetInt("Counter"), 2);
}

// The path leads to a plain file, so no folder can be opened or created there. Save returns false
// with one error, and the value set before it can still be read.
TEST_F(FileStoreTest, FailedSaveReportsAndKeepsValuesInMemory) {
  const fs::path notAFolder = folder.path() / "plain-file";
  WriteBytes(notAFolder, {'x'});
  FileSettingsStore s(notAFolder);
  EXPECT_TRUE(ErrorNames(notAFolder.string(), "Not a directory")) << "a folder that is a file is reported at once";
  // Opening has already logged an error; without this the count of 1 would not speak for Save
  // alone.
  log.Clear();
  s.SetInt("ItemHint", 2);
  EXPECT_FALSE(s.Save());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_EQ(log.Count("Save failed"), 1);
  EXPECT_EQ(s.GetInt("ItemHint"), 2);
}

// An empty or relative XDG_DATA_HOME counts as unset, and the folder under HOME is used. The
// environment belongs to the whole process, so both variables are put back at the end.
TEST(DataFolderTest, FollowsXdgDataHomeElseHome) {
  // Copies the text, since the pointer from getenv may go stale at the next setenv. Unset stays
  // distinct from empty, which matters when restoring.
  auto saved = [](const char* name) -> std::optional<std::string> {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  const auto xdg = saved("XDG_DATA_HOME");
  const auto home = saved("HOME");
  setenv("HOME", "/home/player", 1);
  setenv("XDG_DATA_HOME", "/data/xdg", 1);
  EXPECT_EQ(engine::DefaultDataFolder(), fs::path("/data/xdg/firelane"));
  setenv("XDG_DATA_HOME", "", 1);
  EXPECT_EQ(engine::DefaultDataFolder(), fs::path("/home/player/.local/share/firelane"));
  setenv("XDG_DATA_HOME", "relative/dir", 1);
  EXPECT_EQ(engine::DefaultDataFolder(), fs::path("/home/player/.local/share/firelane"));
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(engine::DefaultDataFolder(), fs::path("/home/player/.local/share/firelane"));
  // No else is needed here: if the variable was unset at the start, the unsetenv above has already
  // left it so.
  if (xdg) setenv("XDG_DATA_HOME", xdg->c_str(), 1);
  if (home) setenv("HOME", home->c_str(), 1);
  else unsetenv("HOME");
}

}  // namespace
