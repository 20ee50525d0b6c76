#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <random>
#include <sstream>

#include "dump/dump_program.h"
#include "dump_test_maps.h"
#include "grid_level.h"

// Whatever a file holds, the dump gives well-formed text or a one-line refusal. Run under the
// asan preset, these tests also catch any read or write outside the buffers and the store.
namespace testmap {
namespace {

struct InProcessRun {
    int status;
    std::string out;
    std::string err;
};

InProcessRun Dump(std::vector<std::string_view> arguments) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = tessary::dump::RunDump(arguments, out, err);
    return {status, out.str(), err.str()};
}

int CellCount(std::string_view cells) {
    int count = 0;
    for (std::size_t at = 0; at + 3 <= cells.size(); at += 3) {
        EXPECT_EQ(cells[at], ' ');
        EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(cells[at + 1])) != 0 &&
                    std::isxdigit(static_cast<unsigned char>(cells[at + 2])) != 0)
            << cells.substr(at, 3);
        ++count;
    }
    EXPECT_EQ(cells.size() % 3, 0u);
    return count;
}

// Every record line has the record length's cells, then 0..60 extra cells or an extra index.
void ExpectWellFormedText(const std::string& text) {
    ASSERT_FALSE(text.empty());
    ASSERT_EQ(text.back(), '\n');
    const std::vector<std::string> lines = SplitLines(text);
    EXPECT_TRUE(lines.front().starts_with("MapRevisions = ")) << lines.front();
    constexpr std::array<int, 3> kLengths = {40, 32, 44};
    for (const std::string& line : RecordLinesOf(lines)) {
        const std::size_t colon = line.find(':');
        const std::size_t bar = line.find(" | ");
        ASSERT_NE(colon, std::string::npos) << line;
        ASSERT_NE(bar, std::string::npos) << line;
        const int kind = line.starts_with("sector") ? 0 : line.starts_with("wall") ? 1 : 2;
        EXPECT_EQ(CellCount(std::string_view(line).substr(colon + 1, bar - colon - 1)),
                  kLengths[kind])
            << line;
        const std::string_view tail = std::string_view(line).substr(bar + 3);
        if (tail.starts_with("extra")) {
            EXPECT_LE(CellCount(tail.substr(5)), 60) << line;
        } else {
            EXPECT_TRUE(tail.starts_with("no extra (index -")) << line;
        }
    }
}

// The picture of a map, whatever it holds, is a whole document, or the file is refused as the
// text refuses it.
void ExpectPictureAsText(const InProcessRun& picture, const InProcessRun& text) {
    EXPECT_EQ(picture.status, text.status) << picture.err;
    EXPECT_EQ(picture.err, text.err);
    if (picture.status != 2) {
        EXPECT_TRUE(picture.out.starts_with("<?xml") && picture.out.ends_with("</svg>\n"));
    }
}

void ExpectTextOrRefusal(const InProcessRun& run, const std::string& path) {
    if (run.status == 2) {
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(run.err.starts_with("tessary-dump: " + path + ": ")) << run.err;
        EXPECT_EQ(std::ranges::count(run.err, '\n'), 1) << run.err;
        return;
    }
    EXPECT_TRUE(run.status == 0 || run.status == 1) << run.status;
    EXPECT_EQ(run.err, "");
    ExpectWellFormedText(run.out);
}

// A good map with some bytes overwritten, perhaps cut short: header counts, extra lengths,
// sky exponent and extra indexes all take arbitrary values this way.
std::vector<std::uint8_t> Mangled(std::mt19937& random, const std::vector<std::uint8_t>& good) {
    std::vector<std::uint8_t> bytes = good;
    std::uniform_int_distribution<std::size_t> offset(0, bytes.size() - 1);
    std::uniform_int_distribution<int> value(0, 255);
    const int changes = std::uniform_int_distribution<int>(1, 12)(random);
    for (int i = 0; i < changes; ++i) {
        bytes[offset(random)] = static_cast<std::uint8_t>(value(random));
    }
    if (random() % 3 == 0) {
        bytes.resize(std::uniform_int_distribution<std::size_t>(150, bytes.size())(random));
    }
    return bytes;
}

TEST(HostileInput, MangledMapsGiveTextOrARefusal) {
    MapRecipe recipe = MixedMap();
    recipe.skyExponent = 3;
    const std::vector<std::uint8_t> good = WriteMap(recipe);
    std::mt19937 random(20240611);
    const std::string goodPath = WriteTempFile("unmangled.map", good);
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE(round);
        const std::string path = WriteTempFile("mangled.map", Mangled(random, good));
        const InProcessRun text = Dump({path});
        ExpectTextOrRefusal(text, path);
        ExpectPictureAsText(Dump({"--svg", path}), text);
        const InProcessRun diff = Dump({"--diff", goodPath, path});
        EXPECT_EQ(diff.status == 2, text.status == 2) << diff.err;
        const InProcessRun changes = Dump({"--svg", goodPath, path});
        EXPECT_EQ(changes.status, diff.status);
        EXPECT_TRUE(changes.status == 2 || changes.out.ends_with("</svg>\n"));
        if (text.status == 1) {
            EXPECT_EQ(diff.status, 1) << "a damaged map is worth a 1 in a diff too";
        }
        if (diff.status != 2) {
            EXPECT_TRUE(diff.out.starts_with("A: " + goodPath + "\nB: " + path + "\n")) << diff.out;
            EXPECT_EQ(diff.err, "");
        }
    }
}

// A level whose geometry the mangling breaks here and there: wall loops, point2s, coordinates.
TEST(HostileInput, MangledLevelsGiveAnSvgPictureOrARefusal) {
    const std::vector<std::uint8_t> good =
        WriteMap(GridLevel({.columns = 3, .rows = 2, .wallsPerSide = 2, .spritesPerSector = 2}));
    std::mt19937 random(1207);
    const std::string goodPath = WriteTempFile("unmangled-level.map", good);
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE(round);
        const std::string path = WriteTempFile("mangled-level.map", Mangled(random, good));
        const InProcessRun text = Dump({path});
        ExpectPictureAsText(Dump({"--svg", path}), text);
        const InProcessRun changes = Dump({"--svg", goodPath, path});
        EXPECT_EQ(changes.status == 2, text.status == 2) << changes.err;
        EXPECT_TRUE(changes.status == 2 || changes.out.ends_with("</svg>\n"));
    }
}

TEST(HostileInput, RandomBytesGiveTextOrARefusal) {
    std::mt19937 random(7);
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE(round);
        std::vector<std::uint8_t> bytes(
            std::uniform_int_distribution<std::size_t>(0, 4000)(random));
        for (std::uint8_t& byte : bytes) {
            byte = static_cast<std::uint8_t>(random());
        }
        // Behind a map's signature, so that the decoder rather than the signature test meets
        // the noise.
        const std::array<std::uint8_t, 4> signature = {'B', 'L', 'M', 0x1A};
        std::copy_n(signature.begin(), std::min(bytes.size(), signature.size()), bytes.begin());
        const std::string path = WriteTempFile("random.map", bytes);
        const InProcessRun run = Dump({path});
        ExpectTextOrRefusal(run, path);
        EXPECT_EQ(run.status == 2, bytes.size() < 172) << bytes.size();
        ExpectPictureAsText(Dump({"--svg", path}), run);
    }
}

}  // namespace
}  // namespace testmap
