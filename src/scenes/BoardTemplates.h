#pragma once
// The board's scene parts: the tile (road picture, hint picture, markers, fireman, burning
// building, call-for-help, swap overlays, hint highlight), the truck, the star pick-up burst
// and the scenery. Every layout number of the board lives in BoardTemplates.cpp.
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Template.h"

namespace engine {
class Node;
class Scene;
class UIAnchor;
class UILabel;
}  // namespace engine

namespace firelane {

class GameWaterPipe;
class GameBg;

// The swap marks draw in a panel of swapPanelDepth: above the truck's panel.
engine::Template MakeTileTemplate(int swapPanelDepth);
engine::Template MakeTruckTemplate();
engine::Template MakeStarBurstTemplate();

// A board under parent, centred there, with its tile, hint, truck and effect parts set; the
// panels give tiles, truck and hint layer their draw order from panelDepth up.
GameWaterPipe* BuildBoard(engine::Scene& scene, engine::Node* parent, int panelDepth);
// Sizes the slab under the tiles (seen through empty cells) to the board's map.
void FitBoardBacking(GameWaterPipe& board, int countX, int countY, int cellWidth, int cellHeight);
// Pins a node to the board's place, y above the screen's centre at the design's height. Where
// the screen is taller, the board and what stands on it (the scenery's building, the ready
// banner) move down by a share of the extra height, so it goes to the sky above the board
// more than to the ground between the board and the buttons.
engine::UIAnchor* AnchorToBoardPlace(engine::Node* node, float y);
// The game background (bands and the large burning building) under parent, laid out over the
// whole screen again whenever its size changes; its building stays on the board's place.
GameBg* BuildScenery(engine::Scene& scene, engine::Node* parent, int panelDepth);
// A label on a dark plate (`hud_plate`) that grows with its text, so it reads over any pack's art.
engine::UILabel* BuildPlateLabel(engine::Node* parent, const std::string& name, engine::Vec3 pos, int fontSize, int depth);
// The Game atlas for the parts the animation player creates; call before building.
void UseGameAtlasForAnimatedParts();

}  // namespace firelane
