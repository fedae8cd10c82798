#pragma once
// A map that enumerates in the order its keys were first added, as the tables and the saved
// star list need. Lookup by key is hashed; there is no removal but Clear.
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace firelane {

template <class K, class V>
class InsertionOrderedMap {
 public:
  using value_type = std::pair<K, V>;

  // False (and nothing changed) when the key is already there.
  bool Add(const K& key, V value) {
    if (m_index.count(key)) return false;
    m_index.emplace(key, m_items.size());
    m_items.emplace_back(key, std::move(value));
    return true;
  }
  // Adds or replaces, keeping the key's first place.
  void Set(const K& key, V value) {
    if (V* v = Find(key))
      *v = std::move(value);
    else
      Add(key, std::move(value));
  }
  V* Find(const K& key) {
    auto it = m_index.find(key);
    return it == m_index.end() ? nullptr : &m_items[it->second].second;
  }
  const V* Find(const K& key) const {
    auto it = m_index.find(key);
    return it == m_index.end() ? nullptr : &m_items[it->second].second;
  }
  bool Contains(const K& key) const { return m_index.count(key) > 0; }
  size_t size() const { return m_items.size(); }
  bool empty() const { return m_items.empty(); }
  void Clear() {
    m_items.clear();
    m_index.clear();
  }

  auto begin() const { return m_items.begin(); }
  auto end() const { return m_items.end(); }

 private:
  std::vector<value_type> m_items;
  std::unordered_map<K, size_t> m_index;
};

}  // namespace firelane
