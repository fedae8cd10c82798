#pragma once
// Where two frames' pictures differ: rectangles of the screen that cover every triangle drawn
// differently (moved, recoloured, another texture or pixel version) in either frame. Redrawing
// only those, clipped, paints the same picture as redrawing all, for a fraction of the fill.
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/Vertex.h"

namespace engine {

// The rectangles (at most maxRects, within the screen, none overlapping another) where `next`
// differs from `previous`; empty when they paint the same picture. A frame whose backdrop pass
// differs from the last one's (another pass, settings or content below it) is damaged everywhere.
std::vector<IntRect> FrameDamage(const DrawList& previous, const DrawList& next, int screenWidth, int screenHeight,
                                 int maxRects = 4);
// The same for what the two lists draw before the given index counts (their first batches),
// backdrops aside.
std::vector<IntRect> FrameDamageBelow(const DrawList& previous, int previousEnd, const DrawList& next, int nextEnd,
                                      int screenWidth, int screenHeight, int maxRects = 4);

}  // namespace engine
