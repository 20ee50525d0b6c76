/*
 * Builds the RTF reader's seed inputs in three groups: records rendered through
 * testrtf::RecordRtf, short hand-written RTF strings, and one deeply nested document. Every seed
 * is computed from constants, so each run gives the same bytes.
 */
#include <string>
#include <utility>

#include "record_rtf.h"
#include "seeds.h"

namespace tessary::fuzz {

namespace {

std::vector<std::uint8_t> Record(int length, int seed) {
    std::vector<std::uint8_t> record;
    for (int i = 0; i < length; ++i) {
        // The cast keeps the low eight bits: from seed 0x11 the bytes run 0x11, 0x36, 0x5B, 0x80
        // and so on.
        record.push_back(static_cast<std::uint8_t>(seed + i * 37));
    }
    return record;
}

// A record as the hex view writes it, red where it differs from other.
Seed HexDocument(std::string name, const std::vector<std::uint8_t>& record,
                 const std::vector<std::uint8_t>& other) {
    return {std::move(name), testrtf::RecordRtf(record, other)};
}

}  // namespace

std::vector<Seed> RtfSeeds() {
    const std::vector<std::uint8_t> wall = Record(32, 0x11);
    std::vector<std::uint8_t> otherWall = wall;
    // Byte 3 changes in every bit, 0x80 to 0x7F, and byte 30 in its lowest only, 0x67 to 0x66.
    otherWall[3] ^= 0xFF;
    otherWall[30] ^= 0x01;
    std::vector<Seed> seeds = {
        HexDocument("hex-empty", {}, {}),
        HexDocument("hex-wall-same", wall, wall),
        HexDocument("hex-wall-two-differ", wall, otherWall),
        HexDocument("hex-base-and-extra-all-differ", Record(104, 0), {}),
    };
    // The parameters entry includes negative numbers and 2147483648, one past the largest signed
    // 32-bit value. The unbalanced entry closes more groups than it opened, then ends with groups
    // still open.
    const std::pair<const char*, const char*> others[] = {
        {"escapes", "{\\rtf1\\ansi \\'41\\'e9\\'FF\\\\ \\{braces\\} tab\\tab end\\par}"},
        {"destinations",
         "{\\rtf1{\\info{\\title t}{\\author a}}{\\stylesheet{\\s0 Normal;}}{\\*\\generator g;}"
         "{\\pict\\pngblip 89504e47}text\\par}"},
        {"parameters",
         "{\\rtf1{\\colortbl;\\red1\\green2\\blue3;}\\cf-1 a\\cf99999999999 b\\fs-4 c\\f2147483648 "
         "d\\cf1\\fs0 e}"},
        {"unbalanced", "{\\rtf1{{{\\b bold}}}}}}{{{\\plain text"},
        {"nested-fonts",
         "{\\rtf1{\\fonttbl{\\f1\\fswiss\\fcharset0 Arial;}{\\f2\\froman Times;}\\f3 Loose;}"
         "\\f1\\fs20 one\\f2 two\\par\\pard\\plain three}"},
    };
    for (const auto& [name, text] : others) {
        seeds.push_back({name, testrtf::Bytes(text)});
    }
    // The \rtf1 word stands inside 5000 open groups, each of which is closed again.
    seeds.push_back({"deep-nesting",
                     testrtf::Bytes(std::string(5000, '{') + "\\rtf1 x" + std::string(5000, '}'))});
    return seeds;
}

}  // namespace tessary::fuzz
