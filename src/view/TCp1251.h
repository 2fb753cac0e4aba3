// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <string_view>

// Windows-1251, the 8-bit code page of the game's texts and files, to and from UTF-8.
class TCp1251 {
public:
    // The Unicode code point of a byte.
    static char32_t ToUnicode(unsigned char byte);
    // The byte of a code point, or -1 when Windows-1251 cannot hold it.
    static int FromUnicode(char32_t codePoint);
    static bool CanHold(char32_t codePoint) { return FromUnicode(codePoint) >= 0; }

    static std::string ToUtf8(std::string_view text);
    // Characters the code page cannot hold, and broken UTF-8, become the replacement byte.
    static std::string FromUtf8(std::string_view text, char replacement = '?');
};
