#pragma once
// Where an effect follows a widget's draw order: just in front of it or just behind it.
namespace firelane {

struct RenderQueueModifier {
  enum class renderType { front = 0, back = 1 };
};

}  // namespace firelane
