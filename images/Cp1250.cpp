/*
 * Converts text between CP1250 and UTF-8 and compares CP1250 text without regard to case. One
 * table of the upper 128 bytes serves both conversions: it is indexed by byte on the way to UTF-8
 * and searched for the code point on the way back. Comparison goes through a second table,
 * computed at compile time, that maps each byte to its capital. ASCII needs no conversion table,
 * since its bytes are the same in both encodings.
 */
#include "images/Cp1250.h"

#include <array>
#include <cstdint>

namespace {

// Unicode of the bytes 0x80..0xFF; 0 where the code page leaves a byte undefined.
constexpr std::uint16_t kHighHalf[128] = {
    0x20AC, 0x0000, 0x201A, 0x0000, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x0000, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 88
    0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0000, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // F8
};

// Starts from the identity, so a byte that no later rule touches is its own capital.
constexpr std::array<unsigned char, 256> MakeUpperTable() {
    std::array<unsigned char, 256> t{};
    for (int i = 0; i < 256; ++i) t[i] = static_cast<unsigned char>(i);
    for (int c = 'a'; c <= 'z'; ++c) t[c] = static_cast<unsigned char>(c - 32);
    // š ś ť ž ź
    for (int c : {0x9A, 0x9C, 0x9D, 0x9E, 0x9F}) t[c] = static_cast<unsigned char>(c - 0x10);
    // These pairs lie at differing distances (0xB9 to 0xA5 is 0x14, 0xBE to 0xBC is 2), so each is
    // set singly.
    t[0xB3] = 0xA3;  // ł
    t[0xB9] = 0xA5;  // ą
    t[0xBA] = 0xAA;  // ş
    t[0xBE] = 0xBC;  // ľ
    t[0xBF] = 0xAF;  // ż
    // ŕ..ţ, but ÷ is no letter
    for (int c = 0xE0; c <= 0xFE; ++c)
        if (c != 0xF7) t[c] = static_cast<unsigned char>(c - 0x20);
    // 0xDF (ß) and 0xFF (˙) fall outside the last loop and stay unchanged.
    return t;
}

constexpr std::array<unsigned char, 256> kUpper = MakeUpperTable();

// Writes one to three bytes, enough for code points up to 0xFFFF. For example 0x0141 gives 0xC5
// 0x81, and 0x20AC gives 0xE2 0x82 0xAC.
void AppendUtf8(std::string& out, std::uint32_t u) {
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
}

}  // namespace

unsigned char Cp1250Upper(unsigned char c) {
    return kUpper[c];
}

bool SameTextCp1250(std::string_view a, std::string_view b) {
    // One byte is one character here, so differing lengths can't match; the check also keeps b[i]
    // in range.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (kUpper[static_cast<unsigned char>(a[i])] != kUpper[static_cast<unsigned char>(b[i])])
            return false;
    return true;
}

std::string Cp1250ToUtf8(std::string_view text) {
    std::string out;
    // Only a lower bound: a byte from 0x80 up grows to two or three.
    out.reserve(text.size());
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) {
            // A control byte would act on a terminal, or show as nothing in a box.
            AppendUtf8(out, 0xFFFD);
        } else if (c < 0x80) {
            out += ch;
        } else {
            const std::uint16_t u = kHighHalf[c - 0x80];
            AppendUtf8(out, u ? u : 0xFFFD);
        }
    }
    return out;
}

// All or nothing: the first character that fails discards the whole result. Empty text gives an
// empty string, not none, and ASCII control characters pass through unchanged.
std::optional<std::string> Utf8ToCp1250(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::uint32_t u = 0;
        int more = 0;
        if (c < 0x80) {
            u = c;
        } else if ((c & 0xE0) == 0xC0) {
            u = c & 0x1F;
            more = 1;
        } else if ((c & 0xF0) == 0xE0) {
            u = c & 0x0F;
            more = 2;
        } else {
            // A stray continuation byte (0x80 to 0xBF) ends here too.
            return std::nullopt;  // four-byte sequences have nothing in the code page either
        }
        // The last continuation byte must lie inside the text, or the loop below would read past
        // its end.
        if (i + static_cast<std::size_t>(more) >= text.size() && more > 0) return std::nullopt;
        for (int k = 1; k <= more; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            // Each continuation byte adds six low bits: 0xC5 0x81 starts as 5 and becomes 0x141.
            u = (u << 6) | (next & 0x3F);
        }
        i += static_cast<std::size_t>(more) + 1;
        // For example 0xC1 0x81 would decode to 0x41, which has a one-byte form.
        if ((more == 1 && u < 0x80) || (more == 2 && u < 0x800)) return std::nullopt;  // overlong
        if (u < 0x80) {
            out += static_cast<char>(u);
            continue;
        }
        bool found = false;
        // u is at least 0x80 here, so the zeros of undefined bytes can't match. 0x0141 is found at
        // b = 35, giving 0xA3.
        for (int b = 0; b < 128; ++b) {
            if (kHighHalf[b] == u) {
                out += static_cast<char>(0x80 + b);
                found = true;
                break;
            }
        }
        if (!found) return std::nullopt;
    }
    return out;
}
