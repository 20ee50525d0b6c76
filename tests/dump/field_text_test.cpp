#include <gtest/gtest.h>

#include <sstream>

#include "dump_test_maps.h"
#include "fields/field_catalogue.h"
#include "program_kind.h"

namespace testmap {
namespace {

using tessary::fields::RecordArea;

void PutLittleEndian(std::span<std::uint8_t> bytes, std::size_t offset, std::size_t length,
                     std::int64_t value) {
    for (std::size_t i = 0; i < length; ++i) {
        bytes[offset + i] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i));
    }
}

// A wall without an extra record: its base fields, in catalogue order, with their signs.
TEST(FieldText, WallWithoutExtraRecord) {
    tessary::RecordSlot slot;
    PutLittleEndian(slot.Base, 0, 4, -40000);
    PutLittleEndian(slot.Base, 4, 4, 70000);
    PutLittleEndian(slot.Base, 8, 2, 13);
    PutLittleEndian(slot.Base, 10, 2, -1);
    PutLittleEndian(slot.Base, 12, 2, -1);
    PutLittleEndian(slot.Base, 14, 2, 0x8001);
    PutLittleEndian(slot.Base, 20, 1, -26);
    PutLittleEndian(slot.Base, 22, 1, 255);
    PutLittleEndian(slot.Base, 26, 2, 500);
    PutLittleEndian(slot.Base, 30, 2, -1);
    slot.Extra.fill(0xFF);  // no extra record: never shown
    std::string text = "before\n";
    tessary::dump::AppendRecordFieldsLine(text, tessary::Wall, 12, slot);
    EXPECT_EQ(text,
              "before\nwall 12: x=-40000 y=70000 point2=13 nextwall=-1 nextsector=-1 cstat=32769 "
              "picnum=0 overpicnum=0 shade=-26 pal=0 xrepeat=255 yrepeat=0 xpanning=0 "
              "ypanning=0 type=500 hitag=0 extra=-1\n");
}

// A wall with an extra record: a bar, then all 24 bytes of the extra record as fields, packed
// fields and negative ones included.
TEST(FieldText, WallWithExtraRecord) {
    tessary::RecordSlot slot;
    PutLittleEndian(slot.Base, 30, 2, 4);
    // reference 3, state 1, busy 65536: the first 32 bits.
    PutLittleEndian(slot.Extra, 0, 4, 3 | (1 << 14) | (65536LL << 15));
    PutLittleEndian(slot.Extra, 4, 2, -7);  // data
    slot.Extra[13] = 0x80;                  // panXVel's lowest bit (bit 111)
    slot.Extra[14] = 0x7F;                  // panXVel -1 together with bit 111
    slot.Extra[23] = 0x80;                  // the last bit of unused4
    std::string text;
    tessary::dump::AppendRecordFieldsLine(text, tessary::Wall, 0, slot);
    EXPECT_EQ(text,
              "wall 0: x=0 y=0 point2=0 nextwall=0 nextsector=0 cstat=0 picnum=0 overpicnum=0 "
              "shade=0 pal=0 xrepeat=0 yrepeat=0 xpanning=0 ypanning=0 type=0 hitag=0 extra=4 | "
              "reference=3 state=1 busy=65536 data=-7 txID=0 unused1=0 rxID=0 command=0 "
              "triggerOn=0 triggerOff=0 busyTime=0 waitTime=0 restState=0 interruptible=0 "
              "panAlways=0 panXVel=-1 panYVel=0 decoupled=0 triggerOnce=0 isTriggered=0 key=0 "
              "triggerPush=0 triggerVector=0 triggerTouch=0 unused2=0 xpanFrac=0 ypanFrac=0 "
              "locked=0 dudeLockout=0 unused3=0 unused4=2147483648\n");
}

