/*
 * Turns RTF bytes into text runs, fonts and colours in one forward pass. It reports no errors:
 * damaged or cut input gives whatever could be read. Read sends each byte to the group, control or
 * plain text handling; text then goes through AddText and control words through ControlWord, and
 * both act by the destination of the current group. A stack of group states carries format and
 * destination, so a closing brace restores what held before it. Colours are looked up as text is
 * added, so the colour table has to come before the text that uses it.
 */
#include "qt/widgets/rtf/rtf_reader.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <optional>
#include <string_view>

namespace tessary::rtf {
namespace {

// Real documents nest a dozen groups at most; the cap only stops hostile input from growing
// the stack without bound.
constexpr std::size_t kMaxGroupDepth = 256;

// The same limit serves both signs, so a saturated value can be negated and still fit an int.
constexpr int kParameterLimit = std::numeric_limits<int>::max();

// Destinations whose text is never shown, skipped with everything nested in them even when
// they are written without \*. Sorted, for a binary search: every control word of a document
// is looked up here, the four of each hex cell among them.
constexpr std::string_view kSkippedDestinations[] = {
    "colorschememapping",
    "datastore",
    "filetbl",
    "fldinst",
    "footer",
    "footerf",
    "footerl",
    "footerr",
    "footnote",
    "generator",
    "header",
    "headerf",
    "headerl",
    "headerr",
    "info",
    "latentstyles",
    "listoverridetable",
    "listtable",
    "object",
    "pict",
    "private",
    "revtbl",
    "rsidtbl",
    "stylesheet",
    "themedata",
    "xmlnstbl",
};
// Both checks guard IsSkippedDestination: the binary search needs the order, and its length
// shortcut would miss a name shorter than four letters.
static_assert(std::ranges::is_sorted(kSkippedDestinations));
static_assert(std::ranges::all_of(kSkippedDestinations,
                                  [](std::string_view name) { return name.size() >= 4; }));

[[nodiscard]] bool IsSkippedDestination(std::string_view word) {
    // Every one is at least four letters long; the cells' \f, \fs and \cf need no search.
    if (word.size() < 4) {
        return false;
    }
    return std::ranges::binary_search(kSkippedDestinations, word);
}

// Decides what becomes of a group's text: shown, read as font entries, read as colour entries, or
// dropped.
enum class Destination { Text, FontTable, ColourTable, Skipped };

// The defaults apply until a formatting word changes them, and \plain returns to them. Sizes count
// half points, so 24 is 12 points.
struct CharacterFormat {
    int colourIndex = 0;
    int fontNumber = 0;
    int halfPoints = 24;
};

// What a group inherits from its parent when it opens and gives up when it closes.
struct GroupState {
    CharacterFormat format;
    Destination destination = Destination::Text;
};

[[nodiscard]] bool IsLetter(std::uint8_t byte) {
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
}

[[nodiscard]] bool IsDigit(std::uint8_t byte) {
    return byte >= '0' && byte <= '9';
}

[[nodiscard]] std::optional<int> HexDigit(std::uint8_t byte) {
    if (IsDigit(byte)) {
        return byte - '0';
    }
    if (byte >= 'a' && byte <= 'f') {
        return byte - 'a' + 10;
    }
    if (byte >= 'A' && byte <= 'F') {
        return byte - 'A' + 10;
    }
    return std::nullopt;
}

// Bytes that end a stretch of plain text; everything else is text as it stands.
[[nodiscard]] bool EndsPlainText(std::uint8_t byte) {
    return byte == '\\' || byte == '{' || byte == '}' || byte == '\r' || byte == '\n' || byte == 0;
}

// Clamping comes before the narrowing: 300 becomes 255, where a bare cast would wrap it to 44.
[[nodiscard]] std::uint8_t ColourComponent(int parameter) {
    return static_cast<std::uint8_t>(std::clamp(parameter, 0, 255));
}

// Good for a single Read, which moves the document out. Each pass of its loop consumes at least
// one byte, so it ends on any input, and position_ never goes beyond the size of bytes_.
class Reader {
  public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    [[nodiscard]] Document Read() {
        while (position_ < bytes_.size()) {
            const std::uint8_t byte = bytes_[position_];
            if (byte == '{') {
                ++position_;
                OpenGroup();
            } else if (byte == '}') {
                ++position_;
                CloseGroup();
            } else if (byte == '\\') {
                ++position_;
                ReadControl();
            } else if (byte == '\r' || byte == '\n' || byte == 0) {
                // Raw line breaks and zero bytes are not text; shown line breaks come from \par,
                // \line or a backslash before the break.
                ++position_;
            } else {
                ReadPlainText();
            }
        }
        // Input that ends inside the font table may leave an entry that was never stored.
        FinishFont();
        return std::move(document_);
    }

