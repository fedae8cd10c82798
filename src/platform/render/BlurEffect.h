#pragma once
// The camera blur on render targets, as a backdrop pass: what the frame drew before the mark
// goes into a screen-sized target, is halved `downsample` times with linear filtering (each
// halving averages), blurred `iterations` times at that size by averaging the image with four
// copies moved out (across, then diagonally, 1 pixel, then 2...), and stretched back with
// linear filtering. `interpolation` is the blurred copy's opacity over the sharp one.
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
};

class BlurEffect : public BackdropPass {
 public:
  BlurSettings settings;

  void BeginBackdrop(Renderer& renderer) override;
  void EndBackdrop(Renderer& renderer) override;
  uint64_t Fingerprint() const override;

  // The targets in use, in the order of the passes: the captured frame, the halvings, the
  // two images the iterations alternate between.
  const std::vector<std::shared_ptr<Texture>>& targets() const { return m_targets; }

 private:
  Texture* Target(size_t index, int width, int height);

  std::vector<std::shared_ptr<Texture>> m_targets;
  Texture* m_frameTarget = nullptr;  // what the frame drew into before the pass
  IntVec2 m_size;
  bool m_capturing = false;
};

}  // namespace engine
