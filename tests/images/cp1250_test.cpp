#include <gtest/gtest.h>

#include "images/Cp1250.h"

TEST(Cp1250, PolishLettersCompareWithoutCase) {
    // ą ć ę ł ń ó ś ź ż against Ą Ć Ę Ł Ń Ó Ś Ź Ż
    const std::string small = "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF";
    const std::string caps = "\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF";
    EXPECT_TRUE(SameTextCp1250(small, caps));
    EXPECT_TRUE(SameTextCp1250("About.txt", "ABOUT.TXT"));
    // ÷ and × are no letter pair; ß has no capital in the code page.
    EXPECT_FALSE(SameTextCp1250("\xF7", "\xD7"));
    EXPECT_EQ(Cp1250Upper(0xDF), 0xDF);
    EXPECT_FALSE(SameTextCp1250("a", "ab"));
    EXPECT_FALSE(SameTextCp1250("\xB9", "a"));
}

TEST(Cp1250, ConvertsToAndFromUtf8) {
    const std::string cp = "Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1 \x80";
    const std::string utf8 = "Zażółć gęślą jaźń €";
    EXPECT_EQ(Cp1250ToUtf8(cp), utf8);
    EXPECT_EQ(Utf8ToCp1250(utf8), cp);
    // What the code page leaves undefined, and controls (an escape would act on a terminal).
    for (const char* unshown : {"\x81", "\x83", "\x88", "\x90", "\x98", "\x1B", "\x07", "\x7F"})
        EXPECT_EQ(Cp1250ToUtf8(unshown), "\xEF\xBF\xBD") << unshown;
    for (const char* bad : {"\xE4\xB8\xAD", "\xF0\x9F\x98\x80", "\xC5", "\xC0\x80", "\xC5\x41"})
        EXPECT_FALSE(Utf8ToCp1250(bad).has_value()) << bad;
}