// Every record line of a map in fields, its kind and index as in the byte text, the header
// lines unchanged; each line's names are the catalogue's, the extra record's after the bar
// exactly when the record has one.
TEST(FieldText, WholeMapAsFields) {
    const MapRecipe recipe = MixedMap();
    const tessary::dump::LoadedMap map =
        tessary::dump::LoadMap(WriteTempFile("fields.map", WriteMap(recipe)));
    ASSERT_FALSE(map.Refused());
    std::ostringstream bytesText;
    std::ostringstream fieldsText;
    tessary::dump::WriteMapText(bytesText, map.Decoded(), map.DecoderLines);
    tessary::dump::WriteMapText(fieldsText, map.Decoded(), map.DecoderLines,
                                tessary::dump::RecordText::Fields);
    const std::vector<std::string> byteLines = SplitLines(bytesText.str());
    const std::vector<std::string> fieldLines = SplitLines(fieldsText.str());
    EXPECT_EQ(WindowRowLinesOf(HeaderLinesOf(fieldLines)), HeaderLinesOf(byteLines));
    const std::vector<std::string> byteRecords = RecordLinesOf(byteLines);
    const std::vector<std::string> fieldRecords = RecordLinesOf(fieldLines);
    ASSERT_EQ(fieldRecords.size(), byteRecords.size());
    std::size_t line = 0;
    for (int kind = 0; kind < 3; ++kind) {
        for (const Record& record : recipe.records[kind]) {
            SCOPED_TRACE(fieldRecords[line]);
            const std::string& byteLine = byteRecords[line];
            EXPECT_TRUE(fieldRecords[line].starts_with(byteLine.substr(0, byteLine.find(':') + 1)));
            std::string names;
            std::istringstream words(fieldRecords[line].substr(fieldRecords[line].find(':') + 1));
            for (std::string word; words >> word;) {
                names += " " + word.substr(0, word.find('='));
            }
            std::string expected;
            const tessary::ObjectKind typed = ProgramKind(kind);
            for (const auto& field : tessary::fields::Catalogue(typed, RecordArea::Base)) {
                expected += " " + std::string(field.name);
            }
            if (ExtraIndexOf(record) >= 0) {
                expected += " |";
                for (const auto& field : tessary::fields::Catalogue(typed, RecordArea::Extra)) {
                    expected += " " + std::string(field.name);
                }
            }
            EXPECT_EQ(names, expected);
            ++line;
        }
    }
}

// For git diff --word-diff: a change of one field changes one word of one line, and another
// save of the same records changes only the revision and CRC lines.
TEST(FieldText, OneChangedFieldChangesOneWord) {
    const MapRecipe first = MixedMap();
    MapRecipe second = first;
    second.revisions = first.revisions + 1;
    second.records[kSprite][0].extra[7] ^= 0x01;  // bit 56 of the xsprite: command's bit 4
    const auto text = [](const MapRecipe& recipe, const std::string& name) {
        const tessary::dump::LoadedMap map =
            tessary::dump::LoadMap(WriteTempFile(name, WriteMap(recipe)));
        std::ostringstream out;
        tessary::dump::WriteMapText(out, map.Decoded(), map.DecoderLines,
                                    tessary::dump::RecordText::Fields);
        return SplitLines(out.str());
    };
    const std::vector<std::string> a = text(first, "word-a.map");
    const std::vector<std::string> b = text(second, "word-b.map");
    ASSERT_EQ(a.size(), b.size());
    std::vector<std::string> changedWords;
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::istringstream wordsA(a[i]);
        std::istringstream wordsB(b[i]);
        for (std::string wordA, wordB; wordsA >> wordA && wordsB >> wordB;) {
            if (wordA != wordB) {
                changedWords.push_back(wordA.append(" -> ").append(wordB));
            }
        }
    }
    ASSERT_EQ(changedWords.size(), 3u);
    EXPECT_EQ(changedWords[0], "675 -> 676");  // MapRevisions
    EXPECT_EQ(changedWords[1].size(), 8u + 4u + 8u) << "the CRC";
    EXPECT_EQ(changedWords[2], "command=124 -> command=108");
}

}  // namespace
}  // namespace testmap
