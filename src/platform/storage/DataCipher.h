#pragma once
// Authenticated encryption of the settings file and of the encrypted resources (tables).
// Sealed form: 4-byte magic, 1-byte version, 24-byte nonce, then the secretbox (16-byte MAC
// and ciphertext). Each kind of data is sealed with its own subkey of the data key, so bytes
// of one kind never open as the other.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

enum class SealedKind : uint8_t { Settings, Resource };

enum class OpenError { None, Empty, TooShort, WrongMagic, UnsupportedVersion, AuthenticationFailed };

struct OpenResult {
  OpenError error = OpenError::None;
  std::vector<uint8_t> plain;
  bool ok() const { return error == OpenError::None; }
};

class DataCipher {
 public:
  static constexpr std::size_t KeySize = 32;
  static constexpr std::size_t NonceSize = 24;
  static constexpr std::size_t HeaderSize = 4 + 1 + NonceSize;
  static constexpr std::size_t MacSize = 16;
  static constexpr uint8_t Version = 1;

  explicit DataCipher(const std::array<uint8_t, KeySize>& key);
  ~DataCipher();
  DataCipher(const DataCipher&) = default;
  DataCipher& operator=(const DataCipher&) = default;

  // The key this build was configured with (config/data.key unless the build chose another).
  static const DataCipher& BuildKey();
  // The build's key is the development key committed to the repository (protects nothing
  // against anyone who has the repository).
  static bool BuildKeyIsCommitted();
  // 64 hex digits; none when the text is not exactly that.
  static std::optional<DataCipher> FromHex(std::string_view hex);

  // A fresh random nonce on every call.
  std::vector<uint8_t> Seal(SealedKind kind, std::span<const uint8_t> plain) const;
  // The nonce is a keyed hash of the contents, so equal input gives equal output
  // (reproducible builds of the resources).
  std::vector<uint8_t> SealStable(SealedKind kind, std::span<const uint8_t> plain) const;
  OpenResult Open(SealedKind kind, std::span<const uint8_t> sealed) const;

  // A short English phrase for log lines.
  static const char* Describe(OpenError error);

 private:
  std::vector<uint8_t> SealWithNonce(SealedKind kind, std::span<const uint8_t> plain,
                                     const std::array<uint8_t, NonceSize>& nonce) const;
  const std::array<uint8_t, KeySize>& SubKey(SealedKind kind) const;

  std::array<uint8_t, KeySize> m_settingsKey{};
  std::array<uint8_t, KeySize> m_resourceKey{};
  std::array<uint8_t, KeySize> m_nonceKey{};
};

}  // namespace engine
