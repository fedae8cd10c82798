// Encrypted resources: the build's tool seals a table, the stores' DecryptResource opens it,
// and anything damaged or foreign opens as nothing.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "StorageTestSupport.h"
#include "TestSupport.h"
#include "platform/storage/FileSettingsStore.h"
#include "platform/storage/MemorySettingsStore.h"
#include "platform/storage/PackedResource.h"

namespace {

namespace fs = std::filesystem;
using storagetest::ReadBytes;
using storagetest::WriteBytes;

// Seals tables, either by running the build's command-line tool or in process through DataCipher,
// and checks what DecryptResource makes of the bytes. The tests that run the tool turn into skips
// when the build defines no path to it. Fixture tests write into a temporary folder and use the
// fixture's memory store and log capture. The last test has its own store and compares the tables
// the build produced with their sources.
std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

#ifdef FIRELANE_ENCRYPT_TABLES_TOOL
// Runs the tool through the shell and gives its exit code, or -1 when the command did not exit
// normally. The arguments go in as they are, so callers pass paths through Quoted. Error output is
// dropped, which leaves the exit code as the only sign of failure.
int RunTool(const std::string& args) {
  const std::string command = std::string("'") + FIRELANE_ENCRYPT_TABLES_TOOL + "' " + args + " 2>/dev/null";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
// Single quotes keep spaces and shell characters in a path literal; the path itself must hold no
// single quote.
std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }
#endif

class ResourceTest : public ::testing::Test {
 protected:
  // The console switch belongs to the whole process, so the destructor has to turn it back on for
  // the tests that follow.
  ResourceTest() { engine::Log::SetConsoleEnabled(false); }
  ~ResourceTest() override { engine::Log::SetConsoleEnabled(true); }
  storagetest::TempFolder folder;
  testsupport::LogCapture log;
  engine::MemorySettingsStore store;
};

TEST_F(ResourceTest, ToolOutputOpensWithEveryStoreAndIsReproducible) {
#ifndef FIRELANE_ENCRYPT_TABLES_TOOL
  GTEST_SKIP() << "the build did not tell this test where encrypt_tables is";
#else
  // Multi-byte UTF-8, empty fields and CRLF line ends would each show up in the comparison if
  // sealing or opening changed any byte.
  const std::string table = "Key,Name,Size\r\n1,\xe6\xb6\x88\xe9\x98\xb2,4\r\n2,,\r\n";
  const fs::path csv = folder.path() / "TileInfo.csv";
  const fs::path out = folder.path() / "TileInfo.bytes";
  WriteBytes(csv, Bytes(table));
  ASSERT_EQ(RunTool("-o " + Quoted(out) + " " + Quoted(csv)), 0);
  const auto sealed = ReadBytes(out);
  // A column name still readable in the output would mean the table was written in the clear.
  EXPECT_EQ(std::string(sealed.begin(), sealed.end()).find("Name"), std::string::npos);

  auto opened = store.DecryptResource(sealed);
  ASSERT_TRUE(opened.has_value());
  EXPECT_EQ(*opened, Bytes(table));
  engine::FileSettingsStore fileStore(folder.path() / "data");
  // Both sides are optionals and opened is known to hold a value, so equality also requires the
  // file store to succeed.
  EXPECT_EQ(fileStore.DecryptResource(sealed), opened);

  ASSERT_EQ(RunTool("-o " + Quoted(folder.path() / "again.bytes") + " " + Quoted(csv)), 0);
  EXPECT_EQ(ReadBytes(folder.path() / "again.bytes"), sealed) << "same table, same bytes";

  const fs::path back = folder.path() / "back.csv";
  ASSERT_EQ(RunTool("--decrypt -o " + Quoted(back) + " " + Quoted(out)), 0);
  EXPECT_EQ(ReadBytes(back), Bytes(table));

  const fs::path empty = folder.path() / "Empty.csv";
  // An empty table must open as a value holding no bytes, which callers can tell apart from the
  // missing value that means failure.
  WriteBytes(empty, {});
  ASSERT_EQ(RunTool("-o " + Quoted(folder.path() / "Empty.bytes") + " " + Quoted(empty)), 0);
  auto openedEmpty = store.DecryptResource(ReadBytes(folder.path() / "Empty.bytes"));
  ASSERT_TRUE(openedEmpty.has_value()) << "an empty table is still a valid resource";
  EXPECT_TRUE(openedEmpty->empty());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
#endif
}

// The tool deflates a table inside the seal (a stage's table to a fraction); a packed content
// whose stream or size is wrong opens as nothing, never as part of a table.
TEST_F(ResourceTest, APackedTableOpensWholeOrNotAtAll) {
#ifndef FIRELANE_ENCRYPT_TABLES_TOOL
  GTEST_SKIP() << "the build did not tell this test where encrypt_tables is";
#else
  std::string table;
  // The rows differ only in their leading number, so they deflate well: 30 rows come to 1251
  // bytes, and the sealed file must stay under 1251 / 4 = 312.
  for (int row = 1; row <= 30; ++row) table += std::to_string(row) + ",0,16,4,4,15,3,15,12,2,0,0,0,0,0,0,0,0\r\n";
  const fs::path csv = folder.path() / "Stage.csv";
  const fs::path out = folder.path() / "Stage.bytes";
  WriteBytes(csv, Bytes(table));
  ASSERT_EQ(RunTool("-o " + Quoted(out) + " " + Quoted(csv)), 0);
  const auto sealed = ReadBytes(out);
  EXPECT_LT(sealed.size(), table.size() / 4);
  const auto& cipher = engine::DataCipher::BuildKey();
  // Open removes only the seal and leaves the content packed, while DecryptResource would unpack
  // it as well.
  const auto packed = cipher.Open(engine::SealedKind::Resource, sealed).plain;
  ASSERT_TRUE(engine::IsPackedResource(packed));
  EXPECT_EQ(engine::UnpackResource(packed), Bytes(table));

  // Rewrites the unpacked size, kept in bytes 4 to 7 with the lowest byte first: 1250 becomes E2
  // 04 00 00. The stream after it stays intact, so only the size is wrong.
  auto withSize = [&](uint32_t size) {
    auto p = packed;
    for (int i = 0; i < 4; ++i) p[4 + i] = static_cast<uint8_t>(size >> (8 * i));
    return p;
  };
  auto truncated = packed;
  truncated.resize(packed.size() - 3);
  auto corrupt = packed;
  // Index 10 lies past the eight header bytes, so the damage lands in the stream.
  corrupt[10] ^= 0x55;
  const std::vector<uint8_t> header(packed.begin(), packed.begin() + 8);
  const std::vector<std::pair<const char*, std::vector<uint8_t>>> damaged = {
      {"names one byte fewer", withSize(static_cast<uint32_t>(table.size()) - 1)},
      {"names one byte more", withSize(static_cast<uint32_t>(table.size()) + 1)},
      {"names more than any table", withSize(engine::PackedResourceLimit + 1)},
      {"stream cut short", truncated},
      {"stream damaged", corrupt},
      {"header alone", header},
  };
  // Each damaged content is tried bare and then sealed again with the build key. The new seal is
  // valid, so the refusal has to come from unpacking.
  for (const auto& [why, content] : damaged) {
    SCOPED_TRACE(why);
    EXPECT_FALSE(engine::UnpackResource(content).has_value());
    EXPECT_FALSE(store.DecryptResource(cipher.SealStable(engine::SealedKind::Resource, content)).has_value());
  }
  // Content that is not packed is the table itself, as a hand-sealed one is.
  EXPECT_EQ(store.DecryptResource(cipher.SealStable(engine::SealedKind::Resource, Bytes("FLZ"))), Bytes("FLZ"));
#endif
}

TEST_F(ResourceTest, ToolFailsCleanlyOnBadInput) {
#ifndef FIRELANE_ENCRYPT_TABLES_TOOL
  GTEST_SKIP() << "the build did not tell this test where encrypt_tables is";
#else
  const fs::path out = folder.path() / "x.bytes";
  EXPECT_NE(RunTool("-o " + Quoted(out) + " " + Quoted(folder.path() / "missing.csv")), 0);
  // A failed run must leave no output behind. This also shows that the path is still free for the
  // second attempt, which reuses it.
  EXPECT_FALSE(fs::exists(out));
  const fs::path plain = folder.path() / "plain.csv";
  WriteBytes(plain, Bytes("1,a\n"));
  EXPECT_NE(RunTool("--decrypt -o " + Quoted(out) + " " + Quoted(plain)), 0) << "a plain file is no resource";
  EXPECT_FALSE(fs::exists(out));
#endif
}

TEST_F(ResourceTest, EveryDamagedOrForeignResourceOpensAsNothing) {
  const auto& cipher = engine::DataCipher::BuildKey();
  const auto sealed = cipher.SealStable(engine::SealedKind::Resource, Bytes("1,TileStart,3\n2,TileEnd,4\n"));
  ASSERT_TRUE(store.DecryptResource(sealed).has_value());

  int rejected = 0;
  // Flips the top bit of one byte at a time on a fresh copy, so each position of the sealed data
  // is tested alone. Refusals are summed, giving one failure with a count instead of one per byte.
  for (std::size_t i = 0; i < sealed.size(); ++i) {
    auto flipped = sealed;
    flipped[i] ^= 0x80;
    rejected += !store.DecryptResource(flipped).has_value();
  }
  EXPECT_EQ(rejected, static_cast<int>(sealed.size())) << "a flipped byte anywhere must be caught";
  // Tries each proper prefix, from no bytes at all up to one byte short.
  for (std::size_t n = 0; n < sealed.size(); ++n)
    EXPECT_FALSE(store.DecryptResource(std::vector<uint8_t>(sealed.begin(), sealed.begin() + n)).has_value()) << n;
  auto longer = sealed;
  longer.push_back(0);
  EXPECT_FALSE(store.DecryptResource(longer).has_value());

  // The 64 hex digits make a 32-byte key. What it seals is well formed and of the right kind, so
  // only the key can cause the refusal.
  const auto other = engine::DataCipher::FromHex(std::string(64, '0'));
  ASSERT_TRUE(other.has_value());
  EXPECT_FALSE(store.DecryptResource(other->Seal(engine::SealedKind::Resource, Bytes("1,a\n"))).has_value());
  // Here the key is right and only the kind differs, so the kind must be part of what opening
  // checks.
  EXPECT_FALSE(store.DecryptResource(cipher.Seal(engine::SealedKind::Settings, Bytes("1,a\n"))).has_value())
      << "settings bytes are not a resource";
  EXPECT_FALSE(store.DecryptResource(Bytes("1,plain,table\n")).has_value());

  // Drops the lines logged by the earlier refusals, so that the count below belongs to a single
  // call: one refusal, one warning.
  log.Clear();
  EXPECT_FALSE(store.DecryptResource(Bytes("1,plain,table\n")).has_value());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Warning);
  EXPECT_NE(log.lines()[0].text.find("wrong magic"), std::string::npos);
}

