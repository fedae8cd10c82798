// The player is told, in a notice, when progress could not be saved or had to be restored.
#include "GameSceneFixture.h"

#include <fstream>

#include "localization/ExLocalization.h"
#include "popups/Notice.h"

namespace gametest {
namespace {

class SavedGameNotice : public GameSceneTest {
 protected:
  // The text the top notice shows, or nothing.
  std::string NoticeText() {
    if (!popups()->IsActivePopup(PopupType::NoticeSimple)) return "";
    const auto* notice = static_cast<const Notice*>(popups()->popupList().at(0));
    return notice->m_goMessage->text;
  }
  std::string Text(int key) { return ExLocalization::Instance()->GetString(std::to_string(key)); }
  void Damage(const std::filesystem::path& file) { std::ofstream(file, std::ios::binary | std::ios::trunc) << "not a save"; }
  // Two saves: the second keeps the first, verified, as the backup.
  void TwoSaves() {
    Start();
    Seconds(2.5f);
    user()->SetStarValue(100, 7);
    user()->Save();
    user()->SetStarValue(101, 3);
    user()->Save();
    ASSERT_TRUE(std::filesystem::exists(dir / engine::FileSettingsStore::BackupName));
  }
};

TEST_F(SavedGameNotice, ADamagedSaveRestoredFromItsBackupIsTold) {
  TwoSaves();
  Damage(dir / engine::FileSettingsStore::FileName);
  Restart();
  Step(3);
  EXPECT_EQ(NoticeText(), Text(UserData::NoticeRestoredFromBackup));
  EXPECT_EQ(user()->stageNum(), 100) << "the state of the save before the last";
  Back();
  Seconds(0.3f);
  EXPECT_FALSE(popups()->IsActivePopup(PopupType::NoticeSimple));
  Restart();  // a good start says nothing
  Step(3);
  EXPECT_EQ(NoticeText(), "");
}

TEST_F(SavedGameNotice, ASaveThatCouldNotBeRecoveredIsTold) {
  TwoSaves();
  Damage(dir / engine::FileSettingsStore::FileName);
  Damage(dir / engine::FileSettingsStore::BackupName);
  Restart();
  Step(3);
  EXPECT_EQ(NoticeText(), Text(UserData::NoticeProgressLost));
  EXPECT_EQ(user()->stageNum(), 0);
}

TEST_F(SavedGameNotice, AFailedSaveIsToldOnceUntilSavingWorksAgain) {
  Start();
  Seconds(2.5f);
  // The data folder becomes a file: nothing can be written there any more.
  std::filesystem::remove_all(dir);
  std::ofstream(dir) << "in the way";
  user()->Save();
  Step(2);
  EXPECT_EQ(NoticeText(), Text(UserData::NoticeNotAFolder));
  Back();
  Seconds(0.3f);
  user()->Save();
  Step(2);
  EXPECT_EQ(NoticeText(), "") << "the same trouble is not told again";
  std::filesystem::remove(dir);
  user()->Save();
  Step(2);
  EXPECT_EQ(NoticeText(), "");
  EXPECT_TRUE(std::filesystem::exists(dir / engine::FileSettingsStore::FileName)) << "saving works again";
  std::filesystem::remove_all(dir);
  std::ofstream(dir) << "in the way";
  user()->Save();
  Step(2);
  EXPECT_EQ(NoticeText(), Text(UserData::NoticeNotAFolder)) << "a new failure is told again";
}

}  // namespace
}  // namespace gametest
