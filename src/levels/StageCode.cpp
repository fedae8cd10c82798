/*
 * Packs a quiz and its answer into one short text and unpacks them again. Encode puts the fields
 * through BitWriter, appends a checksum of the padded bytes and spells the result with ToText.
 * Decode goes backwards through FromText, the checksum and BitReader, and has to read the fields
 * in the very order Encode wrote them. The answer is stored as its differences from the quiz, so
 * the quiz must be rebuilt first. DecodePlayable then puts the decoded boards through the stage
 * rules and the solver.
 */
#include "levels/StageCode.h"

#include <array>
#include <cstdint>
#include <vector>

#include "common/Format.h"
#include "levels/BoardCheck.h"

namespace firelane::StageCode {
namespace {

// The tile keys a version-1 code can name, by their 5-bit index. Fixed for the version: a new
// tile gets a new version, so old codes keep their meaning.
constexpr std::array<int, 21> Keys{100, 1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16, 21, 22, 23, 24, 31, 32, 33, 34};
// The widths bound what fits: 6 bits number the 64 cells of an 8 by 8 board, 2 bits count up to 3
// stars, and 5 bits leave room for 32 keys. Changing a width changes the layout of existing codes.
constexpr int KeyBits = 5, CellBits = 6, CountBits = 2, VersionBits = 4, SizeBits = 3;
constexpr const char* Alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

// The position in Keys is what gets written, so reordering the table would change the meaning of
// old codes. A key not in it, CellKey's -1 included, gives -1.
int KeyIndex(int key) {
  for (size_t i = 0; i < Keys.size(); ++i)
    if (Keys[i] == key) return static_cast<int>(i);
  return -1;
}

// Bit-by-bit CRC-32 without a table. The subtraction makes a mask of all ones when the low bit is
// set and zero otherwise, so the polynomial is applied without a branch.
uint32_t Crc32(const std::vector<uint8_t>& bytes) {
  uint32_t c = 0xFFFFFFFFU;
  for (uint8_t b : bytes) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320U & (0U - (c & 1U)));
  }
  return ~c;
}

class BitWriter {
 public:
  // Highest bit first, matching the order in which BitReader::Get rebuilds a value.
  void Put(uint32_t value, int bits) {
    for (int i = bits - 1; i >= 0; --i) m_bits.push_back(((value >> i) & 1U) != 0);
  }
  std::vector<uint8_t> Bytes() const {
    // Rounds up to whole bytes; the unused low bits of the last one stay zero, which
    // OnlyPaddingLeft later insists on.
    std::vector<uint8_t> out((m_bits.size() + 7) / 8, 0);
    for (size_t i = 0; i < m_bits.size(); ++i)
      if (m_bits[i]) out[i / 8] |= static_cast<uint8_t>(0x80U >> (i % 8));
    return out;
  }

 private:
  std::vector<bool> m_bits;
};

// Keeps a reference, so the byte vector must outlive the reader and stay unchanged while it is in
// use.
class BitReader {
 public:
  explicit BitReader(const std::vector<uint8_t>& bytes) : m_bytes(bytes) {}
  // False once the bits run out; the value read is then meaningless.
  bool Get(int bits, uint32_t& value) {
    value = 0;
    for (int i = 0; i < bits; ++i, ++m_pos) {
      if (m_pos >= m_bytes.size() * 8) return false;
      value = (value << 1) | ((m_bytes[m_pos / 8] >> (7 - m_pos % 8)) & 1U);
    }
    return true;
  }
  // What is left is the zero padding of the last byte, and nothing more.
  bool OnlyPaddingLeft() const {
    const size_t total = m_bytes.size() * 8;
    // Get never moves m_pos beyond the total, so this subtraction cannot wrap. Eight or more bits
    // left would mean a whole surplus byte.
    if (total - m_pos >= 8) return false;
    for (size_t p = m_pos; p < total; ++p)
      if ((m_bytes[p / 8] >> (7 - p % 8)) & 1U) return false;
    return true;
  }

 private:
  const std::vector<uint8_t>& m_bytes;
  size_t m_pos = 0;
};

// Cells come out in ascending order, which GetStars requires when it reads them back. Star numbers
// are not stored; they follow from this order.
std::vector<int> StarCells(const BoardState& b) {
  std::vector<int> out;
  for (int i = 0; i < b.size() * b.size(); ++i)
    if (b.At(i).isStar()) out.push_back(i);
  return out;
}

bool PutStars(BitWriter& w, const BoardState& b) {
  const std::vector<int> stars = StarCells(b);
  if (stars.size() > 3) return false;
  w.Put(static_cast<uint32_t>(stars.size()), CountBits);
  for (int c : stars) w.Put(static_cast<uint32_t>(c), CellBits);
  return true;
}

int CellKey(const BoardState& b, int i) { return b.At(i).exists() ? b.At(i).key : -1; }

