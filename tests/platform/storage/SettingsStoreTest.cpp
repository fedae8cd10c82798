// What every settings store promises, run against both the file store and the test store,
// and the byte form of the key/value map.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "StorageTestSupport.h"
#include "TestSupport.h"
#include "platform/storage/FileSettingsStore.h"
#include "platform/storage/MemorySettingsStore.h"
#include "platform/storage/SettingsData.h"

namespace {

using engine::SettingsData;

// Both makers offer the same Make signature, so the typed fixture can build either store without
// knowing which. This one needs no folder and ignores it.
struct MemoryMaker {
  std::unique_ptr<engine::SettingsStore> Make(const std::filesystem::path&) {
    return std::make_unique<engine::MemorySettingsStore>();
  }
};
struct FileMaker {
  std::unique_ptr<engine::SettingsStore> Make(const std::filesystem::path& folder) {
    return std::make_unique<engine::FileSettingsStore>(folder);
  }
};

template <class Maker>
class StoreContract : public ::testing::Test {
 protected:
  storagetest::TempFolder folder;
  testsupport::LogCapture log;
  // The store is declared last because its initializer needs the folder's path. Members are
  // destroyed in reverse order, so the store is also gone before the log capture and the folder
  // are.
  std::unique_ptr<engine::SettingsStore> store = Maker().Make(folder.path());
};
using Makers = ::testing::Types<MemoryMaker, FileMaker>;
TYPED_TEST_SUITE(StoreContract, Makers);

TYPED_TEST(StoreContract, IntsAndStringsRoundTripWithTheirDefaults) {
  // In a typed test the fixture is a dependent base class, so its members are reached through
  // this->.
  auto& s = *this->store;
  EXPECT_EQ(s.GetInt("StageNum"), 0);
  EXPECT_EQ(s.GetInt("ItemHint", 3), 3);
  EXPECT_EQ(s.GetString("Language", "Eng"), "Eng");
  EXPECT_FALSE(s.HasKey("StageNum"));

  s.SetInt("StageNum", 124);
  s.SetInt("Min", INT_MIN);
  s.SetInt("Max", INT_MAX);
  s.SetString("Language", "Kor");
  // The explicit length of 6 keeps the text from ending at its zero byte: a, zero, b, 0xff,
  // newline and comma.
  const std::string binary("a\0b\xff\n,", 6);
  s.SetString("Binary", binary);
  s.SetString("", "empty key");
  s.SetString("Empty", "");
  EXPECT_EQ(s.GetInt("StageNum", 7), 124);
  EXPECT_EQ(s.GetInt("Min"), INT_MIN);
  EXPECT_EQ(s.GetInt("Max"), INT_MAX);
  EXPECT_EQ(s.GetString("Language"), "Kor");
  EXPECT_EQ(s.GetString("Binary"), binary);
  EXPECT_EQ(s.GetString(""), "empty key");
  // A stored empty string is not the same as a missing key: HasKey is true and the default "x" is
  // not returned.
  EXPECT_TRUE(s.HasKey("Empty"));
  EXPECT_EQ(s.GetString("Empty", "x"), "");
  EXPECT_EQ(this->log.Count(engine::LogLevel::Error), 0);
}

TYPED_TEST(StoreContract, AKeyHoldsOneKindAtATime) {
  auto& s = *this->store;
  s.SetInt("K", 5);
  // Reading a key as the other kind acts as if it were missing and gives the caller's default.
  // Writing it as the other kind replaces the old value.
  EXPECT_EQ(s.GetString("K", "dflt"), "dflt");
  s.SetString("K", "text");
  EXPECT_EQ(s.GetInt("K", -1), -1);
  EXPECT_EQ(s.GetString("K"), "text");
  s.SetInt("K", 6);
  EXPECT_EQ(s.GetInt("K"), 6);
}

TYPED_TEST(StoreContract, DeleteKeyAndDeleteAll) {
  auto& s = *this->store;
  s.SetInt("A", 1);
  s.SetString("B", "b");
  s.DeleteKey("A");
  // Deleting a key that was never set is allowed and leaves the others alone.
  s.DeleteKey("NotThere");
  EXPECT_FALSE(s.HasKey("A"));
  EXPECT_EQ(s.GetInt("A", 9), 9);
  EXPECT_TRUE(s.HasKey("B"));
  s.DeleteAll();
  EXPECT_FALSE(s.HasKey("B"));
  EXPECT_TRUE(s.Save());
}

TEST(SettingsData, SerializeParseRoundTrip) {
  SettingsData d;
  d.SetInt("StageNum", 305);
  d.SetInt("Neg", -42);
  d.SetString("Language", "Jp");
  d.SetString(std::string("\0k", 2), std::string(1000, 'x'));
  auto back = SettingsData::Parse(d.Serialize());
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, d);
  auto empty = SettingsData::Parse(SettingsData().Serialize());
  ASSERT_TRUE(empty.has_value());
  EXPECT_EQ(empty->size(), 0u);
}

