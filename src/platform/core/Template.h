#pragma once
// A template (prefab): builds a node tree under the root the scene gives it. The scene wakes
// the new components only after the builder has set every field.
#include <functional>
#include <string>
#include <utility>

namespace engine {

class Node;

class Template {
 public:
  using Builder = std::function<void(Node& root)>;
  Template() = default;
  Template(std::string name, Builder builder) : m_name(std::move(name)), m_builder(std::move(builder)) {}

  const std::string& name() const { return m_name; }
  explicit operator bool() const { return static_cast<bool>(m_builder); }
  void Build(Node& root) const { m_builder(root); }

 private:
  std::string m_name;
  Builder m_builder;
};

}  // namespace engine
