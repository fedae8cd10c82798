#pragma once
// The top of a UI tree. World units are virtual pixels with the origin at the root (the
// screen's centre) and y up; the UI camera shows activeHeight of them over the screen's height.
//
// Tall-screen ratio: the 1080 x 1920 design keeps fitting the width on screens taller than
// 9:16. Until settled, every read of the manual, minimum or maximum height first computes a
// candidate ratio (unchanged when height/width <= 1920/1080, else (1920*w/1080)/h); an equal
// candidate counts a confirmation, a different one replaces the ratio and restarts the count;
// after InitRatioMax confirmations the ratio is settled. The heights read are divided by it.
// The ratio belongs to one screen size: when the size changes (a resized window, a rotation) it
// starts again from 1, so a resized screen gets the ratio a start at that size would.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class UIRoot : public Component {
 public:
  enum class Scaling { PixelPerfect, FixedSize, FixedSizeOnMobiles };
  static constexpr int InitRatioMax = 10;
  static constexpr int DesignWidth = 1080;
  static constexpr int DesignHeight = 1920;

  Scaling scaling = Scaling::FixedSize;
  bool ignoreMultiRatio = false;

  int manualHeight();
  int minimumHeight();
  int maximumHeight();
  void SetManualHeight(int h) { m_manualHeight = h; }
  void SetMinimumHeight(int h) { m_minimumHeight = h; }
  void SetMaximumHeight(int h) { m_maximumHeight = h; }
  // The UI's virtual height: what the screen's height shows.
  int activeHeight();
  // 1 when ignoreMultiRatio is set, otherwise the shared tall-screen ratio.
  float GetMultiRatio() const;

  // The ratio is one for the whole screen, shared by every root.
  static float multiRatio() { return s_ratio; }
  static bool multiRatioSettled() { return s_settled; }
  static int multiRatioConfirmations() { return s_confirmations; }
  static void ResetMultiRatio();

  // Reads the active height for this frame (Update and the drawer call it).
  void Refresh();
  // The active height as of the last Refresh.
  int frameHeight() const { return m_frameHeight; }
  // Screen pixels (y down) <-> world space, through this root's camera.
  Vec2 WorldToScreen(Vec3 world) const;
  Vec3 ScreenToWorld(Vec2 screen) const;
  // Screen pixels per virtual pixel.
  float pixelSizeAdjustment();

  UIRoot();
  ~UIRoot() override;
  // Every root alive, in creation order.
  static const std::vector<UIRoot*>& list();

  void Awake() override { Refresh(); }
  void Update() override { Refresh(); }

 private:
  static void RefreshRatio();
  int Divided(int height);

  int m_manualHeight = DesignHeight;
  int m_minimumHeight = 320;
  int m_maximumHeight = 1536;
  int m_frameHeight = DesignHeight;
  static inline float s_ratio = 1;
  static inline int s_confirmations = 0;
  static inline bool s_settled = false;
  static inline int s_width = 0, s_height = 0;  // the screen the ratio was found for
};

}  // namespace engine