  private:
    [[nodiscard]] GroupState& Current() { return groups_.back(); }
    [[nodiscard]] bool InsideGroup() const { return groups_.size() > 1 || groupsBeyondCap_ > 0; }

    void OpenGroup() {
        // The bottom entry is no group, so 256 groups are kept and the 257th is only counted.
        // While any are counted, deeper ones are too, so that CloseGroup can match the innermost
        // braces against the count first.
        if (groupsBeyondCap_ > 0 || groups_.size() > kMaxGroupDepth) {
            ++groupsBeyondCap_;
            return;
        }
        // The group starts with a copy of its parent's state, so what it changes ends with its
        // '}'.
        groups_.push_back(groups_.back());
    }

    void CloseGroup() {
        if (groupsBeyondCap_ > 0) {
            --groupsBeyondCap_;
            return;
        }
        if (groups_.size() == 1) {
            return;  // a '}' with no group open
        }
        const Destination closed = groups_.back().destination;
        groups_.pop_back();
        // Fonts often sit in groups of their own inside the table and inherit its destination.
        // Closing one of those must not end the entry, as its ';' may follow outside; only leaving
        // the table itself does.
        if (closed == Destination::FontTable && Current().destination != Destination::FontTable) {
            FinishFont();
        }
    }

    void ReadPlainText() {
        const std::size_t start = position_;
        while (position_ < bytes_.size() && !EndsPlainText(bytes_[position_])) {
            ++position_;
        }
        AddText({reinterpret_cast<const char*>(bytes_.data() + start), position_ - start});
    }

    // Called after a backslash.
    void ReadControl() {
        if (position_ >= bytes_.size()) {
            return;
        }
        if (IsLetter(bytes_[position_])) {
            ReadControlWord();
        } else {
            ReadControlSymbol(bytes_[position_++]);
        }
    }

    void ReadControlWord() {
        const std::size_t start = position_;
        while (position_ < bytes_.size() && IsLetter(bytes_[position_])) {
            ++position_;
        }
        const std::string_view word(reinterpret_cast<const char*>(bytes_.data() + start),
                                    position_ - start);
        const std::optional<int> parameter = ReadParameter();
        if (position_ == bytes_.size()) {
            return;  // cut short, it may be part of another word: \pa of \pard, \cf1 of \cf12
        }
        // Only one blank is taken, a second one is text. It has to go before ControlWord runs,
        // because \bin counts its bytes from after it.
        if (bytes_[position_] == ' ') {
            ++position_;  // the blank that delimits a control word is part of it
        }
        ControlWord(word, parameter);
    }

    // Digits beyond what an int holds saturate rather than overflow; all of them are consumed.
    [[nodiscard]] std::optional<int> ReadParameter() {
        // A '-' belongs to the parameter only when a digit follows: \fs-20 gives -20, while in
        // \b-x the "-x" stays behind as text.
        const bool negative = position_ + 1 < bytes_.size() && bytes_[position_] == '-' &&
                              IsDigit(bytes_[position_ + 1]);
        if (negative) {
            ++position_;
        }
        if (position_ >= bytes_.size() || !IsDigit(bytes_[position_])) {
            return std::nullopt;
        }
        long long value = 0;
        while (position_ < bytes_.size() && IsDigit(bytes_[position_])) {
            // Capping at each step keeps the product small enough for a long long, however many
            // digits follow.
            value = std::min<long long>(value * 10 + (bytes_[position_] - '0'), kParameterLimit);
            ++position_;
        }
        return static_cast<int>(negative ? -value : value);
    }

