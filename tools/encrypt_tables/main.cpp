// Seals a plain file (a development table) into an encrypted resource that the game opens
// with its settings store's DecryptResource, deflated inside the seal (PackedResource.h);
// --decrypt turns one back for inspection.
#include <CLI/CLI.hpp>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <zlib.h>

#include "platform/storage/DataCipher.h"
#include "platform/storage/PackedResource.h"

namespace {

// An empty file gives an empty vector; nullopt is kept for failure, so callers can tell the two
// apart.
std::optional<std::vector<uint8_t>> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

// Through a temporary name, so an interrupted build never leaves half a table behind.
bool WriteAll(const std::string& path, const std::vector<uint8_t>& bytes) {
  // The temporary file sits beside the target, so the rename stays within one file system and
  // replaces the old file in one step.
  const std::string temp = path + ".part";
  {
    // The enclosing block closes the stream before the rename, which some platforms refuse for an
    // open file. A failed open or write shows at the flush, and the previous output then stays as
    // it was.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  return !ec;
}

// Lays out the magic, the plain size as four little-endian bytes, then the zlib stream. A size of
// 1000 (0x3E8) is stored as E8 03 00 00. The fixed offset 8 below relies on the magic being four
// bytes long.
std::optional<std::vector<uint8_t>> Pack(const std::vector<uint8_t>& plain) {
  // The size field holds 32 bits, so the limit must stay within that range or the cast below would
  // cut the size.
  if (plain.size() > engine::PackedResourceLimit) return std::nullopt;
  std::vector<uint8_t> out(std::begin(engine::PackedResourceMagic), std::end(engine::PackedResourceMagic));
  const auto size = static_cast<uint32_t>(plain.size());
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(size >> shift));
  // compressBound gives the worst case, so the buffer cannot be too small. compress2 then
  // overwrites streamSize with the real length, and the second resize drops the unused tail.
  uLongf streamSize = compressBound(plain.size());
  out.resize(8 + streamSize);
  if (compress2(out.data() + 8, &streamSize, plain.data(), plain.size(), Z_BEST_COMPRESSION) != Z_OK) return std::nullopt;
  out.resize(8 + streamSize);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Encrypts a plain file into a Firelane resource (or decrypts one with --decrypt)."};
  std::string input;
  std::string output;
  std::string keyFile;
  bool decrypt = false;
  app.add_option("input", input, "The plain file (or, with --decrypt, the encrypted resource)")->required();
  app.add_option("-o,--output", output, "Where to write the result")->required();
  app.add_option("--key-file", keyFile, "A file of 64 hex digits to use instead of the build's key");
  app.add_flag("--decrypt", decrypt, "Open an encrypted resource and write its plain bytes");
  CLI11_PARSE(app, argc, argv);

  // Declared outside the if, so the key is still there when the cipher is chosen below.
  std::optional<engine::DataCipher> own;
  if (!keyFile.empty()) {
    auto text = ReadAll(keyFile);
    std::string hex = text ? std::string(text->begin(), text->end()) : std::string();
    while (!hex.empty() && std::isspace(static_cast<unsigned char>(hex.back()))) hex.pop_back();
    own = engine::DataCipher::FromHex(hex);
    if (!own) {
      std::fprintf(stderr, "encrypt_tables: %s does not hold a key of 64 hex digits\n", keyFile.c_str());
      // A bad key file exits with 2; failures to read, open, pack or write exit with 1.
      return 2;
    }
  }
  const engine::DataCipher& cipher = own ? *own : engine::DataCipher::BuildKey();

  auto bytes = ReadAll(input);
  if (!bytes) {
    std::fprintf(stderr, "encrypt_tables: cannot read %s\n", input.c_str());
    return 1;
  }
  std::vector<uint8_t> result;
  if (decrypt) {
    // Undoes the two layers in reverse order: Open removes the seal, then ResourceContent unpacks
    // what was inside.
    engine::OpenResult opened = cipher.Open(engine::SealedKind::Resource, *bytes);
    if (!opened.ok()) {
      std::fprintf(stderr, "encrypt_tables: %s: %s\n", input.c_str(), engine::DataCipher::Describe(opened.error));
      return 1;
    }
    auto content = engine::ResourceContent(std::move(opened.plain));
    if (!content) {
      std::fprintf(stderr, "encrypt_tables: %s: its packed content is damaged\n", input.c_str());
      return 1;
    }
    result = std::move(*content);
  } else {
    // Packing has to come before sealing, because encrypted bytes hardly compress.
    auto packed = Pack(*bytes);
    if (!packed) {
      std::fprintf(stderr, "encrypt_tables: cannot pack %s\n", input.c_str());
      return 1;
    }
    result = cipher.SealStable(engine::SealedKind::Resource, *packed);
  }
  // The input is fully in memory by now, so the output may even be the same path.
  if (!WriteAll(output, result)) {
    std::fprintf(stderr, "encrypt_tables: cannot write %s\n", output.c_str());
    return 1;
  }
  return 0;
}
