#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "dump/json_lines.h"
#include "json_as_text.h"

// File names need not be UTF-8 on Linux, while JSON strings must be: such a name is written
// with each stray byte as the text \xNN, valid UTF-8 around it unchanged.
namespace testmap {
namespace {

using tessary::dump::JsonFileName;

TEST(DumpJsonFileNames, StrayBytesBecomeHexEscapes) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain.map", "plain.map"},
        {"карта é 地図 😀.map", "карта é 地図 😀.map"},
        {"a\xFF.map", R"(a\xFF.map)"},
        {"\xC0\x80", R"(\xC0\x80)"},                  // an overlong NUL
        {"\xED\xA0\x80", R"(\xED\xA0\x80)"},          // a UTF-16 surrogate
        {"\xF4\x90\x80\x80", R"(\xF4\x90\x80\x80)"},  // past U+10FFFF
        {"cut \xE2\x82", R"(cut \xE2\x82)"},          // a sequence the name's end cuts
        {"\xE2\x82 \xE2\x82\xAC", R"(\xE2\x82 €)"},   // cut by a blank, then whole
        {"\x80\xBF", R"(\x80\xBF)"},                  // continuation bytes alone
        {std::string("nul\0.map", 8), std::string("nul\0.map", 8)},
    };
    for (const auto& [name, expected] : cases) {
        SCOPED_TRACE(expected);
        const std::string safe = JsonFileName(name);
        EXPECT_EQ(safe, expected);
        std::ostringstream out;
        tessary::dump::WriteJsonLine(out, Json{{"type", "map"}, {"file", safe}});
        const Json read = Json::parse(out.str(), nullptr, false);
        ASSERT_FALSE(read.is_discarded()) << out.str();
        EXPECT_EQ(read["file"], expected);
    }
}

// A byte that reaches the writer unescaped all the same does not end the output in an
// exception: it is written as U+FFFD.
TEST(DumpJsonFileNames, UnescapedStrayByteStillWritesALine) {
    std::ostringstream out;
    tessary::dump::WriteJsonLine(out, Json{{"type", "map"}, {"file", "a\xFF"}});
    EXPECT_EQ(out.str(), "{\"type\":\"map\",\"file\":\"a\xEF\xBF\xBD\"}\n");
}

// Through the program: a map whose name holds byte 0xFF dumps and compares, every line parses,
// and the name reads back escaped. Windows names are UTF-16, whose every name the program
// receives as UTF-8 already.
TEST(DumpJsonFileNames, NameWithByteFF) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows file names are UTF-16; none holds a byte that is not UTF-8";
#else
    const std::string other = WriteTempFile("names/plain.map", WriteMap(MixedMap()));
    const std::string odd = WriteTempFile("names/carte \xC3\xA9\xFF.map", WriteMap(MixedMap()));
    const std::string folder = other.substr(0, other.rfind('/') + 1);
    const std::string escaped = folder + "carte \xC3\xA9\\xFF.map";

    const ProgramRun fields = RunDumpProgram({"--fields", "--json", odd});
    EXPECT_EQ(fields.status, 0) << fields.err;
    const std::vector<Json> dumped = ParseJsonLines(fields.out);
    ASSERT_GT(dumped.size(), 1U);
    for (const Json& object : dumped) {
        EXPECT_EQ(object["file"], escaped) << object.dump();
    }

    const ProgramRun diff = RunDumpProgram({"--diff", "--json", odd, other});
    EXPECT_EQ(diff.status, 0) << diff.err;
    const std::vector<Json> compared = ParseJsonLines(diff.out);
    ASSERT_GE(compared.size(), 2U);
    EXPECT_EQ(compared[0]["file"], escaped);
    EXPECT_EQ(compared[1]["file"], other);
#endif
}

}  // namespace
}  // namespace testmap
