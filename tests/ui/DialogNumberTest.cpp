// The New Game dialog's fields read as GetDlgItemInt reads them.
#include "ui/DialogNumber.h"

#include <gtest/gtest.h>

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
    };
    for (const Case& c : cases)
        EXPECT_EQ(dialogNumber(c.text), c.number) << '"' << c.text << '"';
}

} // namespace
