/*
 * Converts between UTF-8 and UTF-16 and cuts UTF-8 text to a UTF-16 unit budget, all through one
 * private decoder and encoder. Malformed input never fails: each bad byte becomes U+FFFD and
 * decoding resumes at the next byte, while unpaired surrogates from UTF-16 pass through in
 * three-byte form.
 */
#include "core/text/Utf16.h"

#include <cstdint>

namespace z3 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

void appendUtf8(std::string& out, char32_t c)
{
    // The byte count follows the code point's size; a lone surrogate such as 0xD800 takes the
    // three-byte branch.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one character at `at`; returns its length in bytes (at least 1).
// Surrogate code points in three-byte form are accepted (see the header).
size_t decodeUtf8(std::string_view text, size_t at, char32_t& c)
{
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(at);
    size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        c = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        c = kReplacement;
        return 1;
    }
    // A sequence cut off by the end of the text yields one replacement and the next byte is tried
    // on its own.
    if (at + length > text.size()) {
        c = kReplacement;
        return 1;
    }
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            c = kReplacement;
            return 1;
        }
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
    // Overlong forms are refused by the minimum: C0 80 builds 0, below 0x80, so it yields U+FFFD
    // and consumes one byte.
    c = (value < minimum || value > 0x10FFFF) ? kReplacement : value;
    return c == kReplacement ? 1 : length;
}

} // namespace

std::string utf8FromUtf16(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        const bool high = c >= 0xD800 && c <= 0xDBFF;
        if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        appendUtf8(out, c);
    }
    return out;
}

std::u16string utf16FromUtf8(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        char32_t c = 0;
        at += decodeUtf8(text, at, c);
        // Code points above U+FFFF are split into a pair: 0x1F600 gives 0xD83D then 0xDE00.
        if (c >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

std::string_view utf8PrefixByUtf16Units(std::string_view text, size_t maxUnits)
{
    // ASCII, what the program writes, is one unit per byte: no decoding.
    size_t at = 0;
    // Also capped by maxUnits, so a pure ASCII text stops exactly at the budget.
    while (at < text.size() && at < maxUnits && static_cast<unsigned char>(text[at]) < 0x80)
        ++at;
    size_t units = at;
    while (at < text.size()) {
        char32_t c = 0;
        const size_t length = decodeUtf8(text, at, c);
        const size_t needed = c >= 0x10000 ? 2 : 1;
        // Stops before a character that would pass the budget, so a surrogate pair is never split;
        // each replacement counts as one unit.
        if (units + needed > maxUnits)
            break;
        units += needed;
        at += length;
    }
    return text.substr(0, at);
}

} // namespace z3