    void ReadControlSymbol(std::uint8_t symbol) {
        switch (symbol) {
            case '\\':
            case '{':
            case '}':
                // The view points at the local parameter, which is enough because AddText copies
                // what it keeps.
                AddText({reinterpret_cast<const char*>(&symbol), 1});
                break;
            case '\'':
                ReadHexByte();
                break;
            case '~':
                AddText(
                    "\xA0");  // no-break space, the same byte in Latin-1 and the Windows code pages
                break;
            case '_':
                AddText("-");
                break;
            case '*':
                // Marks a destination this reader may not know; it knows none it would show.
                if (InsideGroup()) {
                    // Lasts until the group closes, since ControlWord ignores further destination
                    // words in a skipped group.
                    Current().destination = Destination::Skipped;
                }
                break;
            case '\r':
            case '\n':
                // A backslash before a line break counts as \par. With "\r\n" the '\r' is used
                // here and Read drops the '\n', so only one break results.
                ControlWord("par", std::nullopt);
                break;
            default:
                break;  // \- (optional hyphen) and symbols without text
        }
    }

    void ReadHexByte() {
        if (position_ + 1 >= bytes_.size()) {
            // A cut escape is dropped whole; otherwise its single digit would appear as text.
            position_ = bytes_.size();
            return;
        }
        const auto high = HexDigit(bytes_[position_]);
        const auto low = HexDigit(bytes_[position_ + 1]);
        if (!high || !low) {
            return;  // not an escape after all: what follows is read as it stands
        }
        position_ += 2;
        // For \'e9 this is 14 * 16 + 9 = 233, added as a raw byte without any decoding.
        const auto byte = static_cast<char>(*high * 16 + *low);
        // An escaped zero byte is dropped just as Read drops a raw one.
        if (byte != 0) {
            AddText({&byte, 1});
        }
    }

    // Binary data may contain braces and backslashes that must not be read as RTF. A missing or
    // negative count skips nothing, and one past the end stops at the end.
    void SkipBinary(std::optional<int> parameter) {
        const auto count = static_cast<std::size_t>(std::max(parameter.value_or(0), 0));
        position_ += std::min(count, bytes_.size() - position_);
    }

    void ControlWord(std::string_view word, std::optional<int> parameter) {
        // Handled before the check for skipped groups, because binary data usually sits in one,
        // such as \pict, and a '}' among its bytes would close the group too early.
        if (word == "bin") {
            SkipBinary(parameter);
            return;
        }
        GroupState& group = Current();
        if (group.destination == Destination::Skipped) {
            return;
        }
        if (ChangesDestination(word)) {
            return;
        }
        switch (group.destination) {
            case Destination::FontTable:
                FontTableWord(word, parameter);
                break;
            case Destination::ColourTable:
                ColourTableWord(word, parameter);
                break;
            case Destination::Text:
                TextWord(word, parameter);
                break;
            case Destination::Skipped:
                break;
        }
    }

    [[nodiscard]] bool ChangesDestination(std::string_view word) {
        std::optional<Destination> destination;
        if (word == "fonttbl") {
            destination = Destination::FontTable;
        } else if (word == "colortbl") {
            destination = Destination::ColourTable;
        } else if (IsSkippedDestination(word)) {
            destination = Destination::Skipped;
        }
        if (!destination) {
            return false;
        }
        // Outside any group there is nothing that would end the destination again.
        if (InsideGroup()) {
            Current().destination = *destination;
        }
        // True even when no group is open: the word is used up without effect and is not passed on
        // as a formatting word.
        return true;
    }

    // Changes only the current group's copy of the format. Without a parameter, \f and \cf fall
    // back to 0 and \fs to 24; words not listed here are ignored.
    void TextWord(std::string_view word, std::optional<int> parameter) {
        CharacterFormat& format = Current().format;
        if (word == "plain") {
            format = CharacterFormat{.colourIndex = 0, .fontNumber = 0, .halfPoints = 24};
        } else if (word == "f") {
            format.fontNumber = parameter.value_or(0);
        } else if (word == "cf") {
            format.colourIndex = parameter.value_or(0);
        } else if (word == "fs") {
            format.halfPoints = parameter.value_or(24);
        } else if (word == "par" || word == "line") {
            AddText("\n");
        } else if (word == "tab") {
            AddText("\t");
        }
    }

    // Gathers the number and charset of an entry, while its name arrives as text through
    // AddFontTableText. So \f1\fcharset2 Abc; stores number 1, charset 2 and the name "Abc".
    void FontTableWord(std::string_view word, std::optional<int> parameter) {
        if (word == "f") {
            if (!pendingFont_.name.empty()) {
                FinishFont();  // the previous entry lacked its ';'
            }
            pendingFont_.number = parameter.value_or(0);
            fontStarted_ = true;
        } else if (word == "fcharset") {
            pendingFont_.charset = parameter.value_or(0);
            fontStarted_ = true;
        }
    }

