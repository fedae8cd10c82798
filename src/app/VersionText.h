#pragma once
// `firelane --version`: the kind of build and what its data key is worth.
#include <string>

namespace firelane {

std::string VersionText();

}  // namespace firelane
