/*
 * Turns one line of standard input into a Command, and formats received feature reports as output
 * lines. parseCommand splits the line into words and matches the verb and the word count. For
 * `press` and `arm` it pads the report constants to the input length. On any mismatch it writes a
 * message into the caller's string and returns nullopt.
 */
#include "platform/hid/VirtualMouseCommand.h"

#include "core/device/InputReport.h"
#include "platform/hid/VirtualMouseFolder.h"

#include <charconv>
#include <span>

namespace z3::virtualmouse {
namespace {

// Spaces, tabs and CRs separate words, and runs of them yield no empty words, so " press  3\r"
// gives {"press", "3"}.
std::vector<std::string_view> words(std::string_view line)
{
    std::vector<std::string_view> result;
    std::size_t pos = 0;
    while (pos < line.size()) {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t' || line[pos] == '\r'))
            ++pos;
        const std::size_t start = pos;
        while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t' && line[pos] != '\r')
            ++pos;
        if (pos > start)
            result.push_back(line.substr(start, pos - start));
    }
    return result;
}

// Succeeds only when from_chars consumes the whole text, so "3x" fails; a value too large for T
// sets an error, so "300" fails for a uint8_t.
template <typename T> bool parseNumber(std::string_view text, T& value, int base)
{
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return ec == std::errc() && end == text.data() + text.size();
}

// Copies head, then zero-fills or cuts to length. With a length of 0 the report is empty.
std::vector<uint8_t> padded(std::span<const uint8_t> head, std::size_t length)
{
    std::vector<uint8_t> bytes(head.begin(), head.end());
    bytes.resize(length, 0);
    return bytes;
}

} // namespace

std::optional<Command> parseCommand(std::string_view line, std::size_t inputLength, std::string& error)
{
    const auto w = words(line);
    if (w.empty()) {
        error = "empty command";
        return std::nullopt;
    }
    const std::string_view verb = w[0];
    if (verb == "press" && w.size() == 2) {
        unsigned button = 0;
        if (!parseNumber(w[1], button, 10) || button > kMaxButton) {
            error = "press takes a button number 0..15";
            return std::nullopt;
        }
        return Command{Command::Type::Press,
            padded(input_report::press(static_cast<uint8_t>(button)), inputLength), button};
    }
    if (verb == "arm" && w.size() == 1)
        return Command{Command::Type::Arm, padded(input_report::kArming, inputLength)};
    // Caps the byte count at kMaxReportBytes, the largest report the device side will send.
    if (verb == "input" && w.size() >= 2 && w.size() - 1 <= kMaxReportBytes) {
        std::vector<uint8_t> bytes;
        for (std::size_t i = 1; i < w.size(); ++i) {
            uint8_t byte = 0;
            // The size check rejects words like "006" that from_chars would accept. A single digit
            // is allowed, so "6" gives 06.
            if (w[i].size() > 2 || !parseNumber(w[i], byte, 16)) {
                error = "input takes bytes as hex pairs, e.g. input 06 F1";
                return std::nullopt;
            }
            bytes.push_back(byte);
        }
        return Command{Command::Type::Input, std::move(bytes)};
    }
    if (w.size() == 1) {
        if (verb == "unplug")
            return Command{Command::Type::Unplug, {}};
        if (verb == "plug")
            return Command{Command::Type::Plug, {}};
        if (verb == "quit")
            return Command{Command::Type::Quit, {}};
    }
    // Echoes at most 80 characters of the offending line.
    error = "unknown command (press N, arm, input HH.., unplug, plug, quit): "
        + std::string(line.substr(0, 80));
    return std::nullopt;
}

std::string featureLine(const std::vector<uint8_t>& report)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string line = "feature";
    // Reserves 7 characters for "feature", a blank and two digits per byte, and the newline.
    line.reserve(7 + 3 * report.size() + 1);
    for (uint8_t byte : report) {
        line += ' ';
        line += kHex[byte >> 4];
        line += kHex[byte & 0x0F];
    }
    line += '\n';
    return line;
}

} // namespace z3::virtualmouse
