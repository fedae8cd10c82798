/*
 * Checks helpers that place objects around a label: icons before and after it, a line through it,
 * labels in a row, and icons combined with a scaled image label. Text widths depend on the font,
 * so the tests read printedSize after a Step and derive the expected positions from it. The
 * image-label tests use fixed 40-wide digits and so can state whole numbers. A Step lets a helper
 * notice a change, while UpdateUI applies it at once.
 */
#include <gtest/gtest.h>

#include "WidgetTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"
#include "widgets/UIComboPivotCenter.h"
#include "widgets/UIImageLabel.h"
#include "widgets/UILabelPivotCenter.h"
#include "widgets/UILabelStrikeThrough.h"
#include "widgets/UILabelsPivotCenter.h"

using namespace engine;
using namespace firelane;

namespace {

class Layout : public testsupport::EngineTest {
 protected:
  // Drops the test's nodes while the engine member, which the base class destroys later, still
  // exists.
  ~Layout() override { engine.ResetScene(); }
  UILabel* Label(const std::string& text, Pivot pivot, Vec3 pos = {}) {
    Node* n = scene().CreateNode("Label");
    n->localPosition = pos;
    auto* l = n->AddComponent<UILabel>();
    l->text = text;
    l->fontSize = 40;
    l->pivot = pivot;
    l->overflow = UILabel::Overflow::ResizeFreely;
    return l;
  }
  // The non-zero z lets a test see that a helper changes x and keeps the other axes.
  Node* Obj(float y) {
    Node* n = scene().CreateNode("Obj");
    n->localPosition = {0, y, 3};
    return n;
  }
};

// With a text 100 wide and a Center pivot, the left edge is at -50, so the front object goes to
// -50 - 10 = -60 and the end object to 50 + 20 = 70.
TEST_F(Layout, PivotCenterPlacesFrontAndEndByThePivotColumn) {
  // Where the text's left edge lies from the label's origin, in text widths, for every pivot.
  const struct {
    Pivot pivot;
    float leftEdge;
  } cases[] = {{Pivot::TopLeft, 0},  {Pivot::Left, 0},    {Pivot::BottomLeft, 0},
               {Pivot::Top, -0.5f},  {Pivot::Center, -0.5f}, {Pivot::Bottom, -0.5f},
               {Pivot::TopRight, -1}, {Pivot::Right, -1},  {Pivot::BottomRight, -1}};
  for (const auto& c : cases) {
    UILabel* l = Label("Stage 12", c.pivot);
    auto* h = scene().CreateNode("Helper")->AddComponent<UILabelPivotCenter>();
    h->m_goLabel = l;
    h->m_goFront = Obj(7);
    h->m_goEnd = Obj(8);
    h->m_spacingFront = 10;
    h->m_spacingEnd = 20;
    Step();
    const float w = l->printedSize().x;
    ASSERT_GT(w, 50);
    const int pivot = static_cast<int>(c.pivot);
    EXPECT_FLOAT_EQ(h->m_goFront->localPosition.x, c.leftEdge * w - 10) << "pivot " << pivot;
    EXPECT_FLOAT_EQ(h->m_goEnd->localPosition.x, (c.leftEdge + 1) * w + 20) << "pivot " << pivot;
    EXPECT_EQ(h->m_goFront->localPosition.y, 7);  // y and z kept
    EXPECT_EQ(h->m_goEnd->localPosition.z, 3);
    EXPECT_EQ(l->node()->localPosition.x, 0);  // the label itself stays
  }
}

// A helper that placed its objects on every frame would overwrite the 500. Both a new text and a
// new spacing count as changes and bring the object back to its computed place.
TEST_F(Layout, PivotCenterReplacesOnlyOnAChange) {
  UILabel* l = Label("abc", Pivot::Center);
  auto* c = scene().CreateNode("Helper")->AddComponent<UILabelPivotCenter>();
  c->m_goLabel = l;
  c->m_goEnd = Obj(0);
  Step();
  c->m_goEnd->localPosition.x = 500;  // moved by someone else
  Step();
  EXPECT_EQ(c->m_goEnd->localPosition.x, 500);
  l->text = "abcdef";
  Step();
  EXPECT_FLOAT_EQ(c->m_goEnd->localPosition.x, l->printedSize().x / 2);
  c->m_spacingEnd = 5;
  Step();
  EXPECT_FLOAT_EQ(c->m_goEnd->localPosition.x, l->printedSize().x / 2 + 5);
}

// The two spacings add 4 + 6 = 10 to the line's width but do not shift it: its centre stays on the
// text's centre, half a text width right of the label's x for a Left pivot and left of it for a
// Right one.
TEST_F(Layout, StrikeThroughSpansTheTextAndHidesForAnEmptyOne) {
  UILabel* l = Label("", Pivot::Left, {5, 2, 0});
  Node* line = scene().CreateNode("Line");
  auto* sprite = line->AddComponent<UISprite>();
  auto* s = scene().CreateNode("Helper")->AddComponent<UILabelStrikeThrough>();
  s->m_goLabel = l;
  s->m_goStrikeThrough = sprite;
  s->m_spacingFront = 4;
  s->m_spacingEnd = 6;
  Step();
  s->UpdateUI();
  EXPECT_FALSE(line->activeSelf());
  l->text = "On sale";
  Step();
  const float w = l->printedSize().x;
  EXPECT_TRUE(line->activeSelf());
  EXPECT_EQ(sprite->width, static_cast<int>(w + 10));
  EXPECT_FLOAT_EQ(line->localPosition.x, 5 + w / 2);
  EXPECT_EQ(line->localPosition.y, 2);
  l->pivot = Pivot::Right;
  s->UpdateUI();
  EXPECT_FLOAT_EQ(line->localPosition.x, 5 - w / 2);
}

// For widths of 100 and 60 the row is 100 + 10 + 60 = 170 wide, so the first label starts at -85
// and the second at -85 + 100 + 10 = 25. The starting x of 99 is overwritten.
TEST_F(Layout, LabelsPivotCenterCentresTheRowOnLeftPivots) {
  UILabel *a, *b;
  UILabelsPivotCenter* row;
  {
    Scene::BuildScope scope(scene());
    a = Label("Stars", Pivot::Top, {99, 1, 0});
    b = Label("3 / 300", Pivot::BottomRight, {99, 2, 0});
    row = scene().CreateNode("Row")->AddComponent<UILabelsPivotCenter>();
    row->m_goLabels = {a, b};
    row->m_spacing = 10;
  }
  // The pivots have changed as soon as the build scope closes, before any Step. The column becomes
  // left and the row is kept, so Top turns into TopLeft.
  EXPECT_EQ(a->pivot, Pivot::TopLeft);
  EXPECT_EQ(b->pivot, Pivot::BottomLeft);
  Step();
  const float wa = a->printedSize().x, wb = b->printedSize().x;
  EXPECT_FLOAT_EQ(a->node()->localPosition.x, -(wa + wb + 10) / 2);
  EXPECT_FLOAT_EQ(b->node()->localPosition.x, -(wa + wb + 10) / 2 + wa + 10);
  EXPECT_EQ(b->node()->localPosition.y, 2);
}

// Adds an image label without outline layers and a combo helper pointing at it; each test attaches
// the icons it needs.
class Combo : public Layout {
 protected:
  Combo() {
    Scene::BuildScope scope(scene());
    Node* n = scene().CreateNode("Count");
    label = n->AddComponent<UIImageLabel>();
    label->m_parent = n;
    label->m_templateChar = widgettest::CharTemplate(atlas, false);
    combo = scene().CreateNode("Combo")->AddComponent<UIComboPivotCenter>();
    combo->m_goLabel = label;
  }
  UIWidget* Icon(int w) {
    auto* s = scene().CreateNode("Icon")->AddComponent<UISprite>();
    s->width = w;
    s->node()->localPosition = {0, 6, 1};
    return s;
  }
  std::shared_ptr<UIAtlas> atlas = widgettest::DigitsAtlas();
  UIImageLabel* label = nullptr;
  UIComboPivotCenter* combo = nullptr;
};

TEST_F(Combo, CentresIconsAndTheScaledLabel) {
  label->m_pivot = UIImageLabel::Pivot::Left;
  label->m_margin = 10;
  label->SetText("12");  // 40 + 10 + 40 = 90
  combo->m_goFront = Icon(30);
  // The scale of 2 applies to the label and the spacings, not to the icons' own widths, so each 5
  // counts as 10.
  combo->m_goEnd = Icon(20);
  combo->m_spacingFront = combo->m_spacingEnd = 5;
  combo->UpdateScale(2);
  Step();
  // total = 90 * 2 + (5 * 2 + 30) + (5 * 2 + 20) = 250
  EXPECT_FLOAT_EQ(combo->m_goFront->node()->localPosition.x, -125);
  EXPECT_FLOAT_EQ(label->node()->localPosition.x, 40 - 125);
  EXPECT_FLOAT_EQ(combo->m_goEnd->node()->localPosition.x, 125);
  EXPECT_EQ(label->node()->localScale, (Vec3{2, 2, 1}));
  EXPECT_EQ(combo->m_goFront->pivot, Pivot::Left);
  EXPECT_EQ(combo->m_goEnd->pivot, Pivot::Right);
  EXPECT_EQ(combo->m_goEnd->node()->localPosition.y, 6);
  // With a Right pivot the label's x is its right edge: the row's end at 125, less the icon's 20
  // and the scaled spacing of 10, gives 95. That is the former left edge, -85, plus 180.
  label->m_pivot = UIImageLabel::Pivot::Right;
  combo->UpdateUI();
  EXPECT_FLOAT_EQ(label->node()->localPosition.x, 125 - 30);
}

TEST_F(Combo, OnlyAnEndIconAndAColourChange) {
  label->SetText("7");  // 40 wide, centre pivot
  combo->m_goEnd = Icon(20);
  combo->m_spacingEnd = 5;
  Step();
  // The total is 40 + 5 + 20 = 65, so the right-pivoted icon ends at 32.5.
  EXPECT_FLOAT_EQ(combo->m_goEnd->node()->localPosition.x, (40 + 25) / 2.f);
  EXPECT_EQ(label->node()->localPosition.x, 0);
  EXPECT_EQ(combo->m_goEnd->pivot, Pivot::Right);
  const Vec3 before = combo->m_goEnd->node()->localPosition;
  combo->UpdateColor({1, 0.5f, 0, 1});
  EXPECT_EQ(combo->m_goEnd->color, Color::white());  // takes effect at the next check
  Step();
  EXPECT_EQ(combo->m_goEnd->color, (Color{1, 0.5f, 0, 1}));
  EXPECT_EQ(combo->m_goEnd->node()->localPosition, before);
  // A wider number moves the icon on the next check.
  label->SetText("77");
  Step();
  EXPECT_FLOAT_EQ(combo->m_goEnd->node()->localPosition.x, (80 + 25) / 2.f);
}

}  // namespace
