#pragma once
// Number-to-text with the .NET Framework's standard (D, X, F, N, E, G, P, C, R) and custom
// ("00", "0.#", "#,##0", "0.0E+00", sections) patterns, invariant culture. Internal to the
// composite formatter; exposed for its tests and fuzzing.
#include <cstdint>
#include <string>
#include <string_view>

namespace firelane::format_detail {

// `bits` holds the value sign-extended when signed; `bytes` is the source type's width.
void AppendInteger(std::string& out, uint64_t bits, bool isSigned, int bytes, std::string_view format);
void AppendFloat(std::string& out, float value, std::string_view format);
void AppendDouble(std::string& out, double value, std::string_view format);

}  // namespace firelane::format_detail