TEST(BuiltTables, EachDevelopmentTableIsBuiltAndOpensToItsSource) {
#if !defined(FIRELANE_TABLE_SOURCE_DIR) || !defined(FIRELANE_TABLE_OUTPUT_DIR)
  GTEST_SKIP() << "the build did not tell this test where the tables are";
#else
  int checked = 0;
  engine::MemorySettingsStore store;
  // A missing source folder is no failure; it leaves checked at zero and the test ends as skipped.
  if (fs::is_directory(FIRELANE_TABLE_SOURCE_DIR)) {
    for (const auto& entry : fs::directory_iterator(FIRELANE_TABLE_SOURCE_DIR)) {
      if (entry.path().extension() != ".csv") continue;
      // Source and output pair up by stem: TileInfo.csv is expected as TileInfo.bytes in the
      // output folder.
      const fs::path built = fs::path(FIRELANE_TABLE_OUTPUT_DIR) / (entry.path().stem().string() + ".bytes");
      ASSERT_TRUE(fs::exists(built)) << built << " was not built";
      auto opened = store.DecryptResource(ReadBytes(built));
      ASSERT_TRUE(opened.has_value()) << built;
      EXPECT_EQ(*opened, ReadBytes(entry.path())) << built << " is stale";
      ++checked;
    }
  }
  // Without this, a run that compared nothing would count as a pass.
  if (checked == 0) GTEST_SKIP() << "no development tables yet";
#endif
}

}  // namespace
