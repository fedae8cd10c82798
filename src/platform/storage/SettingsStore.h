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

  // Why saving is refused (found on opening) or why the last Save() failed, so that the
  // player is told the real cause; None after a save that worked.
  enum class Trouble {
    None,
    OtherInstance,  // another instance holds the folder's lock
    NoLock,         // the lock cannot be taken (a folder or link in its place, no permission)
    Unreadable,     // the saved file exists but cannot be read: it is left alone, not replaced
    NotPermitted,   // the folder or a file in it may not be written
    NoSpace,        // the device or the quota is full
    NotAFolder,     // the data folder's name is taken by a file
    PathTooLong,
    Failed,         // any other failure of the device
  };
  virtual Trouble trouble() const { return Trouble::None; }

  // Decrypts bytes of an encrypted resource (a table built by the build's encryption tool).
  // Empty when the bytes are damaged or were made with another key.
  virtual std::optional<std::vector<uint8_t>> DecryptResource(const std::vector<uint8_t>& bytes) const = 0;

  // The store the game uses; never null once the application (or a test) installed one.
  static SettingsStore* current();
  static void SetCurrent(SettingsStore* store);
};

}  // namespace engine
