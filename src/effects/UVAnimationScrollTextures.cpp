/*
 * Scrolls a texture by writing the elapsed fraction of a cycle as its UV offset. Reset starts the
 * clock at offset zero, and LateUpdate removes finished cycles before it applies the rest. A run
 * limited by Times ends back at offset zero.
 */
#include "effects/UVAnimationScrollTextures.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/ui/UITexture.h"

namespace firelane {



void UVAnimationScrollTextures::Awake() {
  if (!m_renderer) m_renderer = node()->GetComponent<engine::UITexture>();
}

void UVAnimationScrollTextures::Reset() {
  m_playing = true;
  m_runs = 0;
  m_startTime = engine::Time::time;
  SetOffset(0, 0);
}

void UVAnimationScrollTextures::SetOffset(float x, float y) {
  m_offset = {x, y};
  // A scrolled texture keeps its whole size; the rectangle wraps past the edge.
  if (m_renderer) m_renderer->uvRect = {x, -y, 1, 1};
}

void UVAnimationScrollTextures::LateUpdate() {
  if (!m_renderer || !m_playing || duration == 0) return;
  if (m_frameX == FrameDirectionX::None && m_frameY == FrameDirectionY::None) return;
  float t = engine::Time::time - m_startTime;
  // Each cycle is removed singly so that it counts as a run: with a duration of 0.5, t = 1.2
  // counts two and leaves 0.2, so p is 0.4.
  while (t >= duration) {
    m_startTime += duration;
    if (m_stype == Style::Times && ++m_runs >= m_times) {
      SetOffset(0, 0);
      m_playing = false;
      return;
    }
    t -= duration;
  }
  const float p = t / duration;
  // Left and Down go from 1 towards 0, the reverse of Right and Up.
  const float x = m_frameX == FrameDirectionX::Right ? p : m_frameX == FrameDirectionX::Left ? 1 - p : 0;
  const float y = m_frameY == FrameDirectionY::Up ? p : m_frameY == FrameDirectionY::Down ? 1 - p : 0;
  SetOffset(x, y);
}

}  // namespace firelane
