/*
 * Drives a stage from loading to its result as a state machine. The caller picks a stage with
 * InitStage or InitSpecialStage, and entering Load then chooses the board by the layout's size and
 * runs on to Ready. LateUpdate makes the timed moves, from Ready to Play and from WaitAutoMove to
 * ShowResult, while the board's OnSolved call makes the one between them. The result popup's
 * answer either loads a stage again or fades to the lobby. Most methods reach the board through
 * gameWaterPipe(), which may be null.
 */
#include "screens/GameStage.h"

#include <algorithm>
#include <memory>

#include "ads/AdwareManager.h"
#include "audio/SoundManager.h"
#include "common/Debug.h"
#include "common/Format.h"
#include "data/CSVManager.h"
#include "effects/EffectParticle.h"
#include "effects/TweenController.h"
#include "common/Const.h"
#include "game/GameBg.h"
#include "rules/MapInfo.h"
#include "localization/ExLocalization.h"
#include "localization/LabelLocalize.h"
#include "platform/core/Input.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/services/share/Share.h"
#include "platform/services/vibration/Vibration.h"
#include "platform/ui/UISprite.h"
#include "popups/GameResultPopup.h"
#include "popups/Notice.h"
#include "popups/PopupManager.h"
#include "progress/UserData.h"
#include "screens/FadeInOutManager.h"
#include "screens/LobbyStage.h"
#include "screens/StageManager.h"

