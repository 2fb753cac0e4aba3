// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "view/TCp1251.h"

namespace {

// Converts between Windows-1251 bytes and Unicode in both directions, by single characters, by
// whole strings and by a round trip over the byte values 1 to 255. Characters the code page lacks
// and malformed UTF-8 turn into a replacement, which is '?' unless the caller passes another.
TEST(Cp1251, KnownCharacters)
{
    const struct {
        unsigned byte;
        char32_t cp;
    } pairs[] = {{0x41, U'A'}, {0x7F, 0x7F}, {0x80, U'Ђ'}, {0x88, U'€'}, {0x96, U'–'}, {0xA0, 0xA0},
        {0xA4, U'¤'}, {0xA8, U'Ё'}, {0xB8, U'ё'}, {0xB9, U'№'}, {0xC0, U'А'}, {0xDF, U'Я'}, {0xE0, U'а'},
        {0xFF, U'я'}, {0xA5, U'Ґ'}, {0xB4, U'ґ'}, {0xB2, U'І'}, {0xBF, U'ї'}};
    for (const auto& p : pairs) {
        EXPECT_EQ(TCp1251::ToUnicode(static_cast<unsigned char>(p.byte)), p.cp) << std::hex << p.byte;
        EXPECT_EQ(TCp1251::FromUnicode(p.cp), static_cast<int>(p.byte)) << std::hex << p.byte;
    }
    EXPECT_EQ(TCp1251::ToUtf8("\xD1\xF7\xB8\xF2"), "Счёт");
    EXPECT_EQ(TCp1251::FromUtf8("Счёт, Ёж!"), "\xD1\xF7\xB8\xF2, \xA8\xE6!");
}

TEST(Cp1251, EveryByteSurvivesARoundTrip)
{
    std::string all;
    // The range includes 0x98, to which the code page assigns no character; it must come back
    // unchanged too.
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(TCp1251::FromUtf8(TCp1251::ToUtf8(all)), all);
}

TEST(Cp1251, WhatItCannotHoldBecomesTheReplacement)
{
    EXPECT_FALSE(TCp1251::CanHold(U'日'));
    EXPECT_FALSE(TCp1251::CanHold(U'é'));
    EXPECT_TRUE(TCp1251::CanHold(U'Ж'));
    EXPECT_EQ(TCp1251::FromUtf8("a日b😀c"), "a?b?c");
    EXPECT_EQ(TCp1251::FromUtf8("é", '_'), "_");
    // Broken UTF-8: a lone lead byte, a stray continuation, an overlong form, a cut-off end.
    EXPECT_EQ(TCp1251::FromUtf8("x\xD0y"), "x?y");
    EXPECT_EQ(TCp1251::FromUtf8("x\x80y"), "x?y");
    // The overlong pair gives one replacement per byte, while the cut-off sequence and the
    // surrogate below give one for the whole group.
    EXPECT_EQ(TCp1251::FromUtf8("x\xC0\x80y"), "x??y");
    EXPECT_EQ(TCp1251::FromUtf8("x\xE2\x82"), "x?");
    EXPECT_EQ(TCp1251::FromUtf8("\xED\xA0\x80"), "?"); // a surrogate is no character
}

} // namespace
