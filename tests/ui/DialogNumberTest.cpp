// The New Game dialog's fields read by the rule Windows documents for
// GetDlgItemInt, in both editions.
#include "ui/DialogNumber.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DialogNumberTest, ReadsLikeGetDlgItemInt)
{
    struct Case {
        const char* text;
        std::int32_t number;
    };
    const Case cases[] = {
        {"6", 6},
        {"014", 14},
        {"", 0},
        {"abc", 0},
        {"  12", 12},
        {"12abc", 12},
        {"-3", -3},
        {"+5", 5},
        {"-", 0},
        {"2147483647", 2147483647},
        {"2147483648", 0},
        {"-2147483648", -2147483647 - 1},
        {"99999999999999999999", 0},
        // Full-width digits, as an East Asian input method types them.
        {"\xEF\xBC\x91\xEF\xBC\x94", 14}, // U+FF11 U+FF14
        {"1\xEF\xBC\x94x", 14},           // mixed widths, then a letter
        {" -\xEF\xBC\x99", -9},
        {"\xEF\xBC\x9A", 0}, // U+FF1A, the full-width colon
        {"\xEF\xBC", 0},     // a character cut short
        {"\xD9\xA3", 0},     // an Arabic-Indic three
    };
    for (const Case& c : cases)
        EXPECT_EQ(dialogNumber(c.text), c.number) << '"' << c.text << '"';
}

TEST(DialogNumberTest, LeadingZerosNeverOverflowButTheNumberItselfCan)
{
    const std::string zeros(10000, '0');
    EXPECT_EQ(dialogNumber(zeros + "7"), 7);
    EXPECT_EQ(dialogNumber(zeros + "2147483647"), 2147483647);
    EXPECT_EQ(dialogNumber(zeros + "2147483648"), 0);
    EXPECT_EQ(dialogNumber(std::string(10000, '9')), 0);
}

} // namespace
