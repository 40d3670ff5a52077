/*
 * Converts macro records to and from the text of the macro file. Each record is laid out as
 * file-order bytes: the name's UTF-16 units low byte first, the repeat flag, the two repeat-count
 * bytes and the event count, then code, action and delay for each step. Each byte is then written
 * as three decimal digits. readStore reads the count key and then keys "0" to count-1 from
 * kSection, and writeStore writes the same keys. Decoding still works on non-ASCII or malformed
 * text: each UTF-16 unit maps to one character, and groups that are not three digits fall back to
 * decimalPrefix.
 */
#include "core/macro/MacroFileCodec.h"

#include "core/ini/ProfileFile.h"
#include "core/text/DecimalPrefix.h"

#include <algorithm>
#include <cstring>

namespace z3::MacroFileCodec {
namespace {

// Two bytes per UTF-16 unit: 20 units give 40 bytes, so the flag lands at byte 40, matching
// MacroRecord's offsets.
constexpr size_t kNameBytes = 2 * MacroRecord::kNameUnits;
// 40 name bytes plus flag, two repeat-count bytes and event count; step k then takes bytes 44+4k
// to 47+4k.
constexpr size_t kStepsOffset = 44;

// One character per UTF-16 unit of a UTF-8 text, at most `maxUnits`: ASCII as
// itself, any other unit as a control character, which no conversion reads
// as a digit or a blank. Keeps the three-character groups where a Windows
// reader would see them when a value holds non-ASCII text.
std::string unitsAsAscii(std::string_view text, size_t maxUnits)
{
    // ASCII, what the program writes, stands for itself byte by byte.
    size_t ascii = 0;
    // Leading ASCII bytes are one unit each and are taken as they are.
    while (ascii < text.size() && ascii < maxUnits && static_cast<unsigned char>(text[ascii]) < 0x80)
        ++ascii;
    std::string units(text.substr(0, ascii));
    // All ASCII, or the limit reached within the ASCII run: no per-unit decoding is needed.
    if (ascii == text.size() || ascii == maxUnits)
        return units;
    units.reserve(std::min(text.size(), maxUnits));
    for (size_t at = ascii; at < text.size() && units.size() < maxUnits;) {
        const auto byte = static_cast<unsigned char>(text[at]);
        size_t length = 1;
        size_t unitCount = 1;
        // The lead byte gives the sequence length. Four-byte sequences lie outside the basic plane
        // and count as two UTF-16 units. Any other byte, including a stray continuation byte, is
        // one unit of length 1.
        if (byte >= 0xF0 && byte <= 0xF7)
            length = 4, unitCount = 2;
        else if (byte >= 0xE0 && byte <= 0xEF)
            length = 3;
        else if (byte >= 0xC0 && byte <= 0xDF)
            length = 2;
        // Counts only the continuation bytes that are actually present, stopping at the end of the
        // text.
        size_t consumed = 1;
        while (consumed < length && at + consumed < text.size()
            && (static_cast<unsigned char>(text[at + consumed]) & 0xC0) == 0x80)
            ++consumed;
        if (consumed != length)
            unitCount = 1; // a broken sequence: its lead byte counts as one unit
        at += consumed;
        // A four-byte sequence yields two '\x01' characters, so later groups stay aligned with a
        // UTF-16 reader's unit count.
        units.append(unitCount, byte < 0x80 ? static_cast<char>(byte) : '\x01');
    }
    // A pair appended at one unit short of the limit overshoots by one. For example, with maxUnits
    // 10 and 9 units, appending 2 gives 11, which is trimmed back to 10.
    units.resize(std::min(units.size(), maxUnits));
    return units;
}

// Three digits per byte value, built once.
struct DigitTable {
    std::array<std::array<char, 3>, 256> digits{};
    // Evaluated at compile time: value 7 becomes "007" and 255 becomes "255".
    constexpr DigitTable()
    {
        for (int value = 0; value < 256; ++value) {
            digits[value] = {static_cast<char>('0' + value / 100), static_cast<char>('0' + value / 10 % 10),
                static_cast<char>('0' + value % 10)};
        }
    }
};
constexpr DigitTable kDigits;

} // namespace

// Interleaves the record's separate key and delay arrays per step. Step 254 occupies bytes
// 1060..1063, so all 1064 bytes are filled.
RecordBytes toFileOrder(const MacroRecord& record)
{
    RecordBytes bytes{};
    for (size_t i = 0; i < MacroRecord::kNameUnits; ++i) {
        bytes[2 * i] = static_cast<uint8_t>(record.name[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<uint8_t>(record.name[i] >> 8);
    }
    bytes[kNameBytes] = record.repeatFlag;
    bytes[kNameBytes + 1] = record.repeatCountBytes[0];
    bytes[kNameBytes + 2] = record.repeatCountBytes[1];
    bytes[kNameBytes + 3] = record.eventCount;
    for (size_t k = 0; k < MacroRecord::kStepSlots; ++k) {
        uint8_t* step = &bytes[kStepsOffset + 4 * k];
        step[0] = record.eventKeys[k].code;
        step[1] = record.eventKeys[k].action;
        step[2] = static_cast<uint8_t>(record.eventDelays[k] & 0xFF);
        step[3] = static_cast<uint8_t>(record.eventDelays[k] >> 8);
    }
    return bytes;
}

// The exact inverse of toFileOrder. Every byte is read, including slots beyond eventCount.
MacroRecord fromFileOrder(const RecordBytes& bytes)
{
    MacroRecord record;
    for (size_t i = 0; i < MacroRecord::kNameUnits; ++i)
        record.name[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    record.repeatFlag = bytes[kNameBytes];
    record.repeatCountBytes = {bytes[kNameBytes + 1], bytes[kNameBytes + 2]};
    record.eventCount = bytes[kNameBytes + 3];
    for (size_t k = 0; k < MacroRecord::kStepSlots; ++k) {
        const uint8_t* step = &bytes[kStepsOffset + 4 * k];
        record.eventKeys[k] = {step[0], step[1]};
        record.eventDelays[k] = static_cast<uint16_t>(step[2] | (step[3] << 8));
    }
    return record;
}

// Fixed width: byte 30 becomes "030", so byte j always starts at character 3j.
std::string encodeRecord(const MacroRecord& record)
{
    const RecordBytes bytes = toFileOrder(record);
    std::string text(kRecordTextLength, '0');
    for (size_t j = 0; j < kRecordBytes; ++j)
        std::memcpy(&text[3 * j], kDigits.digits[bytes[j]].data(), 3);
    return text;
}

// Bytes whose groups lie past the end of a short text stay zero. A three-digit group above 255
// wraps in the uint8_t cast, so "300" gives 44.
MacroRecord decodeRecord(std::string_view text)
{
    const std::string units = unitsAsAscii(text, kRecordTextLength);
    const std::string_view view = units;
    RecordBytes bytes{};
    for (size_t j = 0; j < kRecordBytes && 3 * j < view.size(); ++j) {
        const std::string_view group = view.substr(3 * j, 3);
        uint8_t value = 0;
        if (group.size() == 3 && group[0] >= '0' && group[0] <= '9' && group[1] >= '0' && group[1] <= '9'
            && group[2] >= '0' && group[2] <= '9') {
            // The common well-formed case, without the general conversion.
            value = static_cast<uint8_t>((group[0] - '0') * 100 + (group[1] - '0') * 10 + (group[2] - '0'));
        } else {
            // The number decimalPrefix reads from the group, kept to its low 8 bits.
            value = static_cast<uint8_t>(static_cast<uint32_t>(decimalPrefix(group)) & 0xFF);
        }
        bytes[j] = value;
    }
    return fromFileOrder(bytes);
}

// The count is clamped to 0..kMaxMacros, so a negative or oversized value cannot index past the
// records.
int decodeCount(std::string_view text)
{
    const std::string units = unitsAsAscii(text, kCountTextLength);
    return std::clamp<int>(decimalPrefix(units), 0, MacroStoreData::kMaxMacros);
}

// Only the first count records are replaced. current becomes the last macro: count 3 gives current
// 2, and count 0 gives 0.
void readStore(const ProfileFile& document, MacroStoreData& data)
{
    const int count = decodeCount(document.read(kSection, kCountKey, kCountTextLength));
    data.count = static_cast<int16_t>(count);
    data.current = count >= 1 ? count - 1 : 0;
    for (int i = 0; i < count; ++i)
        data.records[i] = decodeRecord(document.read(kSection, std::to_string(i), kRecordTextLength));
}

void writeStore(ProfileFile& document, const MacroStoreData& data)
{
    // Clamped as on reading, so the keys written always match what readStore will read back.
    const int count = std::clamp<int>(data.count, 0, MacroStoreData::kMaxMacros);
    document.write(kSection, kCountKey, std::to_string(count));
    for (int i = 0; i < count; ++i)
        document.write(kSection, std::to_string(i), encodeRecord(data.records[i]));
}

// Starts from an empty document, so the result holds only the macro section.
std::string fileBytes(const MacroStoreData& data)
{
    ProfileFile document;
    writeStore(document, data);
    return document.serialize();
}

} // namespace z3::MacroFileCodec