std::string ToText(const std::vector<uint8_t>& bytes) {
  std::string out;
  uint32_t acc = 0;
  int bits = 0;
  for (uint8_t b : bytes) {
    // Older bits simply shift out at the top; only the lowest `bits` bits still matter. The byte
    // 0xFF gives 31, 'Z', then the three bits left over are padded to 11100, 28, 'W'.
    acc = (acc << 8) | b;
    bits += 8;
    while (bits >= 5) {
      out += Alphabet[(acc >> (bits - 5)) & 31U];
      bits -= 5;
    }
  }
  if (bits > 0) out += Alphabet[(acc << (5 - bits)) & 31U];
  return out;
}

int SymbolOf(char c) {
  // Case is folded first so that the look-alike replacements below also catch 'o', 'i' and 'l'.
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (c == 'O') c = '0';
  if (c == 'I' || c == 'L') c = '1';
  for (int i = 0; i < 32; ++i)
    if (Alphabet[i] == c) return i;
  return -1;
}

// The bytes of a code text; false with the reason for a character outside the alphabet or a
// length no byte string gives.
bool FromText(std::string_view text, std::vector<uint8_t>& bytes, std::string& error) {
  std::vector<int> symbols;
  for (char c : text) {
    if (c == '-' || c == ' ') continue;  // grouping a person may add when copying by hand
    const int s = SymbolOf(c);
    if (s < 0) {
      error = Format("the code has a character that no code uses: '{0}'", std::string(1, c));
      return false;
    }
    symbols.push_back(s);
  }
  if (symbols.empty()) {
    error = "the code is empty";
    return false;
  }
  // Counted after grouping characters are dropped, so they use up none of the limit. The largest
  // stage, 8 by 8 with each cell changed and three stars on both boards, takes 751 bits, hence 94
  // bytes, 98 with the checksum, and 157 characters.
  if (symbols.size() > MaxLength) {
    error = Format("the code is too long ({0} characters, at most {1})", static_cast<int>(symbols.size()),
                   static_cast<int>(MaxLength));
    return false;
  }
  const size_t count = symbols.size() * 5 / 8;
  // Two symbols hold one byte and pass. Three hold 15 bits, still one byte, which needs only two
  // symbols, so that length is refused.
  if ((count * 8 + 4) / 5 != symbols.size()) {
    error = "the code is cut short or has characters too many";
    return false;
  }
  uint32_t acc = 0;
  int bits = 0;
  bytes.clear();
  for (int s : symbols) {
    acc = (acc << 5) | static_cast<uint32_t>(s);
    bits += 5;
    if (bits >= 8) {
      bytes.push_back(static_cast<uint8_t>(acc >> (bits - 8)));
      bits -= 8;
    }
  }
  // The leftover bits must be the zeros ToText padded with; otherwise several texts would decode
  // to the same bytes.
  if (acc & ((1U << bits) - 1U)) {
    error = "the code is damaged (its last character does not fit)";
    return false;
  }
  return true;
}

// A false return with `error` still empty means the bits ran out, so the caller must pass `error`
// in empty.
bool GetStars(BitReader& r, BoardState& b, const char* which, std::string& error) {
  uint32_t count = 0;
  if (!r.Get(CountBits, count)) return false;
  int last = -1;
  const int cells = b.size() * b.size();
  for (uint32_t k = 0; k < count; ++k) {
    uint32_t c = 0;
    if (!r.Get(CellBits, c)) return false;
    // Strictly ascending cells rule out duplicates as well as a second spelling of the same stars.
    if (static_cast<int>(c) >= cells || static_cast<int>(c) <= last) {
      error = Format("the code puts a star of the {0} on no cell of the board", which);
      return false;
    }
    last = static_cast<int>(c);
    // Stars are numbered in reading order, as a stage file's are when it is read.
    b.Set(last, b.At(last).WithStar(static_cast<uint8_t>(k + 1)));
  }
  return true;
}

bool GetTile(BitReader& r, const TileCatalogue& catalogue, BoardState& board, int cell, std::string& error,
             bool& shortOfBits) {
  uint32_t index = 0;
  if (!r.Get(KeyBits, index)) {
    shortOfBits = true;
    return false;
  }
  // Five bits can also give 21 to 31, which lie beyond the table.
  if (index >= Keys.size()) {
    error = "the code names a tile that does not exist";
    return false;
  }
  const auto tile = catalogue.Get(Keys[index]);
  if (!tile) {
    error = Format("the code names tile {0}, which the tile table lacks", Keys[index]);
    return false;
  }
  board.Set(cell, BoardCell::Of(*tile));
  return true;
}

}  // namespace

