#pragma once
// Loads a table resource, plain or encrypted with the settings store's cipher.
#include <optional>
#include <string>

#include "rules/CSVFile.h"

namespace firelane {

class BaseCSVHelper {
 public:
  // Nothing (and an error line) when the resource is missing.
  static std::optional<CSVFile> LoadInResource(const std::string& csvPath);
  // Nothing (and an error line) when the resource is missing or does not decrypt.
  static std::optional<CSVFile> LoadEncInResource(const std::string& csvPath);
};

}  // namespace firelane
