// The puzzle of the day and shared stages in the real game scene: the title's button, streak
// and calendar, the day's stage on the game screen, its result kept by date, Share, and a
// stage opened from a code.
#include "GameSceneFixture.h"

#include <chrono>

#include "common/HelpDate.h"
#include "levels/StageCode.h"
#include "platform/services/share/FakeShare.h"
#include "popups/GameResultPopup.h"
#include "screens/DailyCalendar.h"
#include "ScreenEdges.h"
#include "localization/ExLocalization.h"
#include "platform/render/SdlRenderer.h"
#include "platform/window/OffscreenSurface.h"

namespace gametest {
namespace {

using namespace std::chrono;

class DailySceneTest : public GameSceneTest {
 protected:
  DailySceneTest() {
    engine::Share::SetCurrent(&share);
    SetToday(2027, 3, 10);
  }
  ~DailySceneTest() override {
    Help::ResetClock();
    engine::Share::SetCurrent(nullptr);
  }
  // The device's local date: 23:30 of that day nine hours east of UTC, so the UTC date is
  // another day and only the local one may decide.
  static void SetToday(int y, unsigned m, unsigned d) {
    const auto utc = sys_days(year(y) / month(m) / day(d)) + hours(14) + minutes(30);
    Help::SetClock({[utc] { return time_point_cast<system_clock::duration>(utc); },
                    [](Help::SystemTime) { return 9 * 3600; }});
  }
  DailyCalendar* calendar() const { return lobby()->m_goDailyCalendar; }
  const DailyCalendar::Cell& CellOfDay(int day) const {
    return calendar()->m_cells.at(static_cast<size_t>(calendar()->CellOf(day)));
  }
  int ShownStars(int day) const {
    const auto& c = CellOfDay(day);
    if (!c.stars->activeInHierarchy()) return -1;
    int n = 0;
    for (auto* s : c.star) n += s->color.a > 0.99f ? 1 : 0;
    return n;
  }
  engine::FakeShare share;
};

TEST_F(DailySceneTest, TheTitleOffersTheLocalDaysPuzzleAndKeepsItsResultByDate) {
  // A player with the day before and the one before that cleared: a streak of two so far.
  store->SetInt("DailyCount", 2);
  store->SetInt("DailyDate_000", 20270308);
  store->SetInt("DailyStar_000", 3);
  store->SetInt("DailyDate_001", 20270309);
  store->SetInt("DailyStar_001", 7);
  store->Save();
  OpenStore();
  Start();
  Seconds(2.5f);
  EXPECT_EQ(calendar()->m_goMonth->text, "March 2027");
  EXPECT_EQ(calendar()->streak(), 2);
  EXPECT_EQ(calendar()->m_goStreak->text, "Streak 2");
  EXPECT_EQ(ShownStars(8), 2);
  EXPECT_EQ(ShownStars(9), 3);
  EXPECT_EQ(ShownStars(10), -1) << "today is not played yet";
  EXPECT_TRUE(CellOfDay(10).today->activeSelf());
  EXPECT_FALSE(CellOfDay(9).today->activeSelf());
  // March 2027 begins on a Monday: the first cell.
  EXPECT_EQ(calendar()->CellOf(1), 0);

  Tap(Shown("Daily"));
  WaitForFade();
  ASSERT_TRUE(game()->isSpecial());
  EXPECT_EQ(game()->special().date, (CalendarDate{2027, 3, 10}));
  EXPECT_EQ(game()->m_goLevelNum->text, "Puzzle of the Day 2027-03-10");
  EXPECT_EQ(game()->stageNum(), 0);
  const int hints = user()->itemHint();
  WaitForPlay();
  SolveLayoutByDrags(*game()->special().layout);
  WaitForResult();
  EXPECT_EQ(user()->GetDailyStar(20270310), 7);
  EXPECT_EQ(user()->stageNum(), 0) << "the packs' progress is untouched";
  EXPECT_EQ(user()->itemHint(), hints);
  Popup* result = popups()->currentPopupList().back();
  EXPECT_EQ(ShownIn(result->node(), "Next"), nullptr);
  EXPECT_NE(ShownIn(result->node(), "Share"), nullptr);
  EXPECT_NE(ShownIn(result->node(), "StageNum"), nullptr);
  EXPECT_EQ(ShownIn(result->node(), "StageNum")->GetComponent<engine::UILabel>()->text, "Puzzle of 2027-03-10");

  // Share hands over the day's code, and the popup stays.
  TapInPopup("Share");
  Seconds(0.5f);
  ASSERT_EQ(share.texts.size(), 1u);
  EXPECT_EQ(share.fragments[0], "s=" + share.texts[0]);
  BoardState answer, quiz;
  std::string error;
  EXPECT_TRUE(StageCode::Decode(share.texts[0], SpecialStage::Catalogue(), answer, quiz, error)) << error;
  EXPECT_TRUE(popups()->IsActivePopup(PopupType::GameResult));
  EXPECT_TRUE(popups()->IsActivePopup(PopupType::NoticeSimple));
  TapInPopup("Ok");
  Seconds(0.5f);

  // Back on the title: today has its stars and the streak went on.
  TapInPopup("Exit");
  WaitForFade();
  EXPECT_EQ(lobby()->page(), LobbyStage::Page::Login);
  EXPECT_EQ(ShownStars(10), 3);
  EXPECT_EQ(calendar()->streak(), 3);

  // The clock moved back a week: that day is offered; what was saved stays as it was.
  SetToday(2027, 3, 3);
  Restart();
  Seconds(2.5f);
  EXPECT_EQ(calendar()->streak(), 0);
  EXPECT_EQ(user()->GetDailyStar(20270310), 7);
  EXPECT_EQ(user()->GetDailyStar(20270309), 7);
  TapShown("Daily");
  WaitForFade();
  EXPECT_EQ(game()->special().date, (CalendarDate{2027, 3, 3}));
}

TEST_F(DailySceneTest, AStageFromACodePlaysAndSharesButSavesNothing) {
  Start();
  Seconds(2.5f);
  std::string error;
  auto shipped = *CSVManager::Inst().GetStageTileInfo(203);
  BoardState answer, quiz;
  ASSERT_TRUE(ReadStageBoards(shipped, SpecialStage::Catalogue().lookup(), answer, quiz, error));
  const std::string code = *StageCode::Encode(answer, quiz);
  auto stage = SpecialStage::FromCode(code, error);
  ASSERT_TRUE(stage) << error;
  game()->InitSpecialStage(std::move(*stage));
  manager()->ChangeStage(StageManager::Stage::Game);
  Step();
  EXPECT_EQ(game()->m_goLevelNum->text, "Shared stage");
  WaitForPlay();
  SolveLayoutByDrags(shipped);
  WaitForResult();
  EXPECT_TRUE(user()->stageStar().empty());
  EXPECT_TRUE(user()->dailyStar().empty());
  share.works = false;
  TapInPopup("Share");
  Seconds(0.5f);
  EXPECT_EQ(share.texts, std::vector<std::string>{code});
  ASSERT_TRUE(popups()->IsActivePopup(PopupType::NoticeSimple));
  engine::Node* message = ShownIn(popups()->currentPopupList().back()->node(), "Message");
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->GetComponent<engine::UILabel>()->text, "Could not share. Stage code: " + code);

