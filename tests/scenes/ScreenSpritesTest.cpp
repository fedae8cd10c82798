// Every sprite name the screens' code can set, and every sprite the built game scene draws
// with, exists in the atlas it is looked up in.
#include "GameSceneFixture.h"

#include "common/Format.h"
#include "platform/ui/UIAtlas.h"
#include "popups/GameResultPopup.h"

namespace gametest {
namespace {

TEST_F(GameSceneTest, EveryNameTheScreensSetIsInItsAtlas) {
  std::vector<std::string> missing;
  auto expect = [&](const std::string& atlas, const std::string& name) {
    auto a = engine::UIAtlas::Get(atlas);
    if (!a || !a->GetSprite(name)) missing.push_back(atlas + "/" + name);
  };
  StageItem stageItem;  // the formats a stage button holds
  for (const auto& [key, channel] : CSVManager::Inst().channelInfo()) {
    const int c = channel->key();
    expect("Lobby", Format(ChannelItem::IconSpriteName, c));
    expect("Lobby", Format(ChannelItem::IconSpriteNameClearPerfect, c));
    for (const std::string& f : stageItem.IconSpriteName) expect("Lobby", Format(f, c));
  }
  for (const std::string& f : stageItem.IconStarSpriteName)
    for (int man = 1; man <= 3; ++man) expect("Lobby", Format(f, man));
  LobbyStage lobbyStage;
  for (const std::string& bg : lobbyStage.BgSpriteName) expect("Lobby", bg);
  expect("UI", GameResultPopup::SpritePerfect);
  expect("UI", GameResultPopup::SpriteClear);
  EXPECT_TRUE(missing.empty()) << missing.front() << " and " << missing.size() - 1 << " more";
}

TEST_F(GameSceneTest, EverySpriteOfTheBuiltScreensIsInItsAtlas) {
  SaveProgress(124, 7);
  Start();
  Seconds(2.5f);
  // Every screen once, so every template has been made.
  lobby()->SetPage(LobbyStage::Page::Channel, false);
  WaitForFade();
  lobby()->SelectChannel(0);
  WaitForFade();
  EnterStage(124);
  WaitForPlay();
  std::vector<std::string> missing;
  for (const engine::UISprite* s : scene().FindComponents<engine::UISprite>(true)) {
    if (s->spriteName.empty() || !s->atlas) continue;
    if (!s->GetAtlasSprite())
      missing.push_back(s->node()->name() + ": " + s->atlas->name() + "/" + s->spriteName);
  }
  std::string all;
  for (const auto& m : missing) all += m + "; ";
  EXPECT_TRUE(missing.empty()) << all;
}

}  // namespace
}  // namespace gametest
