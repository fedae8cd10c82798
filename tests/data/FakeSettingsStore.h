/*
 * Keeps integer and string settings in two public maps that a test can fill or inspect directly,
 * and installs itself as the current store when constructed. Encrypt() produces the bytes that
 * DecryptResource() accepts, so a test can write a resource table and have it read back through
 * the store.
 */
#pragma once
// An in-memory settings store for tests. Its "cipher" is a marker and a byte mask: enough to
// tell a table made for this store from plain or damaged bytes.
#include <map>
#include <string>

#include "platform/storage/SettingsStore.h"

namespace testsupport {

class FakeSettingsStore : public engine::SettingsStore {
 public:
  FakeSettingsStore() { SetCurrent(this); }
  ~FakeSettingsStore() override {
    // A store installed later stays current when this one is destroyed.
    if (current() == this) SetCurrent(nullptr);
  }

  int GetInt(const std::string& key, int defaultValue = 0) const override {
    auto it = ints.find(key);
    return it == ints.end() ? defaultValue : it->second;
  }
  void SetInt(const std::string& key, int value) override { ints[key] = value; }
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const override {
    auto it = strings.find(key);
    return it == strings.end() ? defaultValue : it->second;
  }
  void SetString(const std::string& key, const std::string& value) override { strings[key] = value; }
  bool HasKey(const std::string& key) const override { return ints.count(key) || strings.count(key); }
  void DeleteKey(const std::string& key) override {
    ints.erase(key);
    strings.erase(key);
  }
  void DeleteAll() override {
    ints.clear();
    strings.clear();
  }
  bool Save() override {
    ++saves;
    // Only the integers are copied; strings set before a save do not appear in saved.
    saved = ints;
    return true;
  }
  std::optional<std::vector<uint8_t>> DecryptResource(const std::vector<uint8_t>& bytes) const override {
    // Fewer than four bytes or another marker gives nullopt, while the marker alone gives an empty
    // table.
    if (bytes.size() < 4 || std::string(bytes.begin(), bytes.begin() + 4) != "ENC1") return std::nullopt;
    std::vector<uint8_t> out(bytes.begin() + 4, bytes.end());
    // XOR with the same mask undoes Encrypt(): 'A' is 0x41, stored as 0x1B, and 0x1B ^ 0x5A is
    // 0x41 again.
    for (auto& b : out) b ^= 0x5A;
    return out;
  }
  static std::vector<uint8_t> Encrypt(const std::string& text) {
    std::vector<uint8_t> out{'E', 'N', 'C', '1'};
    for (char c : text) out.push_back(static_cast<uint8_t>(c) ^ 0x5A);
    return out;
  }

  std::map<std::string, int> ints;
  std::map<std::string, std::string> strings;
  std::map<std::string, int> saved;  // what the last Save() wrote
  int saves = 0;
};

}  // namespace testsupport
