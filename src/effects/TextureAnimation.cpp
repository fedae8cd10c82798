/*
 * Steps through a texture list by counting fixed updates, restarting or stopping after the last
 * one.
 */
#include "effects/TextureAnimation.h"

#include "platform/core/Node.h"
#include "platform/ui/UITexture.h"

namespace firelane {

void TextureAnimation::InitTexture() {
  m_textureIdx = 0;
  m_frame = m_nextTextureFrame;
  if (m_goTexture && !m_texture.empty()) m_goTexture->mainTexture = m_texture[0];
  m_isPlay = true;
}

void TextureAnimation::FixedUpdate() {
  if (!m_isPlay) return;
  // With m_nextTextureFrame at 3, the third step changes the texture.
  if (--m_frame <= 0) SetNextTexture();
}

void TextureAnimation::SetNextTexture() {
  ++m_textureIdx;
  if (m_textureIdx < static_cast<int>(m_texture.size())) {
    if (m_goTexture) m_goTexture->mainTexture = m_texture[static_cast<size_t>(m_textureIdx)];
    // Only the last texture gets the extra wait, even without looping.
    m_frame = m_nextTextureFrame + (m_textureIdx == static_cast<int>(m_texture.size()) - 1 ? m_loopWaitFrame : 0);
    return;
  }
  if (m_loop) {
    InitTexture();
  } else {
    // Steps back from the past-the-end index so textureIdx names the texture still shown.
    m_textureIdx = static_cast<int>(m_texture.size()) - 1;
    m_isPlay = false;
  }
}


}  // namespace firelane
