#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// A small reader of Rich Text Format, enough for the documents the hex view writes and robust
// against any other byte string: it never throws, never recurses and runs in linear time.
namespace tessary::rtf {

struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend bool operator==(const Colour&, const Colour&) = default;
};

struct Font {
    int number = 0;    // \fN
    int charset = 0;   // \fcharsetN
    std::string name;  // up to the ';', \*\fname ignored
};

// A stretch of text with one format. A paragraph end (\par) is the character '\n'.
struct TextRun {
    std::string text;
    Colour colour;        // from the colour table entry \cfN; black when N names no entry
    int colourIndex = 0;  // N of \cfN as written
    int fontNumber = 0;   // N of \fN
    int halfPoints = 24;  // N of \fsN

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

struct Document {
    std::vector<Font> fonts;
    std::vector<Colour> colours;  // the colour table in order
    std::vector<TextRun> runs;    // consecutive runs of equal format are merged

    // All text of the document, runs joined.
    [[nodiscard]] std::string Text() const;
};

// Reads bytes as RTF. Groups, control words with parameters, control symbols (\\ \{ \} \'hh),
// the font and colour tables, \plain, \f, \cf, \fs and \par are understood; other control
// words are skipped, and so are the groups of other destinations ({\*\...}, \info, \stylesheet,
// \pict ...). Carriage returns, line feeds and zero bytes outside text are no text. Whatever
// the input (cut short, unbalanced braces, deep nesting, huge parameters), the result is a
// document made of what could be read.
[[nodiscard]] Document ReadRtf(std::span<const std::uint8_t> bytes);

}  // namespace tessary::rtf
