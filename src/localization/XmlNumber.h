#pragma once
// Number conversions of the XML readers; each throws XmlValueError on a malformed text.
#include <string_view>

namespace firelane::xmlnumber {

// Optional sign and decimal digits, surrounding white space allowed.
int ParseInt(std::string_view text);
// Sign, digits, decimal point and exponent, surrounding white space allowed. Thousands
// separators and the spelled special values differ between the two readers.
double ParseSchemaDouble(std::string_view text);
double ParseInvariantFloat(std::string_view text);

}  // namespace firelane::xmlnumber
