#pragma once
// Lays its children out in cells, row by row (or column by column), wrapping after
// maxPerLine, then shifts the block so that its pivot sits on the grid's origin.
#include <vector>

#include "platform/core/Component.h"

namespace engine {

class Node;

class UIGrid : public Component {
 public:
  enum class Arrangement { Horizontal, Vertical };
  enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

  Arrangement arrangement = Arrangement::Horizontal;
  int maxPerLine = 0;  // 0: one line
  float cellWidth = 200;
  float cellHeight = 200;
  Pivot pivot = Pivot::TopLeft;
  bool hideInactive = true;

  // Asks for a reposition in the next update (and wakes the grid for it).
  void SetRepositionNow();
  bool repositionNow() const { return m_repositionNow; }
  void Reposition();
  std::vector<Node*> GetChildList() const;

  void Start() override;
  void Update() override;

 private:
  bool m_repositionNow = false;
};

}  // namespace engine
