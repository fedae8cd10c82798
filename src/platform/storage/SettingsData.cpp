/*
 * Turns the key and value map into bytes and back. The form is a 32-bit count, then for each entry
 * a kind byte, the key, and either a 32-bit integer or a string; keys and strings carry their
 * length in front. Parse accepts the input only as a whole, so a caller gets complete data or
 * none.
 */
#include "platform/storage/SettingsData.h"

#include <cstring>

namespace engine {
namespace {

// These numbers are part of the stored form, so changing one makes existing files unreadable or
// misread.
enum : uint8_t { KindInt = 1, KindString = 2 };

// Lowest byte first whatever the machine: 258 becomes 02 01 00 00.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void PutBytes(std::vector<uint8_t>& out, const std::string& s) {
  PutU32(out, static_cast<uint32_t>(s.size()));
  out.insert(out.end(), s.begin(), s.end());
}

// Bounds-checked reading; every method fails once the input runs out.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : m_bytes(bytes) {}
  bool U8(uint8_t& v) {
    if (m_pos + 1 > m_bytes.size()) return false;
    v = m_bytes[m_pos++];
    return true;
  }
  bool U32(uint32_t& v) {
    // Written as a subtraction because m_pos never exceeds the size, so it cannot wrap around.
    if (m_bytes.size() - m_pos < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(m_bytes[m_pos + i]) << (8 * i);
    m_pos += 4;
    return true;
  }
  // The length is compared with what is left before anything is copied, so a huge false length
  // costs no memory.
  bool Bytes(std::string& s) {
    uint32_t n = 0;
    if (!U32(n) || m_bytes.size() - m_pos < n) return false;
    s.assign(reinterpret_cast<const char*>(m_bytes.data() + m_pos), n);
    m_pos += n;
    return true;
  }
  bool atEnd() const { return m_pos == m_bytes.size(); }

 private:
  std::span<const uint8_t> m_bytes;
  std::size_t m_pos = 0;
};

}  // namespace

int SettingsData::GetInt(const std::string& key, int defaultValue) const {
  auto it = m_values.find(key);
  if (it == m_values.end()) return defaultValue;
  // A key stored with the other type gives the default, without conversion.
  if (const auto* v = std::get_if<int32_t>(&it->second)) return *v;
  return defaultValue;
}

std::string SettingsData::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = m_values.find(key);
  if (it == m_values.end()) return defaultValue;
  if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
  return defaultValue;
}

// One entry "a" = 5 gives 14 bytes: 01 00 00 00, 01, 01 00 00 00 61, 05 00 00 00.
std::vector<uint8_t> SettingsData::Serialize() const {
  std::vector<uint8_t> out;
  PutU32(out, static_cast<uint32_t>(m_values.size()));
  for (const auto& [key, value] : m_values) {
    if (const auto* i = std::get_if<int32_t>(&value)) {
      out.push_back(KindInt);
      PutBytes(out, key);
      PutU32(out, static_cast<uint32_t>(*i));
    } else {
      out.push_back(KindString);
      PutBytes(out, key);
      PutBytes(out, std::get<std::string>(value));
    }
  }
  return out;
}

std::optional<SettingsData> SettingsData::Parse(std::span<const uint8_t> bytes) {
  Reader in(bytes);
  uint32_t count = 0;
  if (!in.U32(count)) return std::nullopt;
  SettingsData data;
  // Nothing is reserved from count, so a false large count simply fails when the input runs out.
  for (uint32_t n = 0; n < count; ++n) {
    uint8_t kind = 0;
    std::string key;
    if (!in.U8(kind) || !in.Bytes(key)) return std::nullopt;
    Value value;
    if (kind == KindInt) {
      uint32_t raw = 0;
      if (!in.U32(raw)) return std::nullopt;
      // Undoes the cast in Serialize, so -1 travels as FF FF FF FF and comes back as -1.
      value = static_cast<int32_t>(raw);
    } else if (kind == KindString) {
      std::string s;
      if (!in.Bytes(s)) return std::nullopt;
      value = std::move(s);
    } else {
      return std::nullopt;
    }
    // A repeated key rejects the whole input, since a map never writes one twice.
    if (!data.m_values.emplace(std::move(key), std::move(value)).second) return std::nullopt;
  }
  // Bytes left over mean that the count and the contents disagree.
  if (!in.atEnd()) return std::nullopt;
  return data;
}

}  // namespace engine