  std::string damaged = code;
  damaged[3] = damaged[3] == 'A' ? 'B' : 'A';
  EXPECT_FALSE(SpecialStage::FromCode(damaged, error));
  EXPECT_NE(error.find("damaged"), std::string::npos) << error;
}

// The title with its calendar and a day's result, drawn in each language: art to every edge,
// and the day's texts in the language shown. FIRELANE_SHOT_DIR, when set, keeps the pictures.
TEST_F(DailySceneTest, TheTitleAndADaysResultDrawInEveryLanguage) {
  auto surface = engine::OffscreenSurface::Create(1080, 1920);
  ASSERT_TRUE(surface);
  surface->SetRasteriseEveryFrame(false);
  surface->Attach(engine);
  for (int d = 1; d <= 9; ++d)
    if (d != 4) {
      store->SetInt("DailyDate_" + Pad(d - 1), 20270300 + d);
      store->SetInt("DailyStar_" + Pad(d - 1), d % 3 == 0 ? 3 : 7);
    }
  store->SetInt("DailyDate_003", 20270228);
  store->SetInt("DailyCount", 9);
  store->Save();
  OpenStore();
  Start();
  Seconds(2.5f);
  const char* dir = std::getenv("FIRELANE_SHOT_DIR");
  auto shoot = [&](const std::string& name) {
    surface->DrawFrame();
    screenedges::Pixels p;
    ASSERT_TRUE(surface->renderer().ReadPixels(p.rgba, p.width, p.height));
    EXPECT_TRUE(screenedges::FlatEdgePieces(p).empty()) << name;
    if (dir) {
      EXPECT_TRUE(surface->SavePng(std::string(dir) + "/" + name + ".png")) << name;
    }
  };
  struct Lang {
    ExLocalization::Language language;
    const char *code, *month, *result;
  } langs[] = {{ExLocalization::Language::English, "en", "March 2027", "Puzzle of 2027-03-10"},
               {ExLocalization::Language::Japanese, "ja", "2027年3月", "2027-03-10 のパズル"},
               {ExLocalization::Language::Korean, "ko", "2027년 3월", "2027-03-10 퍼즐"}};
  for (const Lang& l : langs) {
    ExLocalization::Instance()->SetLanguage(l.language);
    Step(2);
    EXPECT_EQ(calendar()->m_goMonth->text, l.month);
    EXPECT_EQ(calendar()->streak(), &l == langs ? 5 : 6) << "today counts once it is cleared";
    shoot(std::string("title_") + l.code);
    TapShown("Daily");
    WaitForFade();
    WaitForPlay();
    SolveLayoutByDrags(*game()->special().layout);
    WaitForResult();
    engine::Node* label = ShownIn(popups()->currentPopupList().back()->node(), "StageNum");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<engine::UILabel>()->text, l.result);
    shoot(std::string("daily_result_") + l.code);
    TapInPopup("Exit");
    WaitForFade();
  }
  surface->Detach();
}

}  // namespace
}  // namespace gametest
