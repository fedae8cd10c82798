#include "app/GameOption.h"

#include <chrono>
#include <cstdio>
#include <memory>

#include "common/Format.h"
#include "data/CSVManager.h"
#include "rules/GameValue.h"
#include "platform/core/Application.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "levels/CalendarDate.h"
#include "platform/storage/MemorySettingsStore.h"
#include "popups/PopupManager.h"
#include "scenes/GameScene.h"
#include "screens/GameStage.h"
#include "screens/LobbyStage.h"
#include "screens/StageManager.h"

namespace firelane {
namespace {

constexpr int RefusedCodeKey = 149;

// After the start-up sequence: skips the logo and goes where the command line asked.
class DevStart : public engine::Component {
 public:
  GameCli cli;
  void OpenSpecial(StageManager& manager);
  void LateUpdate() override {
    SetEnabled(false);
    StageManager* manager = StageManager::Inst();
    if (!manager || !manager->lobbyStage()) return;
    LobbyStage* lobby = manager->lobbyStage();
    if (lobby->m_goLogo) lobby->m_goLogo->SetActive(false);
    if (!cli.daily.empty() || !cli.code.empty()) {
      OpenSpecial(*manager);
      return;
    }
    if (cli.play > 0) {
      lobby->SetLastStageNum(cli.play);
      manager->gameStage()->InitStage(cli.play);
      manager->ChangeStage(StageManager::Stage::Game);
      return;
    }
    if (cli.page == "channel") {
      lobby->SetPage(LobbyStage::Page::Channel, true);
    } else if (cli.page == "stage") {
      lobby->SetPage(LobbyStage::Page::Channel, true);  // makes the channel buttons the stage page reads
      lobby->SelectChannel(cli.pack - 1);  // behind the usual fade
    }
  }
};

void DevStart::OpenSpecial(StageManager& manager) {
  std::string error;
  std::optional<SpecialStage> stage;
  if (auto day = CalendarDate::Parse(cli.daily); day && cli.code.empty()) {
    // The time a player waits for the day's stage, read by tools/web/daily_timing.mjs.
    const auto t0 = std::chrono::steady_clock::now();
    stage = SpecialStage::Daily(*day, error);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (stage)
      std::printf("firelane: puzzle of %s made in %.1f ms, code %s\n", day->ToString().c_str(), ms, stage->code.c_str());
  }
  else if (!cli.code.empty())
    stage = SpecialStage::FromCode(cli.code, error);
  if (!stage) {
    // The page opens links the player did not type: say so on the title instead of quitting.
    std::fprintf(stderr, "firelane: %s\n", error.c_str());
    if (PopupManager* popups = PopupManager::Inst()) popups->AddNoticeSimple(Notice::Type::Ok, RefusedCodeKey, nullptr, false);
    return;
  }
  manager.gameStage()->InitSpecialStage(std::move(*stage));
  manager.ChangeStage(StageManager::Stage::Game);
}

// Stars of a made-up player: mostly perfect, with every other kind of clear in between.
int32_t MadeUpStars(int stageNum) {
  // The result depends on the stage number alone, so a stage has the same stars in every run: 105
  // % 12 is 9, which gives 7, and 106 gives 4.
  static const int32_t pattern[] = {7, 3, 7, 5, 7, 6, 1, 7, 0, 7, 4, 7};
  return pattern[static_cast<size_t>(stageNum % 12)];
}

// Walks the stages that the tables really hold, since numbers can have gaps, and writes one stage
// and star pair per index. If the tables hold 100, 101 and 102 and highest is 102, indexes 000 to
// 002 are filled and the count is 3. A next stage of 0 ends the walk.
void FillProgress(engine::SettingsStore& store, int highest, int items) {
  const CSVManager& tables = CSVManager::Inst();
  int count = 0;
  for (int s = tables.GetNextStageNum(0); s != 0 && s <= highest; s = tables.GetNextStageNum(s)) {
    store.SetInt(Format("StageNum_{0:000}", count), s);
    store.SetInt(Format("StageStar_{0:000}", count), MadeUpStars(s));
    ++count;
  }
  store.SetInt("StageStar", count);
  // When highest lies below the first stage in the tables nothing was written, and 0 is stored
  // instead of a stage that has no entry.
  store.SetInt("StageNum", count ? highest : 0);
  // A negative count leaves both item keys unset, while 0 stores an explicit zero.
  if (items >= 0) {
    store.SetInt("ItemHint", items);
    store.SetInt("ItemSwap", items);
  }
}

}  // namespace

void AddGameOptions(CommandLine& app, GameCli& cli) {
  app.AddOption("--play", cli.play, "Development: start on the game screen of this stage (105: pack 1, stage 6)")
      ->Checked(CommandLine::Range(100, 9999));
  app.AddOption("--page", cli.page, "Development: start on this lobby page, without the logo")
      ->Checked(CommandLine::OneOf({"login", "channel", "stage"}));
  app.AddOption("--pack", cli.pack, "Development: the pack shown by --page stage")->Checked(CommandLine::Range(1, 99));
  app.AddOption("--progress", cli.progress,
                 "Development: a player whose highest cleared stage is this (0: new), kept in memory only")
      ->Checked(CommandLine::Range(0, 9999));
  app.AddOption("--daily", cli.daily, "Start on the puzzle of this day (YYYY-MM-DD)")
      ->Checked([](const std::string& text) {
        return CalendarDate::Parse(text) ? std::string() : "a day from 2000-01-01 to 2199-12-31, written YYYY-MM-DD";
      });
  app.AddOption("--code", cli.code, "Start on the stage of this code (as `levels code` prints it)");
  app.AddOption("--item-count", cli.items, "Development: with --progress, this many hints and swaps")->Checked(CommandLine::Range(0, 99));
}

bool CheckStageInTables(int stageNum) {
  CSVManager::Inst().Load();
  if (CSVManager::Inst().GetStageTileInfo(stageNum)) return true;
  std::fprintf(stderr, "firelane: no stage %d in the tables\n", stageNum);
  return false;
}

SceneBuilder GameBuilder(const GameCli& cli, bool* stageMissing) {
  return [cli, stageMissing](engine::Engine& e) {
    if (cli.play > 0 && !CheckStageInTables(cli.play)) {
      if (stageMissing) *stageMissing = true;
      engine::Application::Quit();
      return;
    }
    if (cli.progress >= 0) {
      // A made-up player must never overwrite the real one's progress. It is made once: a
      // game started again in the same run (the exit popup's Yes under the monkey) goes on with
      // what was played, as a real player's saved progress would.
      static engine::MemorySettingsStore store;
      static const bool filled = [&] {
        CSVManager::Inst().Load();
        FillProgress(store, cli.progress, cli.items);
        return true;
      }();
      (void)filled;
      engine::SettingsStore::SetCurrent(&store);
    }
    BuildGameScene(e.scene());
    if (cli.shortcut()) e.scene().CreateNode("DevStart")->AddComponent<DevStart>()->cli = cli;
  };
}

std::vector<std::string> FirstScreenSheets(const GameCli& cli) {
  if (cli.shortcut() && cli.page != "login") return {};
  return {"Lobby", "UI"};  // the title page
}

}  // namespace firelane