    // Components wait in pendingColour_ until AddText meets the ';'. In ";\red255;" the first ';'
    // stores entry 0 without colour words and the second stores entry 1 with red 255, which \cf1
    // then selects.
    void ColourTableWord(std::string_view word, std::optional<int> parameter) {
        const std::uint8_t component = ColourComponent(parameter.value_or(0));
        if (word == "red") {
            pendingColour_.red = component;
        } else if (word == "green") {
            pendingColour_.green = component;
        } else if (word == "blue") {
            pendingColour_.blue = component;
        }
    }

    void AddText(std::string_view text) {
        switch (Current().destination) {
            case Destination::Text:
                AddToRuns(text);
                break;
            case Destination::FontTable:
                AddFontTableText(text);
                break;
            case Destination::ColourTable:
                // Only the ';' that end entries count; an entry without colour words is black.
                for (const char c : text) {
                    if (c == ';') {
                        document_.colours.push_back(pendingColour_);
                        pendingColour_ = Colour{};
                    }
                }
                break;
            case Destination::Skipped:
                break;
        }
    }

    // A name may arrive in several pieces, for instance around a hex escape, and one piece may
    // hold several entries. The name therefore grows until a ';' is found, and the rest of the
    // piece starts the next entry.
    void AddFontTableText(std::string_view text) {
        while (!text.empty()) {
            const std::size_t end = text.find(';');
            pendingFont_.name.append(text.substr(0, end));
            if (end == std::string_view::npos) {
                return;
            }
            // Makes FinishFont store an entry even if the ';' had neither a name nor a font word
            // before it.
            fontStarted_ = true;
            FinishFont();
            text.remove_prefix(end + 1);
        }
    }

    // Does nothing when no entry has begun, so it can be called at the end of the table and again
    // at the end of the input without adding an empty font.
    void FinishFont() {
        if (fontStarted_ || !pendingFont_.name.empty()) {
            document_.fonts.push_back(std::move(pendingFont_));
        }
        pendingFont_ = Font{};
        fontStarted_ = false;
    }

    // Only entries read so far count; a negative index or one past the table gives the default
    // colour.
    [[nodiscard]] Colour ColourOf(int index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= document_.colours.size()) {
            return Colour{};
        }
        return document_.colours[static_cast<std::size_t>(index)];
    }

    void AddToRuns(std::string_view text) {
        if (text.empty()) {
            return;
        }
        const CharacterFormat& format = Current().format;
        TextRun run{.text = {},
                    .colour = ColourOf(format.colourIndex),
                    .colourIndex = format.colourIndex,
                    .fontNumber = format.fontNumber,
                    .halfPoints = format.halfPoints};
        auto& runs = document_.runs;
        // Text comes in small pieces, split by escapes and control words, and joins the last run
        // while the format is the same, so neighbouring runs always differ. The colour is compared
        // besides its index, because an index used before its table entry was read resolves
        // differently afterwards.
        if (!runs.empty() && runs.back().colour == run.colour &&
            runs.back().colourIndex == run.colourIndex &&
            runs.back().fontNumber == run.fontNumber && runs.back().halfPoints == run.halfPoints) {
            runs.back().text.append(text);
            return;
        }
        run.text.assign(text);
        runs.push_back(std::move(run));
    }

    std::span<const std::uint8_t> bytes_;
    // The next byte to read.
    std::size_t position_ = 0;
    // The bottom entry is the state outside every group and is never popped.
    std::vector<GroupState> groups_{GroupState{}};
    // Groups opened past the depth cap: they share the state of the deepest one kept.
    std::size_t groupsBeyondCap_ = 0;
    Font pendingFont_;
    // Tells an entry that has a number or charset but no name yet from no entry at all.
    bool fontStarted_ = false;
    Colour pendingColour_;
    Document document_;
};

}  // namespace

// Joins the runs without separators, so a byte offset in the result can be traced to its run by
// adding up run sizes. The first loop sums the lengths so that the text is allocated once.
std::string Document::Text() const {
    std::size_t length = 0;
    for (const TextRun& run : runs) {
        length += run.text.size();
    }
    std::string text;
    text.reserve(length);
    for (const TextRun& run : runs) {
        text.append(run.text);
    }
    return text;
}

// The result holds copies of the text, so the bytes need to live only as long as this call.
Document ReadRtf(std::span<const std::uint8_t> bytes) {
    return Reader(bytes).Read();
}

}  // namespace tessary::rtf
