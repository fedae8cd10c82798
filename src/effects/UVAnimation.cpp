/*
 * Plays a grid of cells by computing the cell from the time since the cycle began, so a slow frame
 * skips cells and does not slow the animation. Reset derives the cell size and shows cell 0;
 * LateUpdate then picks an index, and SetMaterial turns it into an offset for the widget.
 */
#include "effects/UVAnimation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/ui/UITexture.h"

namespace firelane {

namespace {
// A material offset (y from the bottom) and scale as the widget's UV rectangle (y from the top).
void ApplyUV(engine::UITexture* t, engine::Vec2 offset, engine::Vec2 scale) {
  // For the top row of four, an offset of 0.75 and a scale of 0.25 give a rectangle y of 0.
  if (t) t->uvRect = {offset.x, 1.f - offset.y - scale.y, scale.x, scale.y};
}
}  // namespace

void UVAnimation::Awake() {
  if (!m_renderer) m_renderer = node()->GetComponent<engine::UITexture>();
}

void UVAnimation::Reset() {
  m_playing = true;
  m_runs = 0;
  m_startTime = engine::Time::time;
  m_uvTileX = std::max(1, m_uvTileX);
  m_uvTileY = std::max(1, m_uvTileY);
  m_frameSize = {1.f / static_cast<float>(m_uvTileX), 1.f / static_cast<float>(m_uvTileY)};
  SetMaterial(0);
}

void UVAnimation::SetMaterial(int index) {
  m_index = index;
  // Cells run left to right, then downwards: in a 4 by 4 sheet index 6 is column 2, row 1, at
  // offset (0.5, 0.5).
  const int column = index % std::max(1, m_uvTileX), row = index / std::max(1, m_uvTileX);
  m_offset = {m_frameSize.x * static_cast<float>(column),
              1.f - m_frameSize.y - m_frameSize.y * static_cast<float>(row)};
  m_scale = m_frameSize;
  ApplyUV(m_renderer, m_offset, m_scale);
}

void UVAnimation::LateUpdate() {
  const int n = m_uvTileX * m_uvTileY;
  if (!m_playing || n <= 1 || frameTime <= 0) return;
  int index = static_cast<int>((engine::Time::time - m_startTime) / frameTime);
  if (index == m_index) return;
  if (index >= n) {
    // Moving the start by one whole cycle keeps the surplus time for the next one.
    m_startTime += frameTime * static_cast<float>(n);
    if (m_stype == Style::Times) {
      ++m_runs;
      index = 0;
      if (m_runs >= m_times) {
        // The last run ends on the final cell and holds it.
        index = n - 1;
        m_playing = false;
      }
    } else {
      index %= n;
    }
  }
  SetMaterial(index);
}


}  // namespace firelane
