/*
 * Feeds RTF bytes to ReadRtf and compares the resulting text, runs, fonts and colours with what
 * the markup should give. The first tests build whole documents with testrtf::RecordRtf from pairs
 * of byte records and check them cell by cell, three characters to a byte. Later tests read
 * hand-written snippets, then truncated, deeply nested and pseudo-random input. Two helpers serve
 * both groups: RunOfEachCharacter maps a text position back to its run, and ExpectWellFormed
 * checks the rules that hold whatever the input was.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "qt/widgets/rtf/rtf_reader.h"
#include "record_rtf.h"

namespace tessary::rtf {
namespace {

using testrtf::Bytes;
using namespace std::string_view_literals;

// Also the colour expected of a run whose colour index lies outside the colour table.
constexpr Colour kBlack{0, 0, 0};
constexpr Colour kRed{255, 0, 0};
constexpr Colour kGreen{0, 128, 0};

Document Read(std::string_view text) {
    return ReadRtf(Bytes(text));
}

// For each character of the document's text, the run that holds it.
std::vector<const TextRun*> RunOfEachCharacter(const Document& document) {
    // The pointers refer into document.runs, so the document must outlive the result; callers keep
    // it in a local variable. Runs "ab" and "c" give the first run twice, then the second once.
    std::vector<const TextRun*> owners;
    for (const TextRun& run : document.runs) {
        owners.insert(owners.end(), run.text.size(), &run);
    }
    return owners;
}

// The index counts as well as the colour: two black runs with indexes 4 and -1 have different
// formats and stay separate.
bool SameFormat(const TextRun& a, const TextRun& b) {
    return a.colour == b.colour && a.colourIndex == b.colourIndex && a.fontNumber == b.fontNumber &&
           a.halfPoints == b.halfPoints;
}

// What must hold of any document read, however malformed its bytes were.
void ExpectWellFormed(const Document& document) {
    for (std::size_t i = 0; i < document.runs.size(); ++i) {
        const TextRun& run = document.runs[i];
        SCOPED_TRACE("run " + std::to_string(i));
        EXPECT_FALSE(run.text.empty());
        EXPECT_EQ(run.text.find('\0'), std::string::npos);
        // The sign is tested before the cast, because -1 as a size_t would be a huge number rather
        // than a negative one.
        const bool named = run.colourIndex >= 0 &&
                           static_cast<std::size_t>(run.colourIndex) < document.colours.size();
        EXPECT_EQ(run.colour,
                  named ? document.colours[static_cast<std::size_t>(run.colourIndex)] : kBlack);
        if (i > 0) {
            EXPECT_FALSE(SameFormat(document.runs[i - 1], run)) << "neighbouring runs not merged";
        }
    }
}

std::vector<std::uint8_t> Repeat(std::string_view text, std::size_t count) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() * count);
    for (std::size_t i = 0; i < count; ++i) {
        bytes.insert(bytes.end(), text.begin(), text.end());
    }
    return bytes;
}

void Append(std::vector<std::uint8_t>& bytes, std::string_view text) {
    bytes.insert(bytes.end(), text.begin(), text.end());
}

// Pins the sizes of the fixture's pieces, so that a change to the helper shows up here first. A
// cell takes 22 bytes, 19 of run markup and 3 of text, and both kinds of run markup have the same
// length, so the size doesn't depend on which bytes differ. Three cells give 103 + 70 + 66 + 11 =
// 250.
TEST(RecordDocumentFixture, HasTheLayoutTheHexViewWrites) {
    EXPECT_EQ(testrtf::kHeader.size(), 103u);
    EXPECT_EQ(testrtf::kColourTable.size(), 70u);
    EXPECT_EQ(testrtf::kSameRun.size(), 19u);
    EXPECT_EQ(testrtf::kDifferentRun.size(), 19u);
    EXPECT_EQ(testrtf::kTrailer.size(), 11u);
    const std::vector<std::uint8_t> record = {0x00, 0xFF, 0x0A};
    EXPECT_EQ(testrtf::RecordRtf(record, record).size(), 103u + 70u + 3u * 22u + 11u);
}

struct RecordCase {
    std::string name;
    std::vector<std::uint8_t> record;
    std::vector<std::uint8_t> other;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RecordCase. It makes a failure show the case's name instead of its contents.
void PrintTo(const RecordCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<RecordCase> RecordCases() {
    std::vector<RecordCase> cases = {
        {"Empty", {}, {}},
        {"OneEqualByte", {0x5C}, {0x5C}},
        {"OneDifferingByte", {0x7B}, {0x7D}},
        {"ThreeCells", {0x00, 0xFF, 0x0A}, {0x00, 0x00, 0x0A}},
    };
    RecordCase alternating{"AlternatingSprite", std::vector<std::uint8_t>(44),
                           std::vector<std::uint8_t>(44)};
    for (std::size_t k = 0; k < 44; ++k) {
        alternating.record[k] = static_cast<std::uint8_t>(k * 37);
        // Even bytes match and odd ones differ by one, so the colour changes at each cell boundary
        // and nothing can merge. The cast wraps: byte 7 is 259, stored as 3, against 260, stored
        // as 4.
        alternating.other[k] = static_cast<std::uint8_t>(k % 2 == 0 ? k * 37 : k * 37 + 1);
    }
    cases.push_back(alternating);
    RecordCase allValues{"AllByteValuesAgainstShorterRecord", {}, {}};
    for (int value = 0; value < 256; ++value) {
        allValues.record.push_back(static_cast<std::uint8_t>(value));
    }
    allValues.other.assign(allValues.record.begin(), allValues.record.begin() + 100);
    // The record holds 50 at this place, so the zero makes one difference within the 100 bytes
    // that both sides have.
    allValues.other[50] = 0;
    cases.push_back(allValues);
    return cases;
}

class RecordDocumentTest : public testing::TestWithParam<RecordCase> {};

TEST_P(RecordDocumentTest, ReadsBackTheCellsAndTheClosingParagraphEnd) {
    const RecordCase& c = GetParam();
    const Document document = ReadRtf(testrtf::RecordRtf(c.record, c.other));
    EXPECT_EQ(document.Text(), testrtf::CellText(c.record) + "\n");
    ExpectWellFormed(document);
}

TEST_P(RecordDocumentTest, ColoursEachCellRedWhereItDiffers) {
    const RecordCase& c = GetParam();
    const Document document = ReadRtf(testrtf::RecordRtf(c.record, c.other));
    const std::vector<bool> differs = testrtf::Differences(c.record, c.other);
    const auto owners = RunOfEachCharacter(document);
    // Three characters for each cell and one for the closing paragraph end. It has to be an
    // ASSERT, as the loop below indexes owners by position.
    ASSERT_EQ(owners.size(), 3 * c.record.size() + 1);
    for (std::size_t k = 0; k < c.record.size(); ++k) {
        SCOPED_TRACE("byte " + std::to_string(k));
        // Byte 1 owns characters 3, 4 and 5. The paragraph end comes after the last cell and is
        // not looked at here.
        for (std::size_t at = 3 * k; at < 3 * k + 3; ++at) {
            EXPECT_EQ(owners[at]->colourIndex, differs[k] ? 1 : 0);
            EXPECT_EQ(owners[at]->colour, differs[k] ? kRed : kBlack);
            EXPECT_EQ(owners[at]->halfPoints, 18);
            EXPECT_EQ(owners[at]->fontNumber, 0);
        }
    }
}

TEST_P(RecordDocumentTest, ReadsTheFontAndColourTables) {
    const RecordCase& c = GetParam();
    const Document document = ReadRtf(testrtf::RecordRtf(c.record, c.other));
    ASSERT_EQ(document.fonts.size(), 1u);
    EXPECT_EQ(document.fonts[0].number, 0);
    EXPECT_EQ(document.fonts[0].charset, 204);
    EXPECT_EQ(document.fonts[0].name, "Courier New Cyr");
    EXPECT_EQ(document.colours, (std::vector<Colour>{kBlack, kRed}));
}

TEST_P(RecordDocumentTest, MergesNeighbouringCellsOfOneColour) {
    const RecordCase& c = GetParam();
    const Document document = ReadRtf(testrtf::RecordRtf(c.record, c.other));
    const std::vector<bool> differs = testrtf::Differences(c.record, c.other);
    std::size_t colourChanges = 0;
    // Starting at 1 gives each byte a predecessor and skips the loop for empty and one-byte
    // records. Flags of false, true, false make two changes and so three runs; the paragraph end
    // adds none, as it joins the last cell's run.
    for (std::size_t k = 1; k < differs.size(); ++k) {
        colourChanges += differs[k] != differs[k - 1] ? 1 : 0;
    }
    // With no cells, the paragraph end is written in the format outside any run: plain.
    EXPECT_EQ(document.runs.size(), colourChanges + 1);
}

// The case name becomes part of the test name, so names must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Records, RecordDocumentTest, testing::ValuesIn(RecordCases()),
                         [](const auto& test) { return test.param.name; });

struct TextCase {
    std::string_view rtf;
    std::string_view text;
};

TEST(ReadRtf, ControlSymbolsAndWordsGiveTheirText) {
    // One space after a control word belongs to the word, so only the second of two spaces is
    // text. In the \bin2 case the two bytes after the space, a closing and an opening brace, are
    // skipped as raw data, and the next brace ends the picture. The case with a zero byte needs
    // the sv suffix, since a plain literal would end there. The literal after \xA0 is split
    // because the compiler would otherwise take the following b and c as more hex digits.
    const TextCase cases[] = {
        {"{\\rtf1 a\\\\b\\{c\\}d}", "a\\b{c}d"},
        {"{\\rtf1 \\'41\\'e9\\'7B\\'7d}", "A\xE9{}"},
        {"{\\rtf1 a\\~b\\-c\\_d}",
         "a\xA0"
         "bc-d"},
        {"{\\rtf1 a\\tab b\\par c\\line d}", "a\tb\nc\nd"},
        {"{\\rtf1\\b bold\\b0  two}", "bold two"},
        {"{\\rtf1\\ul1x\\b-y}", "x-y"},
        {"{\\rtf1 a\\\nb\\\r\nc}", "a\nb\nc"},
        {"{\\rtf1 a\r\nb\0c\n\rd}"sv, "abcd"},
        {"{\\rtf1 a\\'00b}", "ab"},
        {"{\\rtf1\\foo123 a\\unknownword b\\:c}", "abc"},
        {"{\\rtf1 a{\\*\\generatorx hidden {nested \\par}}b}", "ab"},
        {"{\\rtf1 a{\\info{\\title T}}b{\\stylesheet{\\s0 Normal;}}c{\\header H}{\\footer F}d}",
         "abcd"},
        {"{\\rtf1 a{\\pict\\bin2 }{}b}", "ab"},
        {"plain words", "plain words"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.rtf);
        const Document document = Read(c.rtf);
        EXPECT_EQ(document.Text(), c.text);
        ExpectWellFormed(document);
    }
}

TEST(ReadRtf, CharacterFormatFollowsGroupsAndPlain) {
    const Document document = Read(
        "{\\rtf1{\\colortbl;\\red0\\green128\\blue0;}a{\\cf1\\f2\\fs30 b}c\\cf1 d\\plain e"
        "\\cf7 f\\fs g}");
    // f and g share one run: \fs without a number is the default size.
    const std::vector<TextRun> expected = {
        {"a", kBlack, 0, 0, 24}, {"b", kGreen, 1, 2, 30}, {"c", kBlack, 0, 0, 24},
        {"d", kGreen, 1, 0, 24}, {"e", kBlack, 0, 0, 24}, {"fg", kBlack, 7, 0, 24},
    };
    // The fields are text, colour, colour index, font number and half-points. Leaving the inner
    // group takes b's colour, font and size away together. Index 7 has no entry in the table, so
    // the run is black but keeps the 7.
    EXPECT_EQ(document.runs, expected);
}

TEST(ReadRtf, FontTableEntries) {
    {
        const Document document =
            Read("{\\rtf1{\\fonttbl\\f0\\fswiss Helvetica;\\f1\\fcharset204 Times Cyr;}x}");
        ASSERT_EQ(document.fonts.size(), 2u);
        EXPECT_EQ(document.fonts[0].number, 0);
        EXPECT_EQ(document.fonts[0].name, "Helvetica");
        EXPECT_EQ(document.fonts[1].number, 1);
        EXPECT_EQ(document.fonts[1].charset, 204);
        EXPECT_EQ(document.fonts[1].name, "Times Cyr");
        EXPECT_EQ(document.Text(), "x");
    }
    {
        // Entries without their ';' end with the next \f or with the table.
        const Document document = Read("{\\rtf1{\\fonttbl\\f3 Symbol\\f2 Arial}y}");
        ASSERT_EQ(document.fonts.size(), 2u);
        EXPECT_EQ(document.fonts[0].number, 3);
        EXPECT_EQ(document.fonts[0].name, "Symbol");
        EXPECT_EQ(document.fonts[1].number, 2);
        EXPECT_EQ(document.fonts[1].name, "Arial");
        EXPECT_EQ(document.Text(), "y");
    }
}

TEST(ReadRtf, ColourTableEntries) {
    const Document document = Read(
        "{\\rtf1{\\colortbl;\\red255\\green0\\blue0 ;\\blue255;\\red999\\green-4\\blue7;}"
        "\\cf2 x\\cf4 y\\cf-1 z}");
    // The lone semicolon makes entry 0 black. Components start again from zero after each
    // semicolon, so \blue255 alone is pure blue and not mixed with the red before it. Values are
    // clamped to 0 to 255, turning 999 into 255 and -4 into 0.
    EXPECT_EQ(document.colours,
              (std::vector<Colour>{kBlack, kRed, Colour{0, 0, 255}, Colour{255, 0, 7}}));
    EXPECT_EQ(document.runs, (std::vector<TextRun>{{"x", Colour{0, 0, 255}, 2, 0, 24},
                                                   {"y", kBlack, 4, 0, 24},
                                                   {"z", kBlack, -1, 0, 24}}));
}

TEST(ReadRtf, HugeParametersSaturate) {
    const Document document =
        Read("{\\rtf1\\fs99999999999999999999999 a\\cf-99999999999999999999 b\\f2147483648 c}");
    ASSERT_EQ(document.runs.size(), 3u);
    EXPECT_EQ(document.runs[0].halfPoints, INT_MAX);
    // The lower limit is -INT_MAX, one above INT_MIN, so the magnitude saturates first and the
    // sign is applied to it.
    EXPECT_EQ(document.runs[1].colourIndex, -INT_MAX);
    EXPECT_EQ(document.runs[1].colour, kBlack);
    EXPECT_EQ(document.runs[2].fontNumber, INT_MAX);
    EXPECT_EQ(document.Text(), "abc");
    // The saturated length exceeds what is left, so \bin takes the rest of the input, closing
    // brace included.
    EXPECT_EQ(Read("{\\rtf1 a\\bin99999999999999999999 bcd}").Text(), "a");
}

TEST(ReadRtf, UnbalancedBracesAreTolerated) {
    const TextCase cases[] = {
        {"}}}{\\rtf1 a}}}b", "ab"},
        {"{\\rtf1{{{a", "a"},
        {"}", ""},
        {"{\\rtf1 a}}\\par b", "a\nb"},
        {"{\\rtf1{\\*\\dest never closed", ""},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.rtf);
        EXPECT_EQ(Read(c.rtf).Text(), c.text);
    }
    // Each '}' restores the format outside its group; a stray one changes nothing.
    const Document document = Read("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1{a}}}b");
    // The first brace after a returns to \cf1, the second to the plain format outside the
    // document, and the third has no group to close.
    EXPECT_EQ(document.runs,
              (std::vector<TextRun>{{"a", kRed, 1, 0, 24}, {"b", kBlack, 0, 0, 24}}));
}

TEST(ReadRtf, ControlsCutShortGiveNoText) {
    // A broken \' escape loses only its two marker characters when more input follows, so the 4 or
    // zz stays as text. A minus sign without digits is text too. A control word that runs into the
    // end of the input has no effect, as it may be incomplete: \par gives a line end only once a
    // space or brace follows it.
    const TextCase cases[] = {
        {"{\\rtf1 a\\'", "a"},      {"{\\rtf1 a\\'4", "a"},  {"{\\rtf1 a\\'4}", "a4"},
        {"{\\rtf1 a\\'zz}", "azz"}, {"{\\rtf1 a\\", "a"},    {"{\\rtf1 a\\fs", "a"},
        {"{\\rtf1 a\\fs-", "a-"},   {"{\\rtf1 a\\par", "a"}, {"{\\rtf1 a\\par ", "a\n"},
        {"{\\rtf1 a\\par}", "a\n"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.rtf);
        EXPECT_EQ(Read(c.rtf).Text(), c.text);
    }
}

TEST(ReadRtf, DocumentCutShortAtAnyLengthGivesWhatWasRead) {
    const std::vector<std::uint8_t> record = {0x00, 0xFF, 0x0A, 0x7B, 0x5C, 0x7D, 0x27, 0x3B};
    const std::vector<std::uint8_t> other = {0x00, 0x00, 0x0A, 0x7B, 0x00, 0x7D, 0x00, 0x3B};
    const std::vector<std::uint8_t> rtf = testrtf::RecordRtf(record, other);
    const Document full = ReadRtf(rtf);
    const auto fullOwners = RunOfEachCharacter(full);
    const std::string fullText = full.Text();
    std::size_t previousLength = 0;
    for (std::size_t length = 0; length <= rtf.size(); ++length) {
        SCOPED_TRACE("cut at " + std::to_string(length));
        const Document cut = ReadRtf(std::span(rtf).first(length));
        ExpectWellFormed(cut);
        const std::string text = cut.Text();
        // Must come before the colour loop: a text that is a prefix of the full one keeps the
        // index into fullOwners in range.
        ASSERT_EQ(text, fullText.substr(0, text.size()));
        // A longer cut may add text but not take any back.
        EXPECT_GE(text.size(), previousLength);
        previousLength = text.size();
        const auto owners = RunOfEachCharacter(cut);
        for (std::size_t at = 0; at < owners.size(); ++at) {
            EXPECT_EQ(owners[at]->colour, fullOwners[at]->colour) << "character " << at;
        }
    }
    EXPECT_EQ(previousLength, fullText.size());
}

TEST(ReadRtf, DeepNestingIsReadWithoutGrowingWithoutBound) {
    constexpr std::size_t kDepth = 200000;
    {
        // Formats set beyond the depth cap end with their groups all the same.
        auto rtf = Bytes("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}");
        const auto open = Repeat("{", kDepth);
        const auto close = Repeat("}", kDepth);
        rtf.insert(rtf.end(), open.begin(), open.end());
        Append(rtf, "\\cf1 a");
        rtf.insert(rtf.end(), close.begin(), close.end());
        Append(rtf, "b}");
        const Document document = ReadRtf(rtf);
        // The colour was set in the innermost of 200000 groups, so b is black only if closing them
        // restores the format from outside.
        EXPECT_EQ(document.runs,
                  (std::vector<TextRun>{{"a", kRed, 1, 0, 24}, {"b", kBlack, 0, 0, 24}}));
    }
    {
        // So do skipped destinations.
        auto rtf = Bytes("{\\rtf1 a");
        const auto open = Repeat("{\\*\\dest ", kDepth);
        const auto close = Repeat("}", kDepth);
        rtf.insert(rtf.end(), open.begin(), open.end());
        Append(rtf, "hidden");
        rtf.insert(rtf.end(), close.begin(), close.end());
        Append(rtf, "b}");
        // The b shows only if the reader counts the closing braces exactly enough to leave the
        // outermost skipped group.
        EXPECT_EQ(ReadRtf(rtf).Text(), "ab");
    }
}

TEST(ReadRtf, ArbitraryBytesGiveAWellFormedDocument) {
    // Braces and backslashes are repeated to make them more frequent, and the letters can spell
    // real control words as well as hex digits, so rounds get past plain text.
    constexpr std::string_view kAlphabet = "{}{}\\\\\\'*;0123456789abcdefrtfplainparcfs- \r\n";
    // The fixed seed and the standard's exact definition of this generator give the same inputs on
    // each run, so a failure can be repeated.
    std::minstd_rand random(20240601);
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::uint8_t> bytes(random() % 300);
        for (std::uint8_t& byte : bytes) {
            // About one byte in eight takes any value, including zero and those above 127.
            byte = random() % 8 == 0
                       ? static_cast<std::uint8_t>(random())
                       : static_cast<std::uint8_t>(kAlphabet[random() % kAlphabet.size()]);
        }
        SCOPED_TRACE(std::string(bytes.begin(), bytes.end()));
        ExpectWellFormed(ReadRtf(bytes));
        // The checks inside ExpectWellFormed don't end the test, so this stops at the first bad
        // input and keeps the log to that one.
        if (testing::Test::HasFailure()) {
            break;
        }
    }
}

}  // namespace
}  // namespace tessary::rtf
