#pragma once
// The camera blur on render targets, as a backdrop pass: what the frame drew before the mark
// goes into a screen-sized target, is halved `downsample` times with linear filtering (each
// halving averages), blurred `iterations` times at that size by averaging the image with four
// copies moved out (across, then diagonally, 1 pixel, then 2...), and stretched back with
// linear filtering. `interpolation` is the blurred copy's opacity over the sharp one.
// The blurred image is kept: while the same content lies under the mark, on the same renderer
// at the same size, the frame draws the kept image and none of the passes. With a refresh
// interval, content that changes under the mark (ambient loops behind a popup) is blurred again
// only once the kept image is that old: blurred motion needs few frames.
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/DrawList.h"
#include "platform/render/Texture.h"

namespace engine {

struct BlurSettings {
  float interpolation = 1;
  int downsample = 1;
  int iterations = 1;
  // Under a moving backdrop, blur again at most this often (unscaled seconds); 0: every change.
  float refreshSeconds = 0;
};

class BlurEffect : public BackdropPass {
 public:
  BlurSettings settings;

  bool BeginBackdrop(Renderer& renderer, uint64_t content) override;
  void EndBackdrop(Renderer& renderer) override;
  void RedrawBackdrop(Renderer& renderer) override;
  uint64_t Fingerprint() const override;
  uint64_t ContentShown(uint64_t content) override;

  // How many times the passes ran (not counting frames that drew the kept image).
  int blurCount() const { return m_blurCount; }
  // Forgets the kept image: the next frame blurs again.
  void Invalidate() { m_kept = false; }

  // The targets in use, in the order of the passes: the captured frame, the halvings, the
  // two images the iterations alternate between.
  const std::vector<std::shared_ptr<Texture>>& targets() const { return m_targets; }

 private:
  Texture* Target(size_t index, int width, int height);
  void Compose(Renderer& renderer);

  std::vector<std::shared_ptr<Texture>> m_targets;
  Texture* m_frameTarget = nullptr;  // what the frame drew into before the pass
  IntVec2 m_size;
  bool m_capturing = false;
  bool m_drawKept = false;
  // What the kept image was made of.
  bool m_kept = false;
  uint64_t m_keptContent = 0, m_keptFingerprint = 0, m_keptRenderer = 0, m_keptEpoch = 0;
  IntVec2 m_keptSize;
  double m_keptAt = 0;  // unscaled time the kept image was made
  Texture* m_image = nullptr;  // the blurred result among m_targets
  int m_blurCount = 0;
};

}  // namespace engine
