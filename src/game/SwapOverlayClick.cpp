/*
 * Passes a tap on to the tile, whose own state check decides whether it counts; tile must be set
 * before the first tap.
 */
#include "game/SwapOverlayClick.h"

#include "game/Tile.h"

namespace firelane {

void SwapOverlayClick::OnClick() { first ? tile->OnClickedSwapA() : tile->OnClickedShowB(); }

}  // namespace firelane
