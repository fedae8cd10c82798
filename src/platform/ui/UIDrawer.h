#pragma once
// Turns the UI trees of a scene into a draw list: each root's panels by depth (ties: hierarchy
// order), each panel's widgets by depth (ties: hierarchy order), every vertex's alpha times
// the alpha of its ancestor panels and widgets, clipped by the clipping panels above it.
#include <functional>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/ui/UIGeometry.h"

namespace engine {

class Renderer;
class Scene;
class UIRoot;
class UIWidget;
struct ClipSpec;

// What a widget's before/after hook gets: the list being built and this widget's place.
class UIDrawContext {
 public:
  DrawList& list;
  UIRoot& root;
  const UIWidget& widget;
  float parentAlpha;  // alpha of the panels and widgets above the widget

  Vec2 WorldToScreen(Vec3 world) const;
  // Adds a convex polygon given in screen pixels, clipped like the widget.
  void AddScreenPolygon(Texture* texture, const Vertex* vertices, int count);

  UIDrawContext(DrawList& l, UIRoot& r, const UIWidget& w, float a, const std::vector<ClipSpec>* clips)
      : list(l), root(r), widget(w), parentAlpha(a), m_clips(clips) {}

 private:
  const std::vector<ClipSpec>* m_clips;
};

class UIDrawer {
 public:
  // Every active root of the scene, in hierarchy order.
  static void Build(Scene& scene, DrawList& out);
  static void BuildRoot(UIRoot& root, DrawList& out);
  // Every root and then the overlays: the whole frame, ready to submit or compare.
  static void BuildFrame(Scene& scene, DrawList& out);
  // Builds into a reused list, adds the overlays and submits it to the renderer's target.
  static void Draw(Scene& scene, Renderer& renderer);
  // Drawn over every UI root, in screen pixels (development readouts); returns an id.
  static int AddOverlay(std::function<void(DrawList&)> overlay);
  static void RemoveOverlay(int id);
};

}  // namespace engine
