#include "inspect/hex_text.h"

#include <array>
#include <cstdio>
#include <string_view>

namespace tessary {

namespace {

constexpr std::string_view kDigits = "0123456789ABCDEF";

void AppendCell(std::string& text, std::uint8_t byte) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0F];
}

// Courier New with the Cyrillic character set as font 0; black and red as colours 0 and 1.
constexpr std::string_view kDocumentHeader =
    "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fmodern\\fcharset204{\\*\\fname Courier New;}"
    "Courier New Cyr;}}\r\n"
    "{\\colortbl\\red0\\green0\\blue0;\\red255\\green0\\blue0;}\r\n\\deflang1033\\pard";
constexpr std::string_view kSameRun = "\\plain\\f0\\fs18\\cf0 ";
constexpr std::string_view kDifferentRun = "\\plain\\f0\\fs18\\cf1 ";
// The line feed comes before the carriage return, and the document ends in a zero byte.
constexpr std::string_view kDocumentTrailer{"\n\r\\par }\n\r\0", 11};

}  // namespace

std::string PlainHexText(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve(bytes.size() * 3);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0) {
            text += ' ';
        }
        AppendCell(text, bytes[i]);
    }
    return text;
}

std::string NumberText(std::int64_t value) {
    return std::to_string(value);
}

std::string HexText(std::int64_t value) {
    std::array<char, 24> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%02llX", static_cast<unsigned long long>(value));
    return buffer.data();
}

std::string SizeLabel(const std::string& title, std::int32_t size) {
    return title + ": " + NumberText(size) + " (0x" + HexText(size) + ") bytes";
}

std::string ComparisonDocument(std::span<const std::uint8_t> own,
                               std::span<const std::uint8_t> other) {
    std::string document;
    document.reserve(kDocumentHeader.size() + own.size() * (kSameRun.size() + 3) +
                     kDocumentTrailer.size());
    document += kDocumentHeader;
    for (std::size_t i = 0; i < own.size(); ++i) {
        const bool differs = i >= other.size() || own[i] != other[i];
        document += differs ? kDifferentRun : kSameRun;
        AppendCell(document, own[i]);
        document += ' ';
    }
    document += kDocumentTrailer;
    return document;
}

}  // namespace tessary