TEST(SettingsData, RejectsEveryTruncationTrailingBytesAndBadEntries) {
  SettingsData d;
  d.SetInt("A", 1);
  d.SetString("Bee", "value");
  const auto bytes = d.Serialize();
  // A prefix that ends exactly between two entries must fail as well, because the leading count
  // still promises two.
  for (std::size_t n = 0; n < bytes.size(); ++n)
    EXPECT_FALSE(SettingsData::Parse(std::span(bytes.data(), n)).has_value()) << "prefix of " << n << " bytes";

  auto longer = bytes;
  longer.push_back(0);
  EXPECT_FALSE(SettingsData::Parse(longer).has_value());

  // count 2, two int entries with the same key "A"
  const std::vector<uint8_t> duplicate = {2, 0, 0, 0, 1, 1, 0, 0, 0, 'A', 1, 0, 0, 0, 1, 1, 0, 0, 0, 'A', 2, 0, 0, 0};
  // Each int entry is a kind byte, a four-byte key length, the key and a four-byte value, so 10
  // bytes with a one-letter key. With the count that makes 4 + 2 * 10 = 24 bytes, complete and
  // well formed, and the repeated key is the only reason to refuse them.
  EXPECT_FALSE(SettingsData::Parse(duplicate).has_value());
  // an entry of unknown kind 3
  const std::vector<uint8_t> unknownKind = {1, 0, 0, 0, 3, 1, 0, 0, 0, 'A', 1, 0, 0, 0};
  // The rest of the entry has the shape of a valid int entry, so the kind byte alone must cause
  // the refusal.
  EXPECT_FALSE(SettingsData::Parse(unknownKind).has_value());
  // a string claiming 4 GB
  const std::vector<uint8_t> hugeLength = {1, 0, 0, 0, 2, 1, 0, 0, 0, 'A', 0xff, 0xff, 0xff, 0xff, 'x'};
  // The length field reads 4294967295 while a single byte follows, so it has to be compared with
  // the bytes that remain before anything is read or reserved.
  EXPECT_FALSE(SettingsData::Parse(hugeLength).has_value());
}

TEST(MemorySettingsStore, SaveKeepsASnapshotAndCanFail) {
  testsupport::LogCapture log;
  engine::MemorySettingsStore s;
  s.SetInt("ItemHint", 2);
  EXPECT_TRUE(s.Save());
  s.SetInt("ItemHint", 1);
  EXPECT_EQ(s.saveCount(), 1);
  // The later SetInt changed only the live values. The snapshot still holds 2, and the default of
  // 3 would show if the key were missing from it.
  EXPECT_EQ(s.saved().GetInt("ItemHint", 3), 2);

  s.SetSaveFails(true);
  EXPECT_FALSE(s.Save());
  // A failed save is not counted and leaves the earlier snapshot in place, which is why
  // RevertToSaved brings back 2 below.
  EXPECT_EQ(s.saveCount(), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  s.RevertToSaved();
  EXPECT_EQ(s.GetInt("ItemHint"), 2);
}

}  // namespace
