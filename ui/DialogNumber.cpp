#include "ui/DialogNumber.h"

#include <cstddef>

namespace {

// The digit that starts at `at`, 0 to 9, and how many bytes it takes; -1
// for anything else.
int digitAt(const std::string& text, std::size_t at, std::size_t& length)
{
    const auto byte = [&](std::size_t i) {
        return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0u;
    };
    if (byte(0) >= '0' && byte(0) <= '9') {
        length = 1;
        return static_cast<int>(byte(0) - '0');
    }
    // U+FF10 to U+FF19 in UTF-8: EF BC 90 to EF BC 99.
    if (byte(0) == 0xEF && byte(1) == 0xBC && byte(2) >= 0x90 && byte(2) <= 0x99) {
        length = 3;
        return static_cast<int>(byte(2) - 0x90);
    }
    return -1;
}

} // namespace

std::int32_t dialogNumber(const std::string& text)
{
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ')
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        negative = text[at] == '-';
        ++at;
    }
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t value = 0;
    bool anyDigit = false;
    std::size_t length = 0;
    for (int digit = digitAt(text, at, length); digit >= 0; digit = digitAt(text, at, length)) {
        value = value * 10 + digit;
        if (value > limit)
            return 0;
        anyDigit = true;
        at += length;
    }
    if (!anyDigit)
        return 0;
    return static_cast<std::int32_t>(negative ? -value : value);
}
