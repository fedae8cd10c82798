#pragma once
// The layers under what moves, kept as one picture: a frame whose moving parts lie over several
// still ones (a background, a board) repaints a damaged rectangle with one copy of that picture
// and then only the batches above it, rather than every layer there. The picture is mended where
// its own layers change, like the frame itself.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/DrawList.h"
#include "platform/render/Texture.h"

namespace engine {

class Renderer;

class StillLayers {
 public:
  // Paints `next` inside `damage` (rectangles that do not overlap) on the renderer's current
  // target, which shows `previous` elsewhere; the same pixels there as clearing to `clear` and
  // submitting `next` clipped. `previous` is the list last painted (through this or not).
  void Paint(Renderer& renderer, const DrawList& previous, const DrawList& next, const std::vector<IntRect>& damage,
             Color clear);
  // Drops the kept picture (its target's pixels are gone, or it no longer matches the screen).
  void Forget();
  // How many batches the kept picture holds (0: none kept).
  size_t keptBatches() const { return m_batches; }
  // How often the picture was painted whole (a new split, size or renderer).
  int rebuilds() const { return m_rebuilds; }

 private:
  struct Layer {
    uint64_t textureId;
    BlendMode blend;
    bool operator==(const Layer&) const = default;
  };
  bool StillMatches(const Renderer& renderer, const DrawList& list, IntVec2 size) const;
  size_t ChooseSplit(const DrawList& previous, const DrawList& next, IntVec2 size) const;

  std::shared_ptr<Texture> m_image;
  size_t m_batches = 0;
  std::vector<Layer> m_layers;  // what the kept batches draw with, in order
  uint64_t m_renderer = 0, m_epoch = 0;
  size_t m_candidate = 0;  // the split last frame chose, built when the next frame chooses it again
  int m_rebuilds = 0;
  Color m_clear{0, 0, 0, 1};
};

}  // namespace engine
