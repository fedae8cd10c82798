#include "game/GameBg.h"

#include <algorithm>
#include <cmath>

#include "common/Debug.h"
#include "common/Format.h"
#include "effects/EffectParticle.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/render/Texture.h"
#include "platform/ui/UITexture.h"

namespace firelane {

void GameBg::LateUpdate() {
  // The strip in front settles its height in its own LateUpdate (a resize, a notch found late), so
  // the bands follow it whenever it differs from what they were laid out on.
  if (m_bottomCovered && std::max(0.f, m_bottomCovered()) != m_covered) Layout(m_screen);
}

void GameBg::Awake() {
  // A wrong count is only logged; the code below goes by the lists' real sizes.
  if (m_template.size() != static_cast<size_t>(AniCount))
    Debug::LogError(Format("[GameBg] Error m_template.Length != AniCount({0}/{1})", static_cast<int>(m_template.size()),
                           AniCount));
  if (m_goEffectSmoke.size() != static_cast<size_t>(AniCount))
    Debug::LogError(Format("[GameBg] Error m_goEffectSmoke.Length != AniCount({0}/{1})",
                           static_cast<int>(m_goEffectSmoke.size()), AniCount));
}

void GameBg::Init(const CSVChannelInfo& csv) {
  if (m_aniNodes.empty() && m_parent)
    for (auto& tpl : m_template) {
      engine::Node* n = tpl ? scene()->Instantiate(tpl, m_parent) : nullptr;
      // Null entries are kept so that positions still match the template list.
      m_aniNodes.push_back(n);
      m_ani.push_back(n ? n->GetComponent<IAnimationPlayer>() : nullptr);
    }
  // An index outside the lists hides every building and smoke effect, and PlayAni then does
  // nothing.
  m_aniIdx = csv.bgEffectIdx();
  for (size_t i = 0; i < m_aniNodes.size(); ++i)
    if (m_aniNodes[i]) m_aniNodes[i]->SetActive(static_cast<int>(i) == m_aniIdx);
  for (size_t i = 0; i < m_goEffectSmoke.size(); ++i)
    if (m_goEffectSmoke[i]) m_goEffectSmoke[i]->node()->SetActive(static_cast<int>(i) == m_aniIdx);
  PlayAni(FireAniType::Default);
  if (m_aniIdx >= 0 && m_aniIdx < static_cast<int>(m_goEffectSmoke.size()) && m_goEffectSmoke[static_cast<size_t>(m_aniIdx)])
    m_goEffectSmoke[static_cast<size_t>(m_aniIdx)]->Play();

  const int c = csv.key();
  auto source = m_textureSource ? m_textureSource : [](bool top, int channel) {
    return engine::UITexture::LoadTexture(Format(top ? "bg_top_{0:00}" : "bg_bottom_{0:00}", channel));
  };
  auto band = [&](engine::UITexture* w, bool top) {
    if (!w) return;
    auto tex = source(top, c);
    // A band without a texture is hidden, which also tells Layout not to bring the top band down
    // to a missing bottom one.
    w->node()->SetActive(tex != nullptr);
    if (tex) w->mainTexture = std::move(tex);
  };
  band(m_goBgTop, true);
  band(m_goBgBottom, false);
  // Must follow the texture changes, because the bands are sized from their textures' pixels.
  Layout(m_screen);

  // Cancels a turn-off still waiting from before, which would otherwise stop the smoke just
  // started.
  if (m_turnOff) StopRoutine(m_turnOff);
  m_turnOff = {};
}

namespace {
// The art's own size: the texture's pixels, else what the widget was given.
engine::Vec2 ArtSize(const engine::UITexture& t) {
  if (t.mainTexture && t.mainTexture->width() > 0 && t.mainTexture->height() > 0)
    return {static_cast<float>(t.mainTexture->width()), static_cast<float>(t.mainTexture->height())};
  return {static_cast<float>(std::max(1, t.width)), static_cast<float>(std::max(1, t.height))};
}

// Scales the band uniformly to at least `width` wide and `height` tall and stands it on (x, y).
void Place(engine::UITexture& t, float x, float y, float width, float height) {
  const engine::Vec2 art = ArtSize(t);
  // The larger ratio covers both dimensions: art of 1080 by 280 for an area of 1080 by 560 gives k
  // = 2, so 2160 by 560 before the extra pixels.
  const float k = std::max(width / art.x, height / art.y);
  // One pixel over on each side hides the seam between the band and the screen's edge.
  t.SetDimensions(static_cast<int>(std::ceil(art.x * k)) + 2, static_cast<int>(std::ceil(art.y * k)) + 2);
  t.pivot = engine::Pivot::Bottom;
  // The pivot is the bottom centre, so x is the band's middle, and one of the two extra pixels
  // goes below y.
  t.node()->localPosition = {x, y - 1, 0};
}
}  // namespace

void GameBg::Layout(const engine::Rect& screen) {
  m_screen = screen;
  const float cx = screen.x + screen.width / 2;
  m_covered = m_bottomCovered ? std::max(0.f, m_bottomCovered()) : 0.f;
  const float foot = screen.y + m_covered;
  float bottomTop = foot;
  if (m_goBgBottom) {
    Place(*m_goBgBottom, cx, foot, screen.width, m_bottomBandTop - foot);
    bottomTop = foot + static_cast<float>(m_goBgBottom->height) - 2;
  }
  if (m_goBgTop) {
    // Beside the board nothing else covers the middle, so there the top band comes down to meet the bottom one.
    const bool meet = screen.width > m_middleWidth && m_goBgBottom && m_goBgBottom->node()->activeSelf();
    const float stand = meet ? std::min(m_topBandBottom, bottomTop) : m_topBandBottom;
    Place(*m_goBgTop, cx, stand, screen.width, screen.yMax() - stand);
  }
}

void GameBg::PlayAni(FireAniType type) {
  if (m_aniIdx < 0 || m_aniIdx >= static_cast<int>(m_ani.size()) || !m_ani[static_cast<size_t>(m_aniIdx)]) return;
  // Names count from 1, so index 0 plays "Ani_fire_building_01_idle" or its "die" counterpart.
  m_ani[static_cast<size_t>(m_aniIdx)]->Play(Format(FireAniName[static_cast<size_t>(type)], m_aniIdx + 1));
}

void GameBg::ShowFireTurnOff() {
  if (m_turnOff) StopRoutine(m_turnOff);
  m_turnOff = {};
  // On an inactive node no routine starts, so neither the animation nor the smoke changes.
  if (node()->activeInHierarchy()) m_turnOff = StartRoutine(CoFireTurnOff());
}

engine::Routine GameBg::CoFireTurnOff() {
  PlayAni(FireAniType::TurnOff);
  co_await engine::WaitSeconds{SmokeStopTime};
  // Checked again after the wait, since the smoke list may be shorter than the index or hold a
  // null.
  if (m_aniIdx >= 0 && m_aniIdx < static_cast<int>(m_goEffectSmoke.size()) && m_goEffectSmoke[static_cast<size_t>(m_aniIdx)])
    m_goEffectSmoke[static_cast<size_t>(m_aniIdx)]->Stop();
  m_turnOff = {};
}

}  // namespace firelane
