/*
 * Runs the lobby's title, channel and stage pages. SetPage stores the page and InitPage fills it,
 * at once or when the fade-out calls back. Channel and stage buttons are created when first
 * needed, then reused and refreshed by Init on later visits. m_lastStageNum decides where the
 * lists scroll, while m_channelIdx picks the pack whose stages are shown. PlayStage and
 * OnClickedDaily both leave through EnterGame, which readies the game screen behind the fade
 * before switching to it.
 */
#include "screens/LobbyStage.h"

#include <algorithm>
#include <memory>

#include "ads/AdwareManager.h"
#include "audio/SoundManager.h"
#include "common/Debug.h"
#include "common/Format.h"
#include "data/CSVManager.h"
#include "effects/TweenController.h"
#include "rules/GameValue.h"
#include "localization/LabelLocalize.h"
#include "platform/core/Application.h"
#include "platform/core/Input.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UISprite.h"
#include "popups/PopupManager.h"
#include "progress/UserData.h"
#include "screens/ChannelItem.h"
#include "screens/DailyCalendar.h"
#include "screens/FadeInOutManager.h"
#include "screens/GameStage.h"
#include "screens/StageItem.h"
#include "screens/StageManager.h"
#include "widgets/UIScrollPanel.h"

namespace firelane {

namespace {
// Callers divide by this result, so a missing grid or an unset line length counts as one item per
// line instead of zero.
int PerLine(const engine::UIGrid* grid) { return grid && grid->maxPerLine > 0 ? grid->maxPerLine : 1; }
float RowHeight(const engine::UIGrid* grid) { return grid ? grid->cellHeight : 0.f; }
}  // namespace

LobbyStage* LobbyStage::Inst() {
  StageManager* manager = StageManager::Inst();
  return manager ? manager->lobbyStage() : nullptr;
}

void LobbyStage::Init() {
  // This also ends any wait for the logo, so ShowLogo has to come after Init. In the other order
  // LateUpdate would neither hide the logo nor start the music.
  m_startLogoTime = 0;
  // Zero means no stage has been set yet. A number given earlier through SetLastStageNum is kept
  // over the saved one.
  if (m_lastStageNum == 0)
    if (const UserData* user = UserData::Inst()) m_lastStageNum = user->stageNum();
  // The first call opens the title page; later calls rebuild the page that was last shown, without
  // a fade.
  SetPage(m_page == Page::None ? Page::Login : m_page, true);
}

void LobbyStage::SetPage(Page page, bool isInit) {
  // None and Max are turned away here because ShowPage uses m_page as an index into BgSpriteName.
  if (page != Page::Login && page != Page::Channel && page != Page::Stage) {
    Debug::LogError(Format("[LobbyStage] Error Invalid Page:{0}", static_cast<int>(page)));
    return;
  }
  // The page is stored before the fade, so page() already names the new page while the old one is
  // still on screen. InitPage reads the member when the fade-out ends.
  m_page = page;
  if (isInit) {
    InitPage();
    return;
  }
  if (FadeInOutManager* fader = FadeInOutManager::Inst()) {
    fader->PlayFadeOut([this, fader] {
      InitPage();
      fader->PlayFadeIn(nullptr);
    });
  } else {
    InitPage();
  }
}

void LobbyStage::InitPage() {
  switch (m_page) {
    case Page::Login: InitLoginPage(); break;
    case Page::Channel: InitChannelPage(); break;
    case Page::Stage: InitStagePage(); break;
    default: break;
  }
}

void LobbyStage::ShowPage(engine::Node* shown) {
  if (m_goBgSprite) m_goBgSprite->spriteName = BgSpriteName[static_cast<size_t>(m_page)];
  for (engine::Node* page : {m_goLogin, m_goChannel, m_goStage})
    if (page) page->SetActive(page == shown);
}

void LobbyStage::InitLoginPage() {
  ShowPage(m_goLogin);
  const UserData* user = UserData::Inst();
  if (m_goLoginStarCount) SetParam(*m_goLoginStarCount, user ? user->GetStarCountAll() : 0);
  if (m_goDailyCalendar) m_goDailyCalendar->Refresh(SpecialStage::Today(), user);
}

void LobbyStage::InitChannelPage() {
  ShowPage(m_goChannel);
  const CSVManager& tables = CSVManager::Inst();
  const auto& channels = tables.channelInfo();
  // The buttons are made on the first visit only. Later visits skip this block and just refresh
  // them below.
  if (m_channelItems.empty() && m_parentChannel && m_templateChannel) {
    for (size_t i = 0; i < channels.size(); ++i) {
      engine::Node* n = m_parentChannel->scene()->Instantiate(m_templateChannel, m_parentChannel);
      if (auto* item = n->GetComponent<ChannelItem>()) m_channelItems.push_back(item);
    }
    if (m_goChannelGrid) m_goChannelGrid->Reposition();
  }
  engine::UIScrollView* view = m_goChannelScroll ? m_goChannelScroll->scrollView() : nullptr;
  size_t i = 0;
  // Buttons and channels are paired by their order in the table, and a channel beyond the last
  // button is left out.
  for (const auto& [key, channel] : channels) {
    if (i >= m_channelItems.size()) break;
    m_channelItems[i]->Init(static_cast<int>(i), channel, view, this);
    ++i;
  }
  const float rowHeight = RowHeight(m_goChannelGrid);
  if (m_goChannelBottomWidget)
    m_goChannelBottomWidget->localPosition = {0, -rowHeight * static_cast<float>(channels.size()), 0};

  const int n = GameValue::GetChannelNum(tables.GetNextStageNum(m_lastStageNum));
  const int rows = (n - 1) / PerLine(m_goChannelGrid);
  // The row of the player's next stage, less the rows already in view, gives the scroll. With one
  // channel per line, channel 8 is row 7 and scrolls 7 - 4.5 = 2.5 rows; channel 5 is row 4 and
  // stays at the top.
  const float offset = std::max(static_cast<float>(rows) - ScrollRectDummyChannel, 0.f) * rowHeight;
  if (m_goChannelScroll) m_goChannelScroll->Init({0, offset, 0});
}

void LobbyStage::InitStagePage() {
  ShowPage(m_goStage);
  const CSVManager& tables = CSVManager::Inst();
  // A channel button knows its own number. When the channel page has not been built yet there are
  // no buttons, and the index plus one stands in.
  const int channelNum = m_channelIdx >= 0 && m_channelIdx < static_cast<int>(m_channelItems.size())
                             ? m_channelItems[static_cast<size_t>(m_channelIdx)]->channelNum()
                             : m_channelIdx + 1;
  const auto channel = tables.GetChannelInfo(channelNum);
  if (!channel) {
    Debug::LogError(Format("[LobbyStage] Error Invalid CSVChannelInfo ChannelNum:{0}", channelNum));
    return;
  }
  const int count = channel->stageCount();
  // The set of buttons only grows. After a pack of 30 stages, a pack of 20 keeps all 30 buttons
  // and hides the last ten below. A template without a StageItem ends the loop, which would
  // otherwise never reach its count.
  if (static_cast<int>(m_stageItems.size()) < count && m_parentStage && m_templateStage) {
    while (static_cast<int>(m_stageItems.size()) < count) {
      engine::Node* n = m_parentStage->scene()->Instantiate(m_templateStage, m_parentStage);
      auto* item = n->GetComponent<StageItem>();
      if (!item) break;
      m_stageItems.push_back(item);
    }
  }
  engine::UIScrollView* view = m_goStageScroll ? m_goStageScroll->scrollView() : nullptr;
  for (size_t i = 0; i < m_stageItems.size(); ++i) {
    StageItem* item = m_stageItems[i];
    const bool used = static_cast<int>(i) < count;
    item->node()->SetActive(used);
    if (!used) continue;
    const int stageNum = GameValue::GetStageNum(channel->key(), static_cast<int>(i));
    item->Init(static_cast<int>(i), stageNum, view, this);
    // This has to follow Init, which clears the selection mark.
    if (stageNum == m_lastStageNum) item->SetSelected(true);
  }
  // Laid out after the hidden buttons are hidden, so they take no cell.
  if (m_goStageGrid) m_goStageGrid->Reposition();
  const int perLine = PerLine(m_goStageGrid);
  const float rowHeight = RowHeight(m_goStageGrid);
  // Rows are rounded up so a part-filled last row counts: 10 stages at 4 per line give (10 + 3) /
  // 4 = 3 rows.
  if (m_goStageBottomWidget)
    m_goStageBottomWidget->localPosition = {0, -rowHeight * static_cast<float>((count + perLine - 1) / perLine), 0};

  const int s = tables.GetNextStageNum(m_lastStageNum);
  const int n = GameValue::GetChannelNum(s);
  const int v = m_channelIdx + 1;
  // The target stays zero for a pack after the one holding the next stage, so that list opens at
  // its top.
  int target = 0;
  if (v < n) {
    const auto before = tables.GetChannelInfo(n - 1);
    target = before ? before->stageCount() - 1 : 0;
  } else if (v == n) {
    target = GameValue::GetStageIdxInChannel(s);
  }
  // The integer division turns a stage index into its row. At 4 per line, index 22 is row 5, and
  // the list scrolls 5 - 3.8 = 1.2 rows.
  const float offset = std::max(static_cast<float>(target / perLine) - ScrollRectDummyStage, 0.f) * rowHeight;
  if (m_goStageScroll) m_goStageScroll->Init({0, offset, 0});
}

void LobbyStage::ShowLogo() {
  if (m_goLogo) m_goLogo->SetActive(true);
  if (m_goLogoTween) m_goLogoTween->PlayTweenOpenAnim();
  // Zero means that no logo is playing, so a start at time zero is stored as 0.1 to keep
  // LateUpdate waiting for it.
  m_startLogoTime = engine::Time::time == 0 ? 0.1f : engine::Time::time;
}

void LobbyStage::LateUpdate() {
  if (m_startLogoTime <= 0) return;
  // Without a tween there is nothing to wait for, so the logo goes away as soon as the clock
  // reaches the start mark.
  const float playTime = m_goLogoTween ? m_goLogoTween->GetPlayingTimeOpenAnim() : 0.f;
  if (engine::Time::time - m_startLogoTime < playTime) return;
  if (m_goLogo) m_goLogo->SetActive(false);
  m_startLogoTime = 0;
  if (SoundManager* sound = SoundManager::Inst()) sound->PlayBgm(SoundManager::SoundType::GameBgm);
}

void LobbyStage::SetLastStageNum(int stageNum) {
  m_lastStageNum = stageNum;
  // Keeps the channel in step with the stage, so the stage page opens on the pack that holds it.
  m_channelIdx = GameValue::GetChannelNum(stageNum) - 1;
}

void LobbyStage::SelectChannel(int idx) {
  if (idx != m_channelIdx) m_stageIdx = 0;
  m_channelIdx = idx;
  SetPage(Page::Stage, false);
}

void LobbyStage::PlayStage(int idx) {
  m_stageIdx = idx;
  for (size_t i = 0; i < m_stageItems.size(); ++i) m_stageItems[i]->SetSelected(static_cast<int>(i) == idx);
  // The callback reads the channel and stage indices when the fade-out ends, not at the tap, so it
  // uses whatever they hold by then.
  EnterGame([this](GameStage& game) {
    const int channelNum = m_channelIdx >= 0 && m_channelIdx < static_cast<int>(m_channelItems.size())
                               ? m_channelItems[static_cast<size_t>(m_channelIdx)]->channelNum()
                               : m_channelIdx + 1;
    game.InitStage(GameValue::GetStageNum(channelNum, m_stageIdx));
    return true;
  });
}

void LobbyStage::OnClickedDaily() {
  // A tap during a running fade is dropped, so a second screen change cannot start on top of the
  // first.
  if (const FadeInOutManager* f = FadeInOutManager::Inst(); f && f->isPlaying()) return;
  // The day is read as the screen changes, so a clock moved since the page opened counts.
  EnterGame([](GameStage& game) {
    std::string error;
    auto daily = SpecialStage::Daily(SpecialStage::Today(), error);
    if (!daily) {
      Debug::LogError("[LobbyStage] Error daily: " + error);
      return false;
    }
    game.InitSpecialStage(std::move(*daily));
    return true;
  });
}

void LobbyStage::EnterGame(std::function<bool(GameStage&)> init) {
  FadeInOutManager* fader = FadeInOutManager::Inst();
  // The callback owns its copy of init because the fade may call it after EnterGame has returned.
  auto start = [fader, init = std::move(init)] {
    StageManager* manager = StageManager::Inst();
    GameStage* game = manager ? manager->gameStage() : nullptr;
    // The game screen is set up before it is shown. If init refuses, the lobby stays, and the
    // fade-in below still runs so the screen does not remain covered.
    if (game && init(*game)) manager->ChangeStage(StageManager::Stage::Game);
    if (fader) fader->PlayFadeIn(nullptr);
  };
  if (fader)
    fader->PlayFadeOut(start);
  else
    start();
}

void LobbyStage::OnClickedGotoChannel() {
  SetPage(Page::Channel, false);
  if (AdwareManager* ads = AdwareManager::Inst()) ads->InterstitialShow();
}

void LobbyStage::OnClickedOption() {
  if (PopupManager* popups = PopupManager::Inst())
    popups->AddPopup(std::make_shared<PopupParam>(PopupManager::PopupType::Option, nullptr), false);
}

void LobbyStage::Update() {
  if (engine::Input::GetBackKeyDown()) OnClickedBack();
}

void LobbyStage::OnClickedBack() {
  // The order of these checks matters: a running fade swallows the key, then an open popup takes
  // it, then the logo blocks it, and only after that does the page change.
  if (const FadeInOutManager* fader = FadeInOutManager::Inst(); fader && fader->isPlaying()) return;
  PopupManager* popups = PopupManager::Inst();
  if (popups && popups->TryClosePopupAtLast()) return;
  // The logo is the splash before the title: there is no page to leave yet.
  if (m_startLogoTime > 0) return;
  switch (m_page) {
    case Page::Stage: SetPage(Page::Channel, false); break;
    case Page::Channel: SetPage(Page::Login, false); break;
    case Page::Login:
      if (popups)
        popups->AddPopup(std::make_shared<PopupParam>(PopupManager::PopupType::Exit,
                                                      [](int ret) {
                                                        // Only the answer 0 quits. Progress is saved first,
                                                        // since nothing here runs after the application has
                                                        // been told to quit.
                                                        if (ret != 0) return;
                                                        if (UserData* user = UserData::Inst()) user->Save();
                                                        engine::Application::Quit();
                                                      }),
                         false);
      break;
    default:
      Debug::LogError(Format("[LobbyStage] Error Invalid Page:{0}", static_cast<int>(m_page)));
      break;
  }
}

}  // namespace firelane
