#pragma once

#include <cstdint>
#include <string>

// An edit field's text (UTF-8) read as a signed decimal number, by the rule
// that Windows documents for GetDlgItemInt: spaces at the beginning are
// skipped, a minus sign (or a plus sign) may come next, then decimal digits
// are read up to the end of the text or the first character that is no
// digit. The digits are 0 to 9 in either width: the full-width forms that
// East Asian input methods type (U+FF10 to U+FF19) read as the narrow ones.
// A text with no digits, or a number outside 32 bits, reads as 0; leading
// zeros never make a number too large, however many there are.
std::int32_t dialogNumber(const std::string& text);
