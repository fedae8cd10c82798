#pragma once
// Text to numbers with the runtime's parse rules. A null or empty text never fails; malformed
// non-empty text raises FormatException.
#include <cstdint>
#include <string_view>

namespace firelane::Extension {

int ToInt(std::string_view s);         // -1 for empty
int ToInt(const char* s);              // -1 for null or empty
int ToInt(bool b);                     // 1 or 0
unsigned int ToUInt(std::string_view s);  // 0 for empty
unsigned int ToUInt(const char* s);
float ToFloat(std::string_view s);     // 0 for empty; parsed as double, then narrowed
float ToFloat(const char* s);
int64_t Tolong(std::string_view s);    // -1 for empty
int64_t Tolong(const char* s);
// "1", "true", "TRUE" and "0", "false", "FALSE"; anything else is false and logged.
bool ToBool(std::string_view s);
bool ToBool(const char* s);

}  // namespace firelane::Extension