std::optional<std::string> Encode(const BoardState& answer, const BoardState& quiz) {
  const int n = quiz.size();
  if (n < 4 || n > 8 || answer.size() != n) return std::nullopt;
  BitWriter w;
  w.Put(Version, VersionBits);
  w.Put(static_cast<uint32_t>(n - 4), SizeBits);
  for (int i = 0; i < n * n; ++i) {
    const int k = KeyIndex(CellKey(quiz, i));
    if (k < 0) return std::nullopt;
    w.Put(static_cast<uint32_t>(k), KeyBits);
  }
  if (!PutStars(w, quiz)) return std::nullopt;
  // The answer mostly repeats the quiz: one bit a cell, and a key only where they differ.
  for (int i = 0; i < n * n; ++i) w.Put(CellKey(answer, i) != CellKey(quiz, i) ? 1 : 0, 1);
  // The changed keys follow after the whole run of flags, so Decode knows all the differing cells
  // before it reads the first key.
  for (int i = 0; i < n * n; ++i) {
    if (CellKey(answer, i) == CellKey(quiz, i)) continue;
    const int k = KeyIndex(CellKey(answer, i));
    if (k < 0) return std::nullopt;
    w.Put(static_cast<uint32_t>(k), KeyBits);
  }
  if (!PutStars(w, answer)) return std::nullopt;
  std::vector<uint8_t> bytes = w.Bytes();
  const uint32_t crc = Crc32(bytes);
  for (int s = 24; s >= 0; s -= 8) bytes.push_back(static_cast<uint8_t>(crc >> s));
  return ToText(bytes);
}

bool Decode(std::string_view code, const TileCatalogue& catalogue, BoardState& answer, BoardState& quiz,
            std::string& error) {
  std::vector<uint8_t> bytes;
  if (!FromText(code, bytes, error)) return false;
  // Four checksum bytes and at least one of content; that one byte also guarantees the version
  // bits below can be read.
  if (bytes.size() < 5) {
    error = "the code is too short to be a stage";
    return false;
  }
  uint32_t crc = 0;
  for (size_t i = bytes.size() - 4; i < bytes.size(); ++i) crc = (crc << 8) | bytes[i];
  bytes.resize(bytes.size() - 4);
  if (Crc32(bytes) != crc) {
    error = "the code is damaged or mistyped (its check does not match)";
    return false;
  }
  BitReader r(bytes);
  uint32_t version = 0, size = 0;
  r.Get(VersionBits, version);
  if (version != Version) {
    error = Format("the code is of version {0}; this game reads version {1}", static_cast<int>(version), Version);
    return false;
  }
  if (!r.Get(SizeBits, size) || size > 4) {
    error = "the code gives no board size from 4 to 8";
    return false;
  }
  const int n = static_cast<int>(size) + 4;
  // From here on the caller's boards are overwritten, so after a later failure they may be only
  // partly filled.
  quiz = BoardState(n);
  answer = BoardState(n);
  const auto truncated = [&] {
    error = "the code ends before its board does";
    return false;
  };
  bool shortOfBits = false;
  for (int i = 0; i < n * n; ++i)
    if (!GetTile(r, catalogue, quiz, i, error, shortOfBits)) return shortOfBits ? truncated() : false;
  // Drops any text the caller left in `error`, since an empty one is how GetStars signals missing
  // bits.
  error.clear();
  if (!GetStars(r, quiz, "quiz", error)) return error.empty() ? truncated() : false;
  std::vector<bool> differs(static_cast<size_t>(n * n));
  for (int i = 0; i < n * n; ++i) {
    uint32_t bit = 0;
    if (!r.Get(1, bit)) return truncated();
    differs[static_cast<size_t>(i)] = bit != 0;
  }
  for (int i = 0; i < n * n; ++i) {
    if (!differs[static_cast<size_t>(i)]) {
      // The copied tile sheds the quiz's star, because the answer's own stars are read separately
      // below.
      answer.Set(i, quiz.At(i).WithStar(0));
      continue;
    }
    if (!GetTile(r, catalogue, answer, i, error, shortOfBits)) return shortOfBits ? truncated() : false;
    // Encode never flags an equal cell, so accepting one would allow two codes for the same stage.
    if (answer.At(i).key == quiz.At(i).key) {
      error = "the code marks a cell of the answer as changed that is not";
      return false;
    }
  }
  if (!GetStars(r, answer, "answer", error)) return error.empty() ? truncated() : false;
  if (!r.OnlyPaddingLeft()) {
    error = "the code goes on after its board";
    return false;
  }
  return true;
}

bool DecodePlayable(std::string_view code, const TileCatalogue& catalogue, const SolverLimits& limits,
                    BoardState& answer, BoardState& quiz, std::string& error) {
  if (!Decode(code, catalogue, answer, quiz, error)) return false;
  // The rule check comes before the solver's search, so a board that breaks the rules is turned
  // away without one.
  if (auto problem = BoardCheck::Check(answer, quiz)) {
    error = "the stage of the code breaks the stage rules: " + *problem;
    return false;
  }
  const SolveResult solved = StageSolver::Solve(quiz, limits);
  if (!solved.valid || solved.parThreeStars < 0) {
    error = "the stage of the code cannot be cleared with three stars";
    return false;
  }
  return true;
}

}  // namespace firelane::StageCode
