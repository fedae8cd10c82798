#pragma once
// The whole game scene on a headless engine, as a player meets it: the player's data in a
// settings file of its own folder, the services' test doubles, and touches and keys that go
// through the UI camera. Helpers find what the player sees and tap it.
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "TempDir.h"
#include "TestSupport.h"
#include "ads/AdwareManager.h"
#include "data/CSVManager.h"
#include "rules/BoardState.h"
#include "levels/StageSolver.h"
#include "rules/GameValue.h"
#include "game/GameWaterPipe.h"
#include "rules/MapInfo.h"
#include "platform/core/Input.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/render/Screen.h"
#include "platform/services/FakeSafeArea.h"
#include "platform/services/ads/FakeAdsSdk.h"
#include "platform/services/notifications/FakeLocalNotifications.h"
#include "platform/services/vibration/FakeVibration.h"
#include "platform/storage/FileSettingsStore.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIRoot.h"
#include "popups/PopupManager.h"
#include "progress/UserData.h"
#include "scenes/GameScene.h"
#include "screens/FadeInOutManager.h"
#include "screens/GameStage.h"
#include "screens/LobbyStage.h"
#include "screens/StageItem.h"
#include "screens/ChannelItem.h"
#include "screens/StageManager.h"

namespace gametest {

using namespace firelane;
using P = engine::TouchEvent::Phase;

class GameSceneTest : public testsupport::EngineTest {
 protected:
  GameSceneTest() {
    engine::Screen::SetSize(1080, 1920);
    engine::UIRoot::ResetMultiRatio();
    engine::UICamera::ClearQueue();
    engine::LocalNotifications::SetCurrent(&notifications);
    engine::Vibration::SetCurrent(&vibration);
    engine::SafeArea::SetCurrent(&safeArea);
    OpenStore();
  }
  ~GameSceneTest() override {
    engine.ResetScene();
    engine::SettingsStore::SetCurrent(nullptr);
    engine::LocalNotifications::SetCurrent(nullptr);
    engine::Vibration::SetCurrent(nullptr);
    engine::SafeArea::SetCurrent(nullptr);
    store.reset();
  }

  // The player's settings file, opened afresh as a new start of the game would.
  void OpenStore() {
    engine::SettingsStore::SetCurrent(nullptr);
    store.reset();
    store = std::make_unique<engine::FileSettingsStore>(dir);
    engine::SettingsStore::SetCurrent(store.get());
  }
  // A player whose highest cleared stage is `highest`, every stage before it cleared with the
  // stars of `stars` (as the game saves them), written before the game starts.
  void SaveProgress(int highest, int32_t stars = 7) {
    CSVManager& tables = CSVManager::Inst();
    tables.Load();
    int count = 0;
    for (int s = tables.GetNextStageNum(0); s != 0 && s <= highest; s = tables.GetNextStageNum(s)) {
      store->SetInt("StageNum_" + Pad(count), s);
      store->SetInt("StageStar_" + Pad(count), stars);
      ++count;
    }
    store->SetInt("StageStar", count);
    store->SetInt("StageNum", highest);
    store->Save();
  }
  static std::string Pad(int i) {
    std::string t = std::to_string(i);
    return std::string(t.size() < 3 ? 3 - t.size() : 0, '0') + t;
  }
  // Straight into the game screen of a stage, as the lobby's stage button does behind its fade.
  void EnterStage(int stageNum) {
    Seconds(2.5f);  // the logo
    lobby()->SetLastStageNum(stageNum);
    game()->InitStage(stageNum);
    manager()->ChangeStage(StageManager::Stage::Game);
    Step();
  }
  // The game scene, started: the logo plays, the lobby shows the title page. Its ads come from
  // the fake SDK unless another is given.
  void Start(engine::ads::AdsSdk* adsSdk = nullptr) {
    BuildGameScene(scene());
    ads = AdwareManager::AddTo(scene());
    ads->m_sdk = adsSdk ? adsSdk : &sdk;
    engine::ads::AdsConfig ids;
    ids.appId = "app", ids.bannerUnitId = "banner", ids.interstitialUnitId = "inter", ids.rewardedVideoUnitId = "video";
    ads->m_settings = ids;
    Step(2);
  }
  // The game closed and started again from the same data folder.
  void Restart() {
    engine.ResetScene();
    OpenStore();
    Start();
  }

  void Seconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }
  StageManager* manager() const { return StageManager::Inst(); }
  LobbyStage* lobby() const { return manager()->lobbyStage(); }
  GameStage* game() const { return manager()->gameStage(); }
  UserData* user() const { return UserData::Inst(); }
  PopupManager* popups() const { return PopupManager::Inst(); }
  engine::UICamera* camera() const { return engine::UICamera::main(); }

