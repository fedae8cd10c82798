#pragma once
// The lobby: the title page with the player's total stars, the page of channels (level packs)
// and the page of one channel's stages. It plays the logo at start-up and then the music,
// scrolls each list so the player's next stage is in view, changes pages behind a fade,
// starts a stage or the puzzle of the day, and takes the back key (a page back, or the exit popup on the title page).
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Template.h"

namespace engine {
class Node;
class UIGrid;
class UILabel;
class UISprite;
}  // namespace engine

namespace firelane {

class ChannelItem;
class DailyCalendar;
class GameStage;
class StageItem;
class TweenController;
class UIScrollPanel;

class LobbyStage : public engine::Component {
 public:
  enum class Page { None = -1, Login = 0, Channel = 1, Stage = 2, Max = 3 };

  // The lobby screen of the stage manager.
  static LobbyStage* Inst();

  std::array<std::string, 3> BgSpriteName{"lobby_bg", "channel_bg", "channel_bg"};
  // Rows a list may show below its top before it scrolls to the player's next stage.
  float ScrollRectDummyChannel = 4.5f;
  float ScrollRectDummyStage = 3.8f;

  // Scene data.
  engine::UISprite* m_goBgSprite = nullptr;
  engine::Node* m_goLogin = nullptr;
  engine::UILabel* m_goLoginStarCount = nullptr;
  DailyCalendar* m_goDailyCalendar = nullptr;
  engine::Node* m_goChannel = nullptr;
  engine::Node* m_parentChannel = nullptr;
  engine::Template m_templateChannel;
  engine::UIGrid* m_goChannelGrid = nullptr;
  UIScrollPanel* m_goChannelScroll = nullptr;
  engine::Node* m_goChannelBottomWidget = nullptr;
  engine::Node* m_goStage = nullptr;
  engine::Node* m_parentStage = nullptr;
  engine::Template m_templateStage;
  engine::UIGrid* m_goStageGrid = nullptr;
  UIScrollPanel* m_goStageScroll = nullptr;
  engine::Node* m_goStageBottomWidget = nullptr;
  engine::Node* m_goLogo = nullptr;
  TweenController* m_goLogoTween = nullptr;
  int m_lastStageNum = 0;

  Page page() const { return m_page; }
  int channelIdx() const { return m_channelIdx; }
  int stageIdx() const { return m_stageIdx; }
  int lastStageNum() const { return m_lastStageNum; }
  float startLogoTime() const { return m_startLogoTime; }
  const std::vector<ChannelItem*>& channelItems() const { return m_channelItems; }
  const std::vector<StageItem*>& stageItems() const { return m_stageItems; }

  void Init();
  void ShowLogo();
  void SetPage(Page page, bool isInit);
  void SetLastStageNum(int stageNum);
  void SelectChannel(int idx);
  void PlayStage(int idx);
  void OnClickedGotoChannel();
  // The puzzle of the device's local date, on the game screen behind the fade.
  void OnClickedDaily();
  void OnClickedOption();
  void OnClickedBack();

  void Update() override;
  void LateUpdate() override;

 private:
  void InitPage();
  void ShowPage(engine::Node* shown);
  void InitLoginPage();
  void InitChannelPage();
  void InitStagePage();
  // Behind the fade: `init` readies the game screen, which is then shown; false stays here.
  void EnterGame(std::function<bool(GameStage&)> init);

  Page m_page = Page::None;
  std::vector<ChannelItem*> m_channelItems;
  int m_channelIdx = 0;
  std::vector<StageItem*> m_stageItems;
  int m_stageIdx = 0;
  float m_startLogoTime = 0;
};

}  // namespace firelane
