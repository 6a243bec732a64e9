#pragma once
#include <optional>
#include <string>
#include <string_view>

// Pack entry names and the prefix in "About.txt" are 8-bit text in code page 1250, the
// Central European code page the packs were made with.

// The capital of a CP1250 letter (ASCII and the accented letters); other bytes unchanged.
unsigned char Cp1250Upper(unsigned char c);
// Equal without regard to letter case, for ASCII and the CP1250 letters.
bool SameTextCp1250(std::string_view a, std::string_view b);

// For showing CP1250 names on a UTF-8 terminal or in a box; undefined bytes and control
// characters become U+FFFD.
std::string Cp1250ToUtf8(std::string_view text);
// For writing names given on a UTF-8 command line; none when a character has no CP1250 byte
// or the text is not UTF-8.
std::optional<std::string> Utf8ToCp1250(std::string_view text);
