#pragma once
// The key/value map behind every settings store, and its byte form inside the sealed file.
// A key holds one value, an integer or a string; setting one kind replaces the other, and
// reading the other kind gives the default.
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class SettingsData {
 public:
  using Value = std::variant<int32_t, std::string>;

  int GetInt(const std::string& key, int defaultValue) const;
  void SetInt(const std::string& key, int value) { m_values[key] = static_cast<int32_t>(value); }
  std::string GetString(const std::string& key, const std::string& defaultValue) const;
  void SetString(const std::string& key, const std::string& value) { m_values[key] = value; }
  bool HasKey(const std::string& key) const { return m_values.count(key) != 0; }
  void DeleteKey(const std::string& key) { m_values.erase(key); }
  void DeleteAll() { m_values.clear(); }
  std::size_t size() const { return m_values.size(); }

  bool operator==(const SettingsData&) const = default;

  // Little-endian, length-prefixed: u32 count, then per entry u8 kind (1 int, 2 string),
  // u32 key length, key bytes, and an i32 or a u32 length and the string's bytes.
  std::vector<uint8_t> Serialize() const;
  // None unless the bytes are exactly one well-formed map (no trailing bytes, no duplicates).
  static std::optional<SettingsData> Parse(std::span<const uint8_t> bytes);

 private:
  std::map<std::string, Value> m_values;
};

}  // namespace engine
