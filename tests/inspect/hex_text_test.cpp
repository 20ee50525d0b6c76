/*
 * Checks how bytes and numbers are written as hex text, and the RTF document that shows a record
 * with its differing bytes in red. The simple helpers are compared with printf output and fixed
 * strings. The document is compared byte for byte, then by its length, and finally by which cells
 * are red when two differing records are each rendered from one shared set of differences.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "diff/byte_differences.h"
#include "inspect/hex_text.h"

namespace tessary {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(HexText, EveryByteValueAsPrintfWritesIt) {
    std::vector<std::uint8_t> bytes(256);
    std::iota(bytes.begin(), bytes.end(), 0);
    std::string expected = "before:";
    for (const std::uint8_t byte : bytes) {
        // Four characters hold the blank, two digits and the terminating zero.
        std::array<char, 4> cell{};
        std::snprintf(cell.data(), cell.size(), " %02X", byte);
        expected += cell.data();
    }
    std::string text = "before:";
    AppendHexCells(text, bytes);
    EXPECT_EQ(text, expected);
    // Dropping eight characters removes the seven of "before:" and the first blank, since the
    // plain text has no blank at its start.
    EXPECT_EQ(PlainHexText(bytes), expected.substr(8));
}

TEST(HexText, PlainHexTextHasNoTrailingBlank) {
    EXPECT_EQ(PlainHexText(Bytes{0, 31, 160}), "00 1F A0");
    EXPECT_EQ(PlainHexText(Bytes{0xAB}), "AB");
    EXPECT_EQ(PlainHexText(Bytes{}), "");
    // A byte takes two digits and a blank, with no blank after the last: 40 * 3 - 1 = 119, and 23
    // * 3 - 1 = 68 below.
    EXPECT_EQ(PlainHexText(Bytes(40, 0)).size(), 119u);  // a sector's base bytes
    EXPECT_EQ(PlainHexText(Bytes(23, 0)).size(), 68u);   // a wall's extra bytes
}

TEST(HexText, NumbersAndLabels) {
    EXPECT_EQ(NumberText(-1), "-1");
    // This value does not fit a signed 32-bit integer, so narrowing it on the way would print a
    // different number.
    EXPECT_EQ(NumberText(4294967295LL), "4294967295");
    EXPECT_EQ(HexText(12), "0C");
    EXPECT_EQ(HexText(0), "00");
    // Two digits are the minimum width, not the limit: larger numbers take as many as they need.
    EXPECT_EQ(HexText(0x1FF), "1FF");
    struct Case {
        const char* title;
        int size;
        const char* label;
    };
    const Case cases[] = {
        {"Base", 40, "Base: 40 (0x28) bytes"}, {"Extra", 60, "Extra: 60 (0x3C) bytes"},
        {"Base", 32, "Base: 32 (0x20) bytes"}, {"Extra", 23, "Extra: 23 (0x17) bytes"},
        {"Base", 44, "Base: 44 (0x2C) bytes"}, {"Extra", 56, "Extra: 56 (0x38) bytes"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SizeLabel(c.title, c.size), c.label);
    }
}

TEST(HexText, ComparisonDocumentByteForByte) {
    // The trailer is built with an explicit length of 11 because it ends in a zero byte, which a
    // plain C string would lose.
    const std::string expected =
        std::string(
            "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fmodern\\fcharset204{\\*\\fname "
            "Courier New;}"
            "Courier New Cyr;}}\r\n") +
        "{\\colortbl\\red0\\green0\\blue0;\\red255\\green0\\blue0;}\r\n\\deflang1033\\pard" +
        "\\plain\\f0\\fs18\\cf0 00 " + "\\plain\\f0\\fs18\\cf1 1F " + "\\plain\\f0\\fs18\\cf0 A0 " +
        std::string("\n\r\\par }\n\r\0", 11);
    EXPECT_EQ(ComparisonDocument(Bytes{0x00, 0x1F, 0xA0}, std::bitset<3>("010")), expected);
}

TEST(HexText, ComparisonDocumentPiecesHaveTheirLengths) {
    const Bytes same(44, 7);
    const std::string document = ComparisonDocument(same, std::bitset<44>());
    // 103 bytes of header, 70 of colour table, 22 per byte, 11 of trailer.
    EXPECT_EQ(document.size(), 103u + 70u + 44u * 22u + 11u);
    EXPECT_EQ(document.find("\\cf1 "), std::string::npos) << "identical records have no red cell";
    EXPECT_NE(document.find("\\red255\\green0\\blue0;"), std::string::npos);
    EXPECT_EQ(document.back(), '\0');
}

TEST(HexText, BothDocumentsOfAComparisonColourTheSameCells) {
    RecordSlot a;
    RecordSlot b;
    a.Base = {1, 2, 3, 4, 5, 6};
    b.Base = {1, 2, 3, 4, 5, 9};
    const ByteDifferences difference = DiffBytes(a, b, 6, 0);
    const std::string first = ComparisonDocument(std::span(a.Base).first(6), difference.Base);
    const std::string second = ComparisonDocument(std::span(b.Base).first(6), difference.Base);
    const auto redCells = [](const std::string& document) {
        std::vector<std::size_t> cells;
        std::size_t cell = 0;
        for (std::size_t at = document.find("\\plain"); at != std::string::npos;
             at = document.find("\\plain", at + 1), ++cell) {
            // The colour code starts 14 characters into a cell, after "\plain" (6), "\f0" (3) and
            // "\fs18" (5).
            if (document.compare(at + 14, 4, "\\cf1") == 0) {
                cells.push_back(cell);
            }
        }
        return cells;
    };
    // Only the last of the six bytes differs, 6 against 9, so cell 5 must be red in both documents
    // although each shows its own value there.
    EXPECT_EQ(redCells(first), std::vector<std::size_t>{5});
    EXPECT_EQ(redCells(second), std::vector<std::size_t>{5});
    EXPECT_NE(first.find("\\cf1 06 "), std::string::npos);
    EXPECT_NE(second.find("\\cf1 09 "), std::string::npos);
}

}  // namespace
}  // namespace tessary
