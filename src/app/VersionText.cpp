/*
 * Composes the version text from two independent facts, the build kind and which data key was
 * built in. A build with its own key gets the same key line in either kind; only with the
 * committed key does the kind choose between the last two texts.
 */
#include "app/VersionText.h"

#include "platform/core/Application.h"
#include "platform/storage/DataCipher.h"

namespace firelane {

std::string VersionText() {
  const bool development = engine::Application::isDevelopmentBuild();
  std::string text = std::string("firelane, ") + (development ? "development" : "release") + " build\n";
  if (!engine::DataCipher::BuildKeyIsCommitted())
    text += "data key: this build's own (FIRELANE_DATA_KEY_FILE)\n";
  else if (development)
    text += "data key: the development key committed to the repository (protects nothing; see docs/security.md)\n";
  else
    text += "WARNING: this release was built with the development data key committed to the repository: anyone "
            "who has the repository can open, edit and re-seal its saves and tables. Build it with its own key "
            "(-DFIRELANE_DATA_KEY_FILE=...; see docs/security.md).\n";
  return text;
}

}  // namespace firelane
