/*
 * Lays digit strings out through a label in a headless scene and checks the positions, sizes,
 * depths and colours of the character objects. The fixture wires the label to a parent node, an
 * in-memory digit atlas and a margin of 4; the tests then set text and read the characters back.
 * Digits are 40 wide, so the expected values are plain sums.
 */
#include <gtest/gtest.h>

#include "WidgetTestSupport.h"
#include "platform/core/Engine.h"
#include "widgets/UIImageFont.h"
#include "widgets/UIImageLabel.h"

using namespace engine;
using namespace firelane;

namespace {

class ImageLabel : public testsupport::EngineTest {
 protected:
  ImageLabel() {
    Scene::BuildScope scope(scene());
    Node* n = scene().CreateNode("Label");
    parent = n->AddChild("Chars");
    parent->layer = 5;
    label = n->AddComponent<UIImageLabel>();
    label->m_parent = parent;
    label->m_templateChar = widgettest::CharTemplate(atlas);
    label->m_margin = 4;
  }
  ~ImageLabel() override { engine.ResetScene(); }
  // Skips inactive nodes, so characters kept from a longer text but hidden do not count.
  std::vector<float> Xs() const {
    std::vector<float> xs;
    for (UIImageChar* c : label->words())
      if (c->node()->activeSelf()) xs.push_back(c->node()->localPosition.x);
    return xs;
  }

