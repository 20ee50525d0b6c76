#include <array>
#include <cstdio>
#include <string>
#include <utility>

#include "seeds.h"

namespace tessary::fuzz {

namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// A hex view document as the program writes it: each byte a cell in black, or in red where it
// differs from the other panel (every redEvery-th byte here; 0 for none).
std::vector<std::uint8_t> HexDocument(int length, int redEvery) {
    std::string text =
        "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fmodern\\fcharset204{\\*\\fname Courier "
        "New;}Courier New Cyr;}}\r\n"
        "{\\colortbl\\red0\\green0\\blue0;\\red255\\green0\\blue0;}\r\n"
        "\\deflang1033\\pard";
    for (int i = 0; i < length; ++i) {
        const bool red = redEvery > 0 && i % redEvery == 0;
        text += red ? "\\plain\\f0\\fs18\\cf1 " : "\\plain\\f0\\fs18\\cf0 ";
        std::array<char, 4> hex{};
        std::snprintf(hex.data(), hex.size(), "%02X", (i * 37 + 11) & 0xFF);
        text += hex.data();
        text += ' ';
    }
    text += "\n\r\\par }\n\r";
    text += '\0';
    return Bytes(text);
}

}  // namespace

std::vector<Seed> RtfSeeds() {
    std::vector<Seed> seeds = {
        {"hex-empty", HexDocument(0, 0)},
        {"hex-wall-black", HexDocument(32, 0)},
        {"hex-sprite-some-red", HexDocument(44, 3)},
        {"hex-base-and-extra-all-red", HexDocument(104, 1)},
    };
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
        seeds.push_back({name, Bytes(text)});
    }
    seeds.push_back(
        {"deep-nesting", Bytes(std::string(5000, '{') + "\\rtf1 x" + std::string(5000, '}'))});
    return seeds;
}

}  // namespace tessary::fuzz
