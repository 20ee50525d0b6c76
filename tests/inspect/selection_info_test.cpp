/*
 * Checks how a character selection in the hex text becomes whole byte cells, and the rows of text
 * that describe the selected bytes. A cell is three characters wide, two digits and a blank, and
 * this width links the character positions to the byte indexes used by the description.
 */
#include <gtest/gtest.h>

#include <vector>

#include "inspect/selection_info.h"
#include "worked_selections.h"

namespace tessary {
namespace {

TEST(SnapToCells, CharacterPositionsToCells) {
    struct Case {
        int start, length;
        CellSelection cells;
        int snappedStart, snappedLength;
    };
    // The rows agree with turning both ends into (position + 1) / 3, rounded down. Start 8 and
    // length 7 give ends 8 and 15, hence cells 3 to 5, which is two cells. Their snapped length is
    // 2 * 3 - 1 = 5, without the last blank.
    const Case cases[] = {
        {9, 0, {3, 0}, 9, 0},    // caret at 3k
        {10, 0, {3, 0}, 9, 0},   // caret at 3k + 1
        {11, 0, {4, 0}, 12, 0},  // caret at 3k + 2 goes to the next cell
        {9, 1, {3, 0}, 9, 0},    // one character: no cell, a caret
        {9, 2, {3, 1}, 9, 2},    // a cell's two digits
        {9, 3, {3, 1}, 9, 2},    // a cell with its blank shrinks to the digits
        {9, 4, {3, 1}, 9, 2},   {9, 5, {3, 2}, 9, 5}, {0, 14, {0, 5}, 0, 14},  // five cells
        {8, 7, {3, 2}, 9, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.start << " length " << c.length);
        const CellSelection cells = SnapToCells(c.start, c.length);
        EXPECT_EQ(cells, c.cells);
        EXPECT_EQ(cells.SnappedStart(), c.snappedStart);
        EXPECT_EQ(cells.SnappedLength(), c.snappedLength);
    }
}

TEST(DescribeSelection, WorkedValues) {
    for (const testmap::WorkedSelection& c : testmap::WorkedSelections()) {
        SCOPED_TRACE(testing::Message()
                     << "cells " << c.cells << " first byte " << int(c.bytes[0]));
        // The filler is not zero, so reading beyond the worked bytes would show in the rows.
        std::vector<std::uint8_t> area(44, 0x55);
        std::copy(c.bytes.begin(), c.bytes.end(), area.begin());
        EXPECT_EQ(DescribeSelection(area, {0, c.cells}), c.rows);
    }
}

TEST(DescribeSelection, OffsetRowNamesFirstCellAndCountInHex) {
    const std::vector<std::uint8_t> area(60, 0);
    EXPECT_EQ(DescribeSelection(area, {12, 3})[0], "Offs: 12 (0x0C) Len: 3 (0x03) ");
    // The count is printed as given, even though only one byte remains from offset 59.
    EXPECT_EQ(DescribeSelection(area, {59, 300})[0], "Offs: 59 (0x3B) Len: 300 (0x12C) ");
}

TEST(DescribeSelection, NeverReadsPastTheArea) {
    // The last byte, 0xBB, lies just outside the span of 11 that is passed, so reading it would
    // change the rows.
    const std::vector<std::uint8_t> area = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0xAA, 0xBB};
    const auto partly = DescribeSelection(std::span(area).first(11), {9, 4});
    EXPECT_EQ(partly[0], "Offs: 9 (0x09) Len: 4 (0x04) ");
    // Of the four cells asked for, only bytes 9 and 10 exist, so the value is 10 + 170 * 256 =
    // 43530.
    EXPECT_EQ(partly[6], std::to_string(10 + 0xAA * 256));
    EXPECT_EQ(partly[7], "00001010 10101010");
    // Starting exactly at the end leaves no byte to read: the offset row is still written and the
    // seven value rows stay empty.
    const auto past = DescribeSelection(std::span(area).first(11), {11, 0});
    EXPECT_EQ(past[0], "Offs: 11 (0x0B) Len: 0 (0x00) ");
    for (int row = 1; row < 8; ++row) {
        EXPECT_EQ(past[static_cast<std::size_t>(row)], "") << row;
    }
}

}  // namespace
}  // namespace tessary
