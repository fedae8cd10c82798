#include "common/FPSDisplay.h"

#include <algorithm>

#include "common/Format.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/render/Screen.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"

namespace firelane {

void FPSDisplay::Update() { m_deltaTime += (engine::Time::unscaledDeltaTime - m_deltaTime) * 0.1f; }

std::string FPSDisplay::GetReadoutText() const {
  // Before the first frame the rate is 1 / 0, which prints as "Infinity".
  return Format("{0:0.0} ms ({1:0.} fps)", m_deltaTime * 1000.f, 1.f / m_deltaTime);
}

std::optional<FPSDisplay::Readout> FPSDisplay::GetReadout(int screenWidth, int screenHeight, bool isShowFPS) const {
  if (!isShowFPS) return std::nullopt;
  const int h = screenHeight * 2 / 100;
  Readout r;
  r.box = {0, 0, static_cast<float>(screenWidth), static_cast<float>(h)};
  r.fontSize = h;
  r.text = GetReadoutText();
  return r;
}

void FPSDisplay::LateUpdate() {
  if (!label) return;
  const auto readout = GetReadout(engine::Screen::width, engine::Screen::height, isShowFPS && isShowFPS());
  engine::Node* n = label->node();
  n->SetActive(readout.has_value());
  if (!readout) return;
  auto* root = n->GetComponentInParent<engine::UIRoot>();
  const float px = root ? root->pixelSizeAdjustment() : 1.f;  // screen pixels per UI unit
  label->text = readout->text;
  label->color = readout->colour;
  label->fontSize = std::max(1, static_cast<int>(static_cast<float>(readout->fontSize) / px));
  label->pivot = engine::Pivot::TopLeft;
  label->alignment = engine::TextAlignment::Left;
  label->SetDimensions(static_cast<int>(readout->box.width / px), static_cast<int>(readout->box.height / px));
  if (root && n->parent()) n->SetPosition(root->ScreenToWorld({readout->box.x, readout->box.y}));
}

FPSDisplay* FPSDisplay::Create(engine::Node* uiRoot, std::function<bool()> show) {
  engine::Node* holder = uiRoot->AddChild("FPSDisplay");
  auto* fps = holder->AddComponent<FPSDisplay>();
  auto* labelNode = holder->AddChild("Readout");
  fps->label = labelNode->AddComponent<engine::UILabel>();
  fps->label->depth = 10000;  // above everything of its panel
  fps->label->overflow = engine::UILabel::Overflow::ClampContent;
  fps->isShowFPS = std::move(show);
  labelNode->SetActive(false);
  return fps;
}

}  // namespace firelane
