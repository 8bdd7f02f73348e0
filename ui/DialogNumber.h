#pragma once

#include <cstdint>
#include <string>

// An edit field's text read as a signed decimal number, as GetDlgItemInt
// reads it: leading spaces are skipped, a sign may come first, reading
// stops at the first character that is no digit. A text with no digits, or
// a number outside 32 bits, reads as 0.
std::int32_t dialogNumber(const std::string& text);
