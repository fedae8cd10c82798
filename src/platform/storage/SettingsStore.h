#pragma once
// The settings store: integers and strings by key, written to lasting storage only on Save().
// The game reaches the one in use through SettingsStore::current(); tests install an
// in-memory one.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  // Writes the store to lasting storage; false (and a logged error) when that failed.
  virtual bool Save() = 0;

  // What opening the store had to do: nothing, put a damaged file's backup in its place, or
  // start empty because neither could be read. The game tells the player about the last two.
  enum class Recovery { None, FromBackup, Lost };
  virtual Recovery recovery() const { return Recovery::None; }

  // Decrypts bytes of an encrypted resource (a table built by the build's encryption tool).
  // Empty when the bytes are damaged or were made with another key.
  virtual std::optional<std::vector<uint8_t>> DecryptResource(const std::vector<uint8_t>& bytes) const = 0;

  // The store the game uses; never null once the application (or a test) installed one.
  static SettingsStore* current();
  static void SetCurrent(SettingsStore* store);
};

}  // namespace engine
