#pragma once
// A frame's geometry in painter's order: triangles grouped into batches that share a
// texture, so consecutive widgets of one atlas become one draw call.
#include <vector>

#include "platform/render/Texture.h"
#include "platform/render/Vertex.h"

namespace engine {

class Renderer;

struct DrawBatch {
  Texture* texture = nullptr;  // null: untextured (vertex colours only)
  int firstIndex = 0;
  int indexCount = 0;
};

class DrawList {
 public:
  void Clear();
  // Appends triangles; indices are relative to the given vertices.
  void AddTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount);
  // Appends a convex polygon as a fan.
  void AddPolygon(Texture* texture, const Vertex* vertices, int vertexCount);
  void AddQuad(Texture* texture, const Vertex (&corners)[4]) { AddPolygon(texture, corners, 4); }

  const std::vector<Vertex>& vertices() const { return m_vertices; }
  const std::vector<int>& indices() const { return m_indices; }
  const std::vector<DrawBatch>& batches() const { return m_batches; }
  bool empty() const { return m_batches.empty(); }

  // Draws every batch in order on the renderer's current target.
  void Submit(Renderer& renderer) const;

 private:
  DrawBatch& BatchFor(Texture* texture);
  std::vector<Vertex> m_vertices;
  std::vector<int> m_indices;
  std::vector<DrawBatch> m_batches;
};

}  // namespace engine
