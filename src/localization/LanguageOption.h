#pragma once
// The --lang en|ja|ko option: the game then starts in that language whatever the device says,
// for testing and screenshots.
#include <string_view>

#include "localization/ExLocalization.h"

namespace firelane {

// Invalid for anything but "en", "ja" and "ko".
ExLocalization::Language ParseLanguageOption(std::string_view code);
// Makes the device report that language from now on and switches running string tables to
// it. False (nothing changed) for an unknown code.
bool ApplyLanguageOption(std::string_view code);

}  // namespace firelane