  engine::Vec2 ScreenOf(const engine::Node* n) const { return camera()->WorldToScreenPoint(n->position()); }
  void Touch(P phase, engine::Vec2 at) { engine::UICamera::QueueEvent({phase, 0, at, 0, false}); }
  void TapAt(engine::Vec2 at) {
    Touch(P::Down, at);
    Step();
    Touch(P::Up, at);
    Step();
  }
  void Tap(const engine::Node* n) {
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(n->activeInHierarchy()) << n->name() << " is not shown";
    TapAt(ScreenOf(n));
  }
  // The first shown node of this name.
  engine::Node* Shown(const std::string& name) { return scene().Find(name); }
  void TapShown(const std::string& name) { Tap(Shown(name)); }
  // The first shown node of this name below `under`.
  static engine::Node* ShownIn(engine::Node* under, const std::string& name) {
    if (!under || !under->activeInHierarchy()) return nullptr;
    for (size_t i = 0; i < under->childCount(); ++i) {
      engine::Node* c = under->GetChild(i);
      if (c->activeInHierarchy() && c->name() == name) return c;
      if (engine::Node* found = ShownIn(c, name)) return found;
    }
    return nullptr;
  }
  // A button of the top popup.
  void TapInPopup(const std::string& name) {
    ASSERT_FALSE(popups()->isPopupEmpty());
    Tap(ShownIn(popups()->currentPopupList().back()->node(), name));
  }
  void Back() {
    engine::Input::QueueKeyDown(engine::Key::Escape);
    Step();
    engine::Input::QueueKeyUp(engine::Key::Escape);
    Step();
  }
  // A finger drag in steps of 20 pixels, then lifted (after holding it still for a while).
  void Drag(engine::Vec2 from, engine::Vec2 to, float holdSeconds = 0) {
    Touch(P::Down, from);
    Step();
    const engine::Vec2 d = to - from;
    const int steps = std::max(1, static_cast<int>(d.magnitude() / 20));
    for (int i = 1; i <= steps; ++i) {
      Touch(P::Move, from + d * (static_cast<float>(i) / static_cast<float>(steps)));
      Step();
    }
    Seconds(holdSeconds);
    Touch(P::Up, to);
    Step();
  }
  engine::Vec2 CellOnScreen(GameWaterPipe* board, engine::IntVec2 cell) const {
    return camera()->WorldToScreenPoint(board->frame()->TransformPoint(GameValue::GetPos(cell, board->mapInfo())));
  }
  // The stage's shortest three-star road, slid by the player's drags; the finger that makes
  // the last slide stays down for holdLast seconds.
  void SolveByDrags(int stageNum, float holdLast = 0) {
    SolveLayoutByDrags(*CSVManager::Inst().GetStageTileInfo(stageNum), holdLast);
  }
  void SolveLayoutByDrags(const StageLayout& layout, float holdLast = 0) {
    GameWaterPipe* board = game()->gameWaterPipe();
    ASSERT_NE(board, nullptr);
    CSVManager& tables = CSVManager::Inst();
    BoardState answer, quiz;
    std::string error;
    ASSERT_TRUE(ReadStageBoards(layout, [&](int k) { return tables.GetTileInfo(k); }, answer, quiz, error)) << error;
    const SolveResult r = StageSolver::Solve(quiz);
    ASSERT_GT(r.parThreeStars, 0);
    for (size_t i = 0; i < r.threeStarSlides.size(); ++i) {
      const auto& [from, to] = r.threeStarSlides[i];
      ASSERT_TRUE(board->isPlaying()) << "play closed before the last slide";
      Drag(CellOnScreen(board, from), CellOnScreen(board, to), i + 1 == r.threeStarSlides.size() ? holdLast : 0);
      Seconds(0.3f);
    }
  }
  // Play opens 2 s after the stage is entered.
  void WaitForPlay() {
    for (int i = 0; i < 300 && game()->state() != GameStage::State::Play; ++i) Step();
    ASSERT_EQ(game()->state(), GameStage::State::Play);
  }
  void WaitForResult() {
    for (int i = 0; i < 1200 && !popups()->IsActivePopup(PopupType::GameResult); ++i) Step();
    ASSERT_TRUE(popups()->IsActivePopup(PopupType::GameResult));
    Seconds(1.5f);  // the popup's entrance
  }
  // A screen change: the fade may start a little later (after a popup's closing fade).
  void WaitForFade() {
    for (int i = 0; i < 30 && !FadeInOutManager::Inst()->isPlaying(); ++i) Step();
    for (int i = 0; i < 300 && FadeInOutManager::Inst()->isPlaying(); ++i) Step();
    Step();
  }
  // The stage page's button of this 0-based position.
  StageItem* StageButton(int idx) const { return lobby()->stageItems().at(static_cast<size_t>(idx)); }

  testsupport::TempDir tmp{"game"};
  std::filesystem::path dir = tmp.path();
  std::unique_ptr<engine::FileSettingsStore> store;
  engine::FakeLocalNotifications notifications;
  engine::FakeVibration vibration;
  engine::FakeSafeArea safeArea{1080, 1920};
  engine::ads::FakeAdsSdk sdk;
  AdwareManager* ads = nullptr;
};

}  // namespace gametest