  std::shared_ptr<UIAtlas> atlas = widgettest::DigitsAtlas();
  Node* parent = nullptr;
  UIImageLabel* label = nullptr;
};

// Three digits and two gaps give 3 * 40 + 2 * 4 = 128. Each x is a character's left edge: Center
// starts at -128 / 2 = -64, Right at -128, Left at 0, and the next ones follow 44 apart.
TEST_F(ImageLabel, WidthAndPlacementForEachPivot) {
  struct Case {
    UIImageLabel::Pivot pivot;
    std::vector<float> xs;
  } cases[] = {{UIImageLabel::Pivot::Center, {-64, -20, 24}},
               {UIImageLabel::Pivot::Right, {-128, -84, -40}},
               {UIImageLabel::Pivot::Left, {0, 44, 88}}};
  for (const Case& c : cases) {
    label->m_pivot = c.pivot;
    // Setting the text again is what applies the new pivot.
    label->SetText("123");
    EXPECT_EQ(label->width(), 128);
    EXPECT_EQ(Xs(), c.xs) << static_cast<int>(c.pivot);
  }
  EXPECT_EQ(label->words()[0]->m_goSprite->spriteName, "indi_block_count_1");
  EXPECT_EQ(label->words()[0]->m_goSprite->width, 40);
  EXPECT_EQ(label->words()[0]->node()->layer, 5);  // the parent's layer, down to the sprites
  EXPECT_EQ(label->words()[0]->m_goSprite->node()->layer, 5);
}

// A shorter text keeps all five objects, so the pointer taken before it stays valid and shows the
// new digit.
TEST_F(ImageLabel, ObjectsAreReusedAndHiddenNeverRemoved) {
  label->SetText("12345");
  ASSERT_EQ(label->words().size(), 5u);
  UIImageChar* first = label->words()[0];
  label->SetText("7");
  ASSERT_EQ(label->words().size(), 5u);
  EXPECT_EQ(label->words()[0], first);
  EXPECT_EQ(first->m_goSprite->spriteName, "indi_block_count_7");
  EXPECT_EQ(Xs().size(), 1u);
  EXPECT_EQ(label->width(), 40);
  label->SetText("");
  EXPECT_EQ(label->width(), 0);
  EXPECT_TRUE(Xs().empty());
  EXPECT_EQ(parent->childCount(), 5u);
}

// "42" is 40 + 4 + 40 = 84 wide, so a fresh centred layout puts its first digit at -42, while a
// skipped one leaves 999.
TEST_F(ImageLabel, TextPropertySkipsTheSameTextButSetTextLaysOutAgain) {
  label->SetTextProperty("42");
  label->words()[0]->node()->localPosition.x = 999;  // a stray move shows whether it laid out
  label->SetTextProperty("42");
  EXPECT_EQ(label->words()[0]->node()->localPosition.x, 999);
  label->SetText("42");
  EXPECT_EQ(label->words()[0]->node()->localPosition.x, -42);
}

// Depths count up from m_depth over the enabled layers: 10, 11, 12 with both outlines, then 10, 11
// without the second, leaving no gap.
TEST_F(ImageLabel, OutlineLayersTakeConsecutiveDepthsUnderTheGlyph) {
  label->m_depth = 10;
  label->m_outline = label->m_outline02 = true;
  label->m_outlineColor = {1, 0, 0, 1};
  label->SetText("8");
  UIImageChar* c = label->words()[0];
  EXPECT_EQ(c->m_goSpriteOutline02->depth, 10);
  EXPECT_EQ(c->m_goSpriteOutline02->spriteName, "indi_block_count_8_outline");
  EXPECT_EQ(c->m_goSpriteOutline02->width, 48);
  EXPECT_EQ(c->m_goSpriteOutline->depth, 11);
  EXPECT_EQ(c->m_goSpriteOutline->spriteName, "indi_block_count_8_strok");
  EXPECT_EQ(c->m_goSpriteOutline->color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(c->m_goSprite->depth, 12);
  label->m_outline02 = false;
  label->SetText("8");
  EXPECT_FALSE(c->m_goSpriteOutline02->node()->activeSelf());
  EXPECT_EQ(c->m_goSpriteOutline->depth, 10);
  EXPECT_EQ(c->m_goSprite->depth, 11);
  // Colour setters lay the text out again with the new colour.
  label->SetColor({0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1});
  EXPECT_EQ(c->m_goSprite->color, (Color{0, 1, 0, 1}));
  EXPECT_EQ(c->m_goSpriteOutline->color, (Color{0, 0, 1, 1}));
  label->SetOutlineColor({0.5f, 0.5f, 0.5f, 1});
  EXPECT_EQ(c->m_goSpriteOutline->color, (Color{0.5f, 0.5f, 0.5f, 1}));
}

TEST_F(ImageLabel, UnmappedCharactersAreLoggedAndCountOnlyTheMargin) {
  label->m_pivot = UIImageLabel::Pivot::Left;
  label->SetText("1x2");
  EXPECT_TRUE(log.Contains("[UIImageFont] Invalid char : x"));
  EXPECT_EQ(label->width(), 40 + 4 + 0 + 4 + 40);
  EXPECT_EQ(Xs(), (std::vector<float>{0, 44, 48}));
  // The unmapped character's node stays active, which is why 44 is in the list above; just its
  // glyph is hidden.
  EXPECT_FALSE(label->words()[1]->m_goSprite->node()->activeSelf());
  EXPECT_EQ(UIImageFont::Inst().GetSpriteName(u'9'), "indi_block_count_9");
  EXPECT_EQ(UIImageFont::Inst().imageCharInfo().size(), 10u);
}

// Reset goes by what the parent holds, not by the label's own list: the hand-placed character goes
// too, and the plain node stays.
TEST_F(ImageLabel, ResetDestroysItsCharactersAndHandPlacedOnes) {
  label->SetText("99");
  scene().Instantiate(label->m_templateChar, parent);  // one placed by hand
  Node* plain = parent->AddChild("Decoration");
  label->Reset();
  EXPECT_TRUE(label->words().empty());
  EXPECT_EQ(label->text(), "");
  EXPECT_EQ(label->width(), 0);
  ASSERT_EQ(parent->childCount(), 1u);
  EXPECT_EQ(parent->GetChild(0), plain);
  label->SetText("5");  // still works afterwards
  EXPECT_EQ(label->words().size(), 1u);
}

TEST_F(ImageLabel, CharacterSizesFollowTheScale) {
  label->SetText("3");
  UIImageChar* c = label->words()[0];
  c->m_spriteScale = 0.55f;
  EXPECT_EQ(c->width(), 22);
  EXPECT_EQ(c->height(), 27);  // 27.5 truncated
  EXPECT_EQ(c->GetWidth(u'4'), 22);
  EXPECT_EQ(c->GetHeight(u'#'), 0);
}

}  // namespace