namespace firelane {

namespace {
// The string key of the notice shown when a stage has no board of a valid size.
constexpr int StageLoadFailedKey = 403;
// The level label of a shipped stage, of the puzzle of the day and of a stage from a code.
constexpr const char* LevelKey = "300";
constexpr const char* DailyLevelKey = "147";
constexpr const char* CodeLevelKey = "144";
// Used in the result popup only; a stage from a code uses CodeLevelKey in both places.
constexpr const char* ResultDailyKey = "143";
constexpr const char* ShareDoneKey = "146";
constexpr const char* ShareFailedKey = "148";
}  // namespace

GameStage* GameStage::Inst() {
  StageManager* manager = StageManager::Inst();
  return manager ? manager->gameStage() : nullptr;
}

const char* GameStage::StateName(State state) {
  switch (state) {
    case State::None: return "None";
    case State::Load: return "Load";
    case State::InitStage: return "InitStage";
    case State::Ready: return "Ready";
    case State::Play: return "Play";
    case State::WaitAutoMove: return "WaitAutoMove";
    case State::EndGame: return "EndGame";
    case State::ShowResult: return "ShowResult";
    case State::Max: return "Max";
  }
  return "Invalid";
}

void GameStage::Awake() {
  if (m_goGameWaterPipe.size() != static_cast<size_t>(GameValue::MapType::Max))
    Debug::LogError(Format("[GameStage] Error m_goGameWaterPipe.Length != (int)GameValue.MapType.Max({0}/{1})",
                           static_cast<int>(m_goGameWaterPipe.size()), static_cast<int>(GameValue::MapType::Max)));
  if (m_goSwapState.size() != static_cast<size_t>(GameWaterPipe::SwapState::Max))
    Debug::LogError(Format("[GameStage] Error m_goSwapState.Length != (int)GameWaterPipe.SwapState.Max({0}/{1})",
                           static_cast<int>(m_goSwapState.size()),
                           static_cast<int>(GameWaterPipe::SwapState::Max)));
  // The nodes are kept because UpdateReadyStartIcon reads their positions on every update of the
  // Ready state.
  m_transReadyEffect = m_goReadyEffect ? m_goReadyEffect->node() : nullptr;
  m_transReadyStartIcon = m_goReayStartIcon ? m_goReayStartIcon->node() : nullptr;
}

// Returns null when the map type has no entry in the list or the entry is empty, so callers must
// test the result.
GameWaterPipe* GameStage::gameWaterPipe() const {
  const int i = static_cast<int>(m_mapType);
  if (i < 0 || i >= static_cast<int>(m_goGameWaterPipe.size())) return nullptr;
  return m_goGameWaterPipe[static_cast<size_t>(i)];
}

// Only records the choice; the stage is loaded when the state becomes Load. Clearing m_special
// keeps an earlier daily or code stage from being loaded in its place.
void GameStage::InitStage(int stageNum) {
  m_stageNum = stageNum;
  m_special = {};
}

void GameStage::InitSpecialStage(SpecialStage stage) {
  // A special stage has no number of its own; its layout and channel come from m_special.
  m_stageNum = 0;
  m_special = std::move(stage);
}

// Runs the entry action of the new state at once, and that action may call SetState again. A good
// load goes Load, InitStage, Ready inside a single call, so when the outer call returns m_state is
// already Ready. Code added after the switch must therefore not assume that m_state still equals
// the state argument.
void GameStage::SetState(State state) {
  Debug::LogWarning(Format("[debug] SetState : {0}", StateName(state)));
  m_state = state;
  // LateUpdate measures the Ready wait from here.
  m_stateTime = engine::Time::time;
  for (size_t i = 0; i < m_goState.size(); ++i)
    if (m_goState[i]) m_goState[i]->SetActive(static_cast<int>(i) == static_cast<int>(state));
  switch (state) {
    case State::Load:
      LoadStage();
      break;
    case State::InitStage:
      SetState(State::Ready);
      break;
    case State::Ready:
      if (SoundManager* sound = SoundManager::Inst()) sound->PlaySfx(SoundManager::SoundType::GameStart);
      // From its start values: a light waiting out its delay where the last sweep left it (or
      // where the scene put it) would fill the badge before it has passed over it.
      if (m_goReadyAni) {
        m_goReadyAni->SetStartOpenAni();
        m_goReadyAni->PlayTweenOpenAnim();
      }
      if (m_goReadyEffect) {
        // OnCallbackTweenStartEffectEnd switches this node off after a sweep, so it has to be
        // switched on again before playing.
        m_goReadyEffect->node()->SetActive(true);
        m_goReadyEffect->Play();
      }
      break;
    case State::Play:
      if (GameWaterPipe* board = gameWaterPipe()) board->PlayGame();
      break;
    case State::WaitAutoMove:
      // OnSolved brings the game here. The board stops play, and LateUpdate waits for the drive to
      // end before the result is shown.
      if (GameWaterPipe* board = gameWaterPipe()) board->EndGame();
      break;
    case State::EndGame:
      break;
    case State::ShowResult:
      StageClear();
      break;
    default:
      break;
  }
}

void GameStage::LoadStage() {
  // Must come first: it sets m_mapType, which UpdateUI needs to find the board and which decides
  // at the end whether loading succeeded.
  ChooseBoard();
  UpdateUI();
  const CSVManager& tables = CSVManager::Inst();
  const auto channel =
      tables.GetChannelInfo(isSpecial() ? m_special.channel : GameValue::GetChannelNum(m_stageNum));
  if (m_goLevelNum) {
    // Without a channel or a localizer the name is empty, and the label still gets its stage
    // number.
    const std::string name =
        channel && ExLocalization::Instance() ? ExLocalization::Instance()->GetString(std::to_string(channel->nameKey()))
                                              : std::string();
    switch (m_special.kind) {
      case SpecialStage::Kind::Daily:
        SetKey(*m_goLevelNum, DailyLevelKey);
        SetParam(*m_goLevelNum, m_special.date.ToString());
        break;
      case SpecialStage::Kind::Code:
        SetKey(*m_goLevelNum, CodeLevelKey);
        SetParam(*m_goLevelNum, m_special.code);
        break;
      case SpecialStage::Kind::None:
        SetKey(*m_goLevelNum, LevelKey);
        SetParam(*m_goLevelNum, name, GameValue::GetStageIdxInChannel(m_stageNum) + 1);
        break;
    }
  }
  if (m_goGameBg && channel) m_goGameBg->Init(*channel);
  // Empties the badge so that the next sweep fills it from the start, also after a restart.
  if (m_goReayStartIcon) m_goReayStartIcon->fillAmount = 0;
  if (m_mapType == GameValue::MapType::None) {
    NoBoardToLobby();
    return;
  }
  SetState(State::InitStage);
}

// Finds the layout, picks the board made for its size and sets it up. Every failure leaves
// m_mapType at None, so LoadStage has one thing to test: an unfit size, a board absent from the
// scene, or a layout the board refuses.
void GameStage::ChooseBoard() {
  const CSVManager& tables = CSVManager::Inst();
  const auto layout = isSpecial() ? m_special.layout : tables.GetStageTileInfo(m_stageNum);
  // Boards are square, so the number of rows serves as both sides; a missing layout counts as 0.
  const int n = layout ? static_cast<int>(layout->size()) : 0;
  m_mapType = GameValue::GetMapType(n, n);
  if (m_mapType == GameValue::MapType::None) return;
  // The boards of the other sizes are switched off, as one may still be showing from the previous
  // stage.
  for (size_t i = 0; i < m_goGameWaterPipe.size(); ++i)
    if (m_goGameWaterPipe[i]) m_goGameWaterPipe[i]->node()->SetActive(static_cast<int>(i) == static_cast<int>(m_mapType));
  GameWaterPipe* board = gameWaterPipe();
  if (!board) {
    m_mapType = GameValue::MapType::None;
    return;
  }
  const int channelNum = isSpecial() ? m_special.channel : GameValue::GetChannelNum(m_stageNum);
  auto channel = tables.GetChannelInfo(channelNum);
  if (!channel) {
    Debug::LogError(Format("[GameStage] Error Invalid ChannelNum:{0}", channelNum));
    // An unknown channel does not stop the stage: the board gets a record that carries only the
    // channel's number, so it is not handed a null one.
    auto stand = std::make_shared<CSVChannelInfo>();
    stand->setKey(channelNum);
    channel = stand;
  }
  // A reload must not carry over the stars of the previous solve.
  m_solvedStarValue = 0;
  board->Init(GameValue::MapInfos[static_cast<size_t>(m_mapType)], channel, layout, this);
  // A stage the board could not read is no stage to play.
  if (board->isLayoutRefused()) m_mapType = GameValue::MapType::None;
}

// A screen with no board would leave the player stuck: say so and go back.
void GameStage::NoBoardToLobby() {
  Debug::LogError(Format("[GameStage] Error stage {0} has no board of a valid size", m_stageNum));
  // The way to the lobby is the notice's callback, so the player sees the message first; without a
  // popup manager the screen leaves directly.
  if (PopupManager* popups = PopupManager::Inst())
    popups->AddNoticeSimple(Notice::Type::Ok, StageLoadFailedKey, [this](int) { GoLobby(); }, false);
  else
    GoLobby();
}

void GameStage::Update() {
  if (engine::Input::GetBackKeyDown()) OnClickedBack();
}

void GameStage::LateUpdate() {
  GameWaterPipe* board = gameWaterPipe();
  switch (m_state) {
    case State::Ready:
      UpdateReadyStartIcon();
      // Play needs both the elapsed wait and a board; without a board the screen stays in Ready.
      if (engine::Time::time - m_stateTime > WaitTimeReady && board) SetState(State::Play);
      break;
    case State::WaitAutoMove:
      // Changing the state here also ensures that StageClear runs once for a solve, since the next
      // update no longer finds WaitAutoMove.
      if (board && board->IsEndToMoveBall()) SetState(State::ShowResult);
      break;
    default:
      break;
  }
  UpdateUI();
}

// Fills the badge as far as the light has passed over it, working in world units. With a badge 200
// wide centred at 500 the left edge is 400, so a light at 450 gives a fill of 0.25. Outside the
// badge the value is held at 0 or 1.
void GameStage::UpdateReadyStartIcon() {
  if (!m_transReadyEffect || !m_transReadyStartIcon || !m_goReayStartIcon) return;
  const float scale = m_transReadyStartIcon->lossyScale().x;
  const float width = scale * static_cast<float>(m_goReayStartIcon->width);
  // A badge scaled to nothing would otherwise lead to a division by zero.
  if (width <= 0) return;
  const float left = m_transReadyStartIcon->position().x - 0.5f * width;
  m_goReayStartIcon->fillAmount = std::clamp((m_transReadyEffect->position().x - left) / width, 0.f, 1.f);
}

void GameStage::UpdateUI() {
  if (const GameWaterPipe* board = gameWaterPipe()) {
    const int swap = static_cast<int>(board->swapState());
    for (size_t i = 0; i < m_goSwapState.size(); ++i)
      if (m_goSwapState[i]) m_goSwapState[i]->SetActive(static_cast<int>(i) == swap);
  }
  const UserData* user = UserData::Inst();
  // Shows either the count badge or the ad mark for an item. This runs on every update, so nodes
  // are switched only when they differ and the text is set only when the count changes. Going from
  // 3 to 2 writes the text; going to 0 shows the ad mark and resets shown to -1, so the text is
  // written again when items return.
  auto item = [](int count, int& shown, engine::Node* showAd, engine::Node* badge, engine::UILabel* text) {
    const bool none = count <= 0;
    if (showAd && showAd->activeSelf() != none) showAd->SetActive(none);
    if (badge && badge->activeSelf() == none) badge->SetActive(!none);
    if (!none && text && count != shown) SetParam(*text, count);
    shown = none ? -1 : count;
  };
  item(user ? user->itemHint() : 0, m_shownHintCount, m_goItemHintShowAd, m_goItemHintCount, m_goItemHintCountText);
  item(user ? user->itemSwap() : 0, m_shownSwapCount, m_goItemSwapShowAd, m_goItemSwapCount, m_goItemSwapCountText);
}

void GameStage::StageClear() {
  UserData* user = UserData::Inst();
  if (user && user->vibrationOn())
    if (engine::Vibration* vibration = engine::Vibration::current()) vibration->Vibrate();
  m_itemAdded = false;
  // Asked before SetStarValue below, so the answer rests on the progress from before this clear.
  // The added item is written out by the Save that follows the star value.
  if (user && !isSpecial() && user->IsEnableItemAdd(m_stageNum)) {
    user->AddItem();
    m_itemAdded = true;
  }
  const int32_t starValue = m_solvedStarValue;
  // A day's result is kept by its date; a stage from a code is someone else's and keeps none.
  if (user && m_special.kind == SpecialStage::Kind::None) {
    user->SetStarValue(m_stageNum, starValue);
    user->Save();
  } else if (user && m_special.kind == SpecialStage::Kind::Daily) {
    // The key is the number of the stage's own date, the same form the calendar looks results up
    // by.
    user->SetDailyStar(m_special.date.Number(), starValue);
    user->Save();
  }
  if (SoundManager* sound = SoundManager::Inst()) sound->PlaySfx(SoundManager::SoundType::StageClear);
  // The popup is given the star value and whether an item was added, and its answer comes back to
  // OnCallbackGameResultPopup.
  auto param = std::make_shared<GameResultParam>(PopupManager::PopupType::GameResult, m_stageNum, starValue,
                                                 m_itemAdded, [this](int ret) { OnCallbackGameResultPopup(ret); });
  if (m_special.kind == SpecialStage::Kind::Daily) param->SetStageLabel(ResultDailyKey, m_special.date.ToString());
  if (m_special.kind == SpecialStage::Kind::Code) param->SetStageLabel(CodeLevelKey, m_special.code);
  if (isSpecial()) param->SetShare([this] { OnClickedShare(); });
  if (PopupManager* popups = PopupManager::Inst()) popups->AddPopup(param, false);
}

// Sharing counts as failed when the platform has no share service or ShareText returns false. Both
// notices take the stage's code as their parameter.
void GameStage::OnClickedShare() {
  engine::Share* share = engine::Share::current();
  const bool shared = share && share->ShareText(m_special.code, "s=" + m_special.code);
  PopupManager* popups = PopupManager::Inst();
  const ExLocalization* texts = ExLocalization::Instance();
  if (!popups || !texts) return;
  const std::string text = texts->GetString(shared ? ShareDoneKey : ShareFailedKey);
  popups->AddNoticeSimpleText(Notice::Type::Ok, Format(text, m_special.code), nullptr, false);
}

// Answer 2 means go on, 1 means play the same stage again, and anything else leaves for the lobby.
// A special stage has no successor, so going on from it also leads to the lobby.
void GameStage::OnCallbackGameResultPopup(int ret) {
  if (ret == 2 && isSpecial()) {
    GoLobby();
  } else if (ret == 2) {
    const int next = CSVManager::Inst().GetNextStageNum(m_stageNum);
    // 0 means that no stage follows, so the last one ends in the lobby.
    if (next == 0) {
      GoLobby();
      return;
    }
    if (AdwareManager* ads = AdwareManager::Inst()) ads->InterstitialShow();
    // Setting the number is enough here, since this branch is reached only with no special stage
    // set.
    m_stageNum = next;
    SetState(State::Load);
  } else if (ret == 1) {
    SetState(State::Load);
  } else {
    GoLobby();
  }
}

void GameStage::GoLobby() {
  // Special stages are left out because their number is 0, which would replace the last real stage
  // in the lobby.
  if (LobbyStage* lobby = LobbyStage::Inst(); lobby && !isSpecial()) lobby->SetLastStageNum(m_stageNum);
  if (AdwareManager* ads = AdwareManager::Inst()) ads->InterstitialShow();
  // The screens are swapped in the fade-out's callback, when the old one is covered. Without a
  // fader the same function runs directly.
  if (FadeInOutManager* fader = FadeInOutManager::Inst())
    fader->PlayFadeOut([this] { OnCallbackFadeInOutGameStage(); });
  else
    OnCallbackFadeInOutGameStage();
}

void GameStage::OnCallbackFadeInOutGameStage() {
  if (StageManager* manager = StageManager::Inst()) manager->ChangeStage(StageManager::Stage::Lobby);
  // Started only after the change of stage, so the fade uncovers the lobby and not the board.
  if (FadeInOutManager* fader = FadeInOutManager::Inst()) fader->PlayFadeIn(nullptr);
}

void GameStage::OnCallbackEscape(int ret) {
  // Only answer 0 of the pause popup leaves the game; with other answers play simply goes on.
  if (ret == 0) GoLobby();
}

void GameStage::OnClickedRestart() {
  const GameWaterPipe* board = gameWaterPipe();
  if (!board || !board->isPlaying()) return;
  // Goes through the whole load again, so the board is set up afresh and the Ready sweep plays
  // before the next Play.
  SetState(State::Load);
}

void GameStage::OnClickedUndo() {
  GameWaterPipe* board = gameWaterPipe();
  if (!board || !board->isPlaying() || board->swapState() != GameWaterPipe::SwapState::None) return;
  board->Undo();
}

// A hint on show or a swap in progress blocks both items, so a second tap cannot spend another one
// meanwhile.
bool GameStage::CanUseItem() const {
  const GameWaterPipe* board = gameWaterPipe();
  return board && board->isPlaying() && board->swapState() == GameWaterPipe::SwapState::None && !board->isShowHint();
}

void GameStage::OnClickedHint() {
  if (!CanUseItem()) return;
  GameWaterPipe* board = gameWaterPipe();
  UserData* user = UserData::Inst();
  if (user && user->itemHint() != 0) {
    // The item is taken and saved before the hint appears, so the saved count already includes
    // this use.
    user->UseItemHint();
    user->Save();
    board->ShowHint();
    return;
  }
  board->ShowHint();
  if (AdwareManager* ads = AdwareManager::Inst())
    ads->ShowAdmobVideo([this](ShowAdResult ret, const std::string& err) { OnCallbackShowAdHint(ret, err); });
}

void GameStage::OnClickedSwap() {
  if (!CanUseItem()) return;
  GameWaterPipe* board = gameWaterPipe();
  UserData* user = UserData::Inst();
  if (user && user->itemSwap() != 0) {
    // Same order as for the hint: the count is saved before the board enters its swap choice.
    user->UseItemSwap();
    user->Save();
    board->ShowSwap();
    return;
  }
  board->ShowSwap();
  if (AdwareManager* ads = AdwareManager::Inst())
    ads->ShowAdmobVideo([this](ShowAdResult ret, const std::string& err) { OnCallbackShowAdSwap(ret, err); });
}

void GameStage::OnCallbackShowAdHint(ShowAdResult ret, const std::string&) {
  if (ret != ShowAdResult::ShowOk) return;
  if (GameWaterPipe* board = gameWaterPipe()) board->ShowHint();
}

void GameStage::OnCallbackShowAdSwap(ShowAdResult ret, const std::string&) {
  if (ret != ShowAdResult::ShowOk) return;
  if (GameWaterPipe* board = gameWaterPipe()) board->ShowSwap();
}

// Handles the back key in order of precedence: a running fade swallows it, a stage without a board
// can only close its notice, the states that move on by themselves ignore it, and then an open
// popup gets it. The pause popup is added only when TryClosePopupAtLast returns false.
void GameStage::OnClickedBack() {
  if (const FadeInOutManager* fader = FadeInOutManager::Inst(); fader && fader->isPlaying()) return;
  PopupManager* popups = PopupManager::Inst();
  if (!gameWaterPipe()) {
    // Only the notice that the stage could not be loaded is left to close.
    if (popups) popups->TryClosePopupAtLast();
    return;
  }
  switch (m_state) {
    case State::Load:
    case State::InitStage:
    case State::Ready:
    case State::WaitAutoMove:
    case State::EndGame:
      return;
    case State::Play:
    case State::ShowResult:
      break;
    default:
      Debug::LogError(Format("[GameStage] Invalid State:{0}", static_cast<int>(m_state)));
      break;
  }
  if (!popups || popups->TryClosePopupAtLast()) return;
  popups->AddPopup(std::make_shared<PopupParam>(PopupManager::PopupType::GamePause,
                                                [this](int ret) { OnCallbackEscape(ret); }),
                   false);
}

// Hides the sweep once it has ended; entering Ready switches it on again.
void GameStage::OnCallbackTweenStartEffectEnd() {
  if (m_goReadyEffect) m_goReadyEffect->node()->SetActive(false);
}

void GameStage::OnSolved(const RoadStatus& road) {
  // A report outside Play is dropped, so a repeated one cannot restart the wait or replace the
  // stars.
  if (m_state != State::Play) return;
  // Kept until StageClear reads it, because the truck still has to drive the road before the
  // result is stored and shown.
  m_solvedStarValue = road.starValue;
  SetState(State::WaitAutoMove);
}

void GameStage::ShowFireTurnOff() {
  if (m_goGameBg) m_goGameBg->ShowFireTurnOff();
}

}  // namespace firelane
