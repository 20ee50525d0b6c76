#pragma once

#include <cstdint>
#include <span>
#include <string>

// The texts the hex boxes and labels show. Byte k of an area always occupies the character
// positions 3k and 3k + 1, its blank (if any) 3k + 2.
namespace tessary {

// "00 1F A0": two uppercase hex digits a byte, single blanks between, none after the last.
[[nodiscard]] std::string PlainHexText(std::span<const std::uint8_t> bytes);

// A number in decimal, with a minus sign when negative.
[[nodiscard]] std::string NumberText(std::int64_t value);

// A number in uppercase hex with at least two digits ("0C", "3C", "1FF").
[[nodiscard]] std::string HexText(std::int64_t value);

// A hex box's title for a kind: "Base: 40 (0x28) bytes".
[[nodiscard]] std::string SizeLabel(const std::string& title, std::int32_t size);

// The rich-text document of own's bytes compared with other's, position by position: every
// byte that differs from other's byte at the same position is red. Comparing the other way
// round gives the other panel's document with the same colours.
[[nodiscard]] std::string ComparisonDocument(std::span<const std::uint8_t> own,
                                             std::span<const std::uint8_t> other);

}  // namespace tessary
