#pragma once
// Raised for a malformed composite format or number pattern, a parameter index beyond the
// parameters, or text that does not parse as a number: the same cases as the runtime the
// game's texts were written for.
#include <stdexcept>

namespace firelane {

class FormatException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace firelane
