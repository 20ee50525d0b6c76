#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Writes records the way the hex view does: an RTF document with one hex cell per byte, red
// where the byte differs from the other panel's record. Written here independently of the
// reader, so that a fault in either shows.
namespace testrtf {

inline constexpr std::string_view kHeader =
    "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fmodern\\fcharset204{\\*\\fname Courier "
    "New;}Courier New Cyr;}}\r\n";
inline constexpr std::string_view kColourTable =
    "{\\colortbl\\red0\\green0\\blue0;\\red255\\green0\\blue0;}\r\n\\deflang1033\\pard";
inline constexpr std::string_view kSameRun = "\\plain\\f0\\fs18\\cf0 ";
inline constexpr std::string_view kDifferentRun = "\\plain\\f0\\fs18\\cf1 ";
inline constexpr std::string_view kTrailer{"\n\r\\par }\n\r\0", 11};

// "00 FF 0A ": two uppercase hex digits and a blank per byte.
inline std::string CellText(std::span<const std::uint8_t> record) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (const std::uint8_t byte : record) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
        text += ' ';
    }
    return text;
}

// True for each byte of record that differs from the other record's byte at its offset (or has
// none there).
inline std::vector<bool> Differences(std::span<const std::uint8_t> record,
                                     std::span<const std::uint8_t> other) {
    std::vector<bool> differs(record.size());
    for (std::size_t k = 0; k < record.size(); ++k) {
        differs[k] = k >= other.size() || record[k] != other[k];
    }
    return differs;
}

inline std::vector<std::uint8_t> RecordRtf(std::span<const std::uint8_t> record,
                                           std::span<const std::uint8_t> other) {
    const std::vector<bool> differs = Differences(record, other);
    std::string document(kHeader);
    document += kColourTable;
    for (std::size_t k = 0; k < record.size(); ++k) {
        document += differs[k] ? kDifferentRun : kSameRun;
        document += CellText(record.subspan(k, 1));
    }
    document += kTrailer;
    return {document.begin(), document.end()};
}

inline std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

}  // namespace testrtf
