// Seals a plain file (a development table) into an encrypted resource that the game opens
// with its settings store's DecryptResource; --decrypt turns one back for inspection.
#include <CLI/CLI.hpp>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/storage/DataCipher.h"

namespace {

// A file that cannot be opened, or whose read breaks off with a stream error, gives nullopt. An
// empty file is not a failure and comes back as an empty vector, so callers test the optional and
// not the size.
std::optional<std::vector<uint8_t>> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

// Through a temporary name, so an interrupted build never leaves half a table behind.
bool WriteAll(const std::string& path, const std::vector<uint8_t>& bytes) {
  // The temporary file sits beside the target, which keeps the rename within one folder.
  const std::string temp = path + ".part";
  {
    // The inner block ends the stream's life before the rename, so the file is closed when it
    // takes its final name.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing here brings a late write error, such as a full disk, to light while the target
    // still has its old content.
    if (!out.flush()) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  return !ec;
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

  std::optional<engine::DataCipher> own;
  if (!keyFile.empty()) {
    auto text = ReadAll(keyFile);
    // Trailing whitespace is dropped from the key text, so a final newline left by an editor does
    // not count as part of the 64 digits.
    std::string hex = text ? std::string(text->begin(), text->end()) : std::string();
    while (!hex.empty() && std::isspace(static_cast<unsigned char>(hex.back()))) hex.pop_back();
    own = engine::DataCipher::FromHex(hex);
    if (!own) {
      std::fprintf(stderr, "encrypt_tables: %s does not hold a key of 64 hex digits\n", keyFile.c_str());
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
    // Opening names the same kind, Resource, as the sealing branch below; the two must stay in
    // step for --decrypt to turn back what this tool wrote.
    engine::OpenResult opened = cipher.Open(engine::SealedKind::Resource, *bytes);
    if (!opened.ok()) {
      std::fprintf(stderr, "encrypt_tables: %s: %s\n", input.c_str(), engine::DataCipher::Describe(opened.error));
      return 1;
    }
    result = std::move(opened.plain);
  } else {
    result = cipher.SealStable(engine::SealedKind::Resource, *bytes);
  }
  // The output is touched only after the whole result is in memory, so a failed read or open
  // leaves an existing file as it was.
  if (!WriteAll(output, result)) {
    std::fprintf(stderr, "encrypt_tables: cannot write %s\n", output.c_str());
    return 1;
  }
  return 0;
}
