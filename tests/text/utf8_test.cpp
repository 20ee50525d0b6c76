#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/utf8.h"

namespace {

using tessary::text::Utf8CharacterAt;

struct Sequence {
    std::string_view bytes;
    char32_t code;  // what a well-formed sequence reads as; its length is all of bytes
};

// Each length at its lowest and highest code point, and beside the surrogates and U+FFFF.
TEST(Utf8, WellFormedSequencesGiveTheirCodePointAndLength) {
    const std::vector<Sequence> cases = {
        {{"\0", 1}, 0x00},
        {"A", 0x41},
        {"\x7F", 0x7F},
        {"\xC2\x80", 0x80},
        {"\xC3\xA9", 0xE9},
        {"\xDF\xBF", 0x7FF},
        {"\xE0\xA0\x80", 0x800},
        {"\xE2\x82\xAC", 0x20AC},
        {"\xED\x9F\xBF", 0xD7FF},
        {"\xEE\x80\x80", 0xE000},
        {"\xEF\xBF\xBF", 0xFFFF},
        {"\xF0\x90\x80\x80", 0x10000},
        {"\xF0\x9F\x98\x80", 0x1F600},
        {"\xF4\x8F\xBF\xBF", 0x10FFFF},
    };
    for (const auto& [bytes, code] : cases) {
        const auto character = Utf8CharacterAt(bytes, 0);
        ASSERT_TRUE(character.has_value()) << testing::PrintToString(bytes);
        EXPECT_EQ(character->Code, code) << testing::PrintToString(bytes);
        EXPECT_EQ(character->Length, bytes.size()) << testing::PrintToString(bytes);
    }
}

TEST(Utf8, IllFormedSequencesGiveNothing) {
    const std::vector<std::string_view> cases = {
        // overlong: a shorter sequence holds the same code point
        "\xC0\xAF",
        "\xC1\xBF",
        "\xE0\x80\xAF",
        "\xE0\x9F\xBF",
        "\xF0\x80\x80\xAF",
        "\xF0\x8F\xBF\xBF",
        // surrogates
        "\xED\xA0\x80",
        "\xED\xAF\xBF",
        "\xED\xBF\xBF",
        // above U+10FFFF
        "\xF4\x90\x80\x80",
        "\xF5\x80\x80\x80",
        "\xF7\xBF\xBF\xBF",
        "\xF8\x88\x80\x80\x80",
        "\xFC\x84\x80\x80\x80\x80",
        // cut off by the end of the text
        "\xC3",
        "\xE2\x82",
        "\xF0\x9F\x98",
        // a continuation byte where a character starts, and bytes never in UTF-8
        "\x80",
        "\xBF",
        "\xFE",
        "\xFF",
        // a lead byte whose sequence breaks off before its length
        "\xC3\x28",
        "\xE2\x28\xA1",
        "\xE2\x82\x28",
        "\xF0\x9F\x98\x28",
        "\xF0\x9F\xC3\xA9",
    };
    for (const std::string_view bytes : cases) {
        EXPECT_FALSE(Utf8CharacterAt(bytes, 0).has_value()) << testing::PrintToString(bytes);
    }
}

// Reading starts where it is asked to and takes only the one character, whatever follows.
TEST(Utf8, ReadsOneCharacterAtTheGivenOffset) {
    struct Case {
        std::string_view text;
        std::size_t at;
        std::optional<char32_t> code;
        std::size_t length;
    };
    const std::vector<Case> cases = {
        {"caf\xC3\xA9.map", 3, 0xE9, 2},      {"caf\xC3\xA9.map", 4, std::nullopt, 0},
        {"caf\xC3\xA9.map", 5, U'.', 1},      {"\xE2\x82\xAC\xE2\x82\xAC", 3, 0x20AC, 3},
        {"x\xF0\x9F\x98\x80", 1, 0x1F600, 4}, {"x\xF0\x9F\x98", 1, std::nullopt, 0},
    };
    for (const auto& [text, at, code, length] : cases) {
        const auto character = Utf8CharacterAt(text, at);
        const std::string label = testing::PrintToString(text) + " at " + std::to_string(at);
        ASSERT_EQ(character.has_value(), code.has_value()) << label;
        if (character.has_value()) {
            EXPECT_EQ(character->Code, *code) << label;
            EXPECT_EQ(character->Length, length) << label;
        }
    }
}

}  // namespace
