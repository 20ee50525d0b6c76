/*
 * Checks a three-way map merge from end to end: two edited copies of one base level are merged,
 * and the result must hold the expected fields, conflict lines and record counts. MergeRecipes
 * decodes the recipes, merges them, then encodes and decodes the result, so the rule and header
 * tests read what a saved file would hold. Those tests also require that the result has no check
 * finding that its inputs lack. The rule cases stand in a table run by one parameterized test. The
 * last test works on map files from a folder instead, merging each edited map with an unedited
 * side.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "grid_level.h"
#include "map_editor.h"
#include "map_writer.h"
#include "mapfile/map_encoder.h"
#include "merge/map_merge.h"
#include "merge_findings.h"
#include "program_kind.h"
#include "room_maps.h"

namespace testmap {
namespace {

using tessary::merge::ConflictLine;
using tessary::merge::MergeMaps;
using tessary::merge::MergeResult;

// A merge of three recipes, with the merged map written and read back as a file.
struct Merged {
    DecodedMap Map;
    std::vector<std::string> Conflicts;
    std::vector<std::string> NewFindings;
};

// The order of the arguments matters: conflict lines name the sides by it, and where both sides
// changed the same field, the value of ours stays.
Merged MergeRecipes(const MapRecipe& base, const MapRecipe& ours, const MapRecipe& theirs) {
    const DecodedMap baseMap = DecodeRecipe(base);
    const DecodedMap oursMap = DecodeRecipe(ours);
    const DecodedMap theirsMap = DecodeRecipe(theirs);
    const MergeResult result = MergeMaps(*baseMap.map, *oursMap.map, *theirsMap.map);
    // From here on only the decoded copy of the encoded bytes is used, so a value lost in writing
    // the merged map fails the tests too.
    Merged merged{DecodeBytes(tessary::EncodeMap(*result.Merged)), {}, {}};
    for (const tessary::merge::Conflict& conflict : result.Conflicts) {
        merged.Conflicts.push_back(ConflictLine(conflict));
    }
    // The list holds bare pointers into the three decoded inputs, so this has to run before they
    // go out of scope. The findings come back as strings of their own.
    merged.NewFindings =
        NewFindings(*merged.Map.map, {baseMap.map.get(), oursMap.map.get(), theirsMap.map.get()});
    return merged;
}

// Looks in the base record only, not in the extra one, so name has to be a base field of that
// kind. An index past the last record throws from at() and fails the test.
std::int64_t FieldOf(const DecodedMap& map, Kind kind, int index, std::string_view name) {
    const tessary::fields::FieldInfo* field =
        tessary::fields::FindField(ProgramKind(kind), RecordArea::Base, name);
    return tessary::fields::ReadField(
        *field, map.map->Records(ProgramKind(kind)).Slots.at(static_cast<std::size_t>(index)).Base);
}

// A small level of four rooms with a sprite in each, as an editor saves it.
MapRecipe Level() {
    // The cases count on this layout: sector 0 owns walls 0 to 3 and sector 3 walls 12 to 15, 16
    // walls in all, and sprites 0 to 3 carry picnum 2000 to 2003. The picnum thus tells which base
    // sprite a merged record came from after its number has changed.
    return GridLevel({2, 2, 1, 1});
}

// Inserts a point in the middle of wall, as an editor splits it.
void SplitInTheMiddle(MapRecipe& recipe, int wall) {
    // The wall's end is the start of the wall that point2 names, which for the last wall of a loop
    // is the loop's first one, not wall + 1. Splitting wall 3 therefore takes the middle between
    // walls 3 and 0.
    const auto next = static_cast<int>(Get(recipe, kWall, wall, "point2"));
    SplitWall(recipe, wall,
              static_cast<std::int32_t>(
                  (Get(recipe, kWall, wall, "x") + Get(recipe, kWall, next, "x")) / 2),
              static_cast<std::int32_t>(
                  (Get(recipe, kWall, wall, "y") + Get(recipe, kWall, next, "y")) / 2));
}

using Edit = std::function<void(MapRecipe&)>;

// The index counts records of the merged map, not of an input: a sprite edited as number 3 is
// looked up as number 2 once a sprite before it is gone.
struct ExpectedField {
    Kind kind;
    int index;
    std::string name;
    std::int64_t value;
};

struct MergeCase {
    // Also becomes part of the test's name, so it must be unique in the table and made of letters
    // and digits only.
    std::string Name;
    Edit Ours;
    Edit Theirs;
    std::vector<ExpectedField> Fields;   // in the result
    std::vector<std::string> Conflicts;  // as the lines print them
    std::array<int, 3> Counts;           // sectors, walls, sprites of the result
};

// GoogleTest finds this by argument-dependent lookup and prints a case by its name instead of
// dumping its bytes.
void PrintTo(const MergeCase& merge, std::ostream* out) {
    *out << merge.Name;
}

// Each case gives the edit of ours, the edit of theirs, the expected fields, the conflict lines
// and the counts. Most deletions come before an edited record, so that the merge has to match
// records by what they were in the base and not by their number.
std::vector<MergeCase> Cases() {
    return {
        {"OneSideChangesAField",
         [](MapRecipe& r) { Set(r, kSprite, 2, "pal", 5); },
         [](MapRecipe&) {},
         {{kSprite, 2, "pal", 5}},
         {},
         {4, 16, 4}},
        {"EachSideChangesAnotherField",
         [](MapRecipe& r) { Set(r, kSprite, 2, "pal", 5); },
         [](MapRecipe& r) { Set(r, kSprite, 2, "shade", -8); },
         {{kSprite, 2, "pal", 5}, {kSprite, 2, "shade", -8}},
         {},
         {4, 16, 4}},
        {"BothSidesChangeAFieldAlike",
         [](MapRecipe& r) { Set(r, kWall, 3, "picnum", 77); },
         [](MapRecipe& r) { Set(r, kWall, 3, "picnum", 77); },
         {{kWall, 3, "picnum", 77}},
         {},
         {4, 16, 4}},
        {"BothSidesChangeAFieldTwoWays",
         [](MapRecipe& r) { Set(r, kSprite, 2, "pal", 1); },
         [](MapRecipe& r) { Set(r, kSprite, 2, "pal", 2); },
         {{kSprite, 2, "pal", 1}},
         {"sprite 2: pal: base 0, ours 1, theirs 2 (ours kept)"},
         {4, 16, 4}},
        {"ADeletionAndAChangeBehindIt",
         [](MapRecipe& r) { EraseRecord(r, kSprite, 0); },
         [](MapRecipe& r) { Set(r, kSprite, 3, "pal", 9); },
         {{kSprite, 2, "pal", 9}},
         {},
         {4, 16, 3}},
        {"AChangeBehindADeletion",
         [](MapRecipe& r) { Set(r, kSprite, 3, "pal", 9); },
         [](MapRecipe& r) { EraseRecord(r, kSprite, 0); },
         {{kSprite, 2, "pal", 9}},
         {},
         {4, 16, 3}},
        {"AnInsertAndAChange",
         [](MapRecipe& r) {
             // The new sprite is appended as number 4; the swap then brings it to the front and
             // sends base sprite 0 to the end. Base sprite 1 keeps its number, so the edit of
             // theirs is expected there.
             AddSprite(r, 512, 512, 0);
             SwapRecords(r, kSprite, 0, 4);
         },
         [](MapRecipe& r) { Set(r, kSprite, 1, "pal", 3); },
         {{kSprite, 1, "pal", 3}},
         {},
         {4, 16, 5}},
        {"AReferenceRenumbered",
         [](MapRecipe& r) { EraseRecord(r, kSprite, 0); },
         [](MapRecipe& r) { Set(r, kSprite, 3, "owner", 2); },
         {{kSprite, 2, "owner", 1}},
         {},
         {4, 16, 3}},
        {"ADeletionAgainstAChange",
         [](MapRecipe& r) { EraseRecord(r, kSprite, 1); },
         [](MapRecipe& r) { Set(r, kSprite, 1, "pal", 4); },
         {{kSprite, 1, "pal", 4}, {kSprite, 1, "picnum", 2001}},
         {"sprite 1: ours deleted it, theirs changed it (the change kept)"},
         {4, 16, 4}},
        {"AChangeAgainstADeletion",
         [](MapRecipe& r) { Set(r, kSprite, 1, "pal", 4); },
         [](MapRecipe& r) { EraseRecord(r, kSprite, 1); },
         {{kSprite, 1, "pal", 4}, {kSprite, 1, "picnum", 2001}},
         {"sprite 1: theirs deleted it, ours changed it (the change kept)"},
         {4, 16, 4}},
        {"ADeletedSectorAgainstItsWallsChanged",
         [](MapRecipe& r) { Set(r, kWall, 13, "picnum", 90); },
         [](MapRecipe& r) { EraseSector(r, 3); },
         {{kSector, 3, "wallptr", 12}, {kSector, 3, "wallnum", 4}, {kWall, 13, "picnum", 90}},
         {"sector 3: theirs deleted it, ours changed it (the change kept)"},
         {4, 16, 4}},
        {"AWallRunChangedOnOneSideEach",
         [](MapRecipe& r) { Set(r, kWall, 0, "picnum", 70); },
         [](MapRecipe& r) { Set(r, kWall, 5, "picnum", 71); },
         {{kWall, 0, "picnum", 70}, {kWall, 5, "picnum", 71}},
         {},
         {4, 16, 4}},
        {"AWallRunChangedOnBothSides",
         [](MapRecipe& r) { Set(r, kWall, 0, "picnum", 70); },
         [](MapRecipe& r) {
             // The walls of a sector merge as one run: ours changed wall 0, so its whole run stays
             // and wall 1 keeps the base picnum 201 instead of 71. The sector's own fields still
             // merge one by one, so floorpicnum 5 comes through.
             Set(r, kWall, 1, "picnum", 71);
             Set(r, kSector, 0, "floorpicnum", 5);
         },
         {{kWall, 0, "picnum", 70}, {kWall, 1, "picnum", 201}, {kSector, 0, "floorpicnum", 5}},
         {"sector 0: walls changed on both sides (ours' walls kept)"},
         {4, 16, 4}},
        {"RecordsRenumberedOnBothSides",
         [](MapRecipe& r) { EraseRecord(r, kSprite, 1); },
         [](MapRecipe& r) { EraseRecord(r, kSprite, 2); },
         {{kSprite, 0, "picnum", 2000}, {kSprite, 1, "picnum", 2003}},
         {},
         {4, 16, 2}},
        {"InsertsOnBothSides",
         [](MapRecipe& r) { AddSprite(r, 512, 512, 0); },
         [](MapRecipe& r) {
             // Theirs puts its new sprite first, ours leaves its own last. The result keeps both
             // places: the sprite at x 1536 is number 0, base sprites 0 to 3 become 1 to 4, and
             // the one at x 512 is number 5.
             AddSprite(r, 1536, 1536, 0);
             SwapRecords(r, kSprite, 0, 4);
         },
         {{kSprite, 0, "x", 1536}, {kSprite, 1, "picnum", 2000}, {kSprite, 5, "x", 512}},
         {},
         {4, 16, 6}},
        {"ARenumberingDeletionWithAnEditBehindIt",
         [](MapRecipe& r) { EraseRecord(r, kSprite, 0); },
         [](MapRecipe& r) {
             // After this deletion, number 2 is base sprite 3 and owner 1 means base sprite 2.
             // Ours deletes base sprite 0 as well, so in the result these two are numbers 1 and 0,
             // and the owner has to read 0.
             EraseRecord(r, kSprite, 1);
             Set(r, kSprite, 2, "owner", 1);
         },
         {{kSprite, 0, "picnum", 2002}, {kSprite, 1, "picnum", 2003}, {kSprite, 1, "owner", 0}},
         {},
         {4, 16, 2}},
        {"ARenumberedSpriteTakesTheGamesIndex",
         [](MapRecipe& r) {
             // Set before the deletion, while the sprite is still number 3. In the result it is
             // number 1, and its index field follows the new number instead of keeping 9. The next
             // case keeps the 9, since there the sprite's number doesn't change.
             Set(r, kSprite, 3, "index", 9);
             EraseRecord(r, kSprite, 0);
         },
         [](MapRecipe& r) { EraseRecord(r, kSprite, 1); },
         {{kSprite, 1, "picnum", 2003}, {kSprite, 1, "index", 1}},
         {},
         {4, 16, 2}},
        {"AStaleIndexStaysInPlace",
         [](MapRecipe& r) { Set(r, kSprite, 3, "index", 9); },
         [](MapRecipe& r) { Set(r, kSprite, 2, "pal", 5); },
         {{kSprite, 3, "index", 9}, {kSprite, 2, "pal", 5}},
         {},
         {4, 16, 4}},
        {"AWallRunSplitAgainstDeletions",
         [](MapRecipe& r) { SplitInTheMiddle(r, 0); },
         [](MapRecipe& r) {
             // The two sides shift different kinds: the split in ours adds a wall to sector 0,
             // which moves wall 5 of theirs to 6 and the start of sector 1 from 4 to 5, while this
             // deletion moves base sprite 1 to 0.
             EraseRecord(r, kSprite, 0);
             Set(r, kWall, 5, "picnum", 71);
         },
         {{kSector, 0, "wallnum", 5},
          {kSector, 1, "wallptr", 5},
          {kWall, 6, "picnum", 71},
          {kSprite, 0, "picnum", 2001}},
         {},
         {4, 17, 3}},
        {"WallRunsSplitInTwoSectors",
         [](MapRecipe& r) { SplitInTheMiddle(r, 0); },
         [](MapRecipe& r) { SplitInTheMiddle(r, 13); },
         {{kSector, 0, "wallnum", 5},
          {kSector, 2, "wallptr", 9},
          {kSector, 3, "wallptr", 13},
          {kSector, 3, "wallnum", 5},
          {kWall, 15, "point2", 16}},
         {},
         {4, 18, 4}},
        {"AWallRunSplitOnBothSides",
         [](MapRecipe& r) { SplitInTheMiddle(r, 0); },
         [](MapRecipe& r) { SplitInTheMiddle(r, 3); },
         {{kSector, 0, "wallnum", 5}, {kSector, 1, "wallptr", 5}, {kWall, 4, "point2", 0}},
         {"sector 0: walls changed on both sides (ours' walls kept)"},
         {4, 17, 4}},
    };
}

class MergeRules : public testing::TestWithParam<MergeCase> {};

TEST_P(MergeRules, FollowEachSidesEdits) {
    const MergeCase& rule = GetParam();
    const MapRecipe base = Level();
    MapRecipe ours = base;
    MapRecipe theirs = base;
    // Both edits start from the same base, so whatever differs from it is that side's own change.
    rule.Ours(ours);
    rule.Theirs(theirs);
    const Merged merged = MergeRecipes(base, ours, theirs);
    for (const ExpectedField& field : rule.Fields) {
        SCOPED_TRACE(field.name);
        EXPECT_EQ(FieldOf(merged.Map, field.kind, field.index, field.name), field.value);
    }
    EXPECT_EQ(merged.Conflicts, rule.Conflicts);
    // Counts is in the order of the Kind values: sectors, walls, sprites.
    for (int kind = 0; kind < 3; ++kind) {
        EXPECT_EQ(merged.Map.map->Records(ProgramKind(static_cast<Kind>(kind))).Count,
                  rule.Counts.at(static_cast<std::size_t>(kind)));
    }
    // Holds for the cases with conflicts too: keeping one side must not leave the map with a
    // problem that none of the three inputs had.
    EXPECT_EQ(merged.NewFindings, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(SmallLevels, MergeRules, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<MergeCase>& merge) {
                             return merge.param.Name;
                         });

// Header values merge as fields do, except MapRevisions, which is the larger of the two sides'.
TEST(MergeHeader, TakesEachSidesValuesAndTheLargerRevision) {
    MapRecipe base = Level();
    MapRecipe ours = base;
    MapRecipe theirs = base;
    ours.revisions = 12;
    // Each entry is an offset and one byte. Setting the lowest byte of a little-endian value is
    // enough, as 0x40 at offset 6 reads back as 64.
    ours.headerBytes.emplace_back(6, 0x40);   // StartX 64
    ours.headerBytes.emplace_back(14, 0x10);  // StartZ 16
    theirs.revisions = 9;
    theirs.headerBytes.emplace_back(10, 0x20);  // StartY 32
    theirs.headerBytes.emplace_back(14, 0x30);  // StartZ 48
    const Merged merged = MergeRecipes(base, ours, theirs);
    const tessary::MapHeader& header = merged.Map.map->Header;
    EXPECT_EQ(header.StartX, 64);
    EXPECT_EQ(header.StartY, 32);
    EXPECT_EQ(header.StartZ, 16);
    EXPECT_EQ(header.MapRevisions, 12);
    // StartZ is the one field both sides set differently that is reported; the revisions 12 and 9
    // differ as well but give no conflict line.
    EXPECT_EQ(merged.Conflicts,
              std::vector<std::string>{"header: StartZ: base 0, ours 16, theirs 48 (ours kept)"});
    EXPECT_EQ(merged.NewFindings, std::vector<std::string>{});
}

// Each real revision pair, as base and edited map: merged with an untouched side, the edited
// map comes out byte for byte, whichever side edited it.
TEST(MergeRealMaps, AnUntouchedSideGivesTheOtherSidesFile) {
    const std::string folder = RevisionsFolder();
    if (folder.empty()) {
        GTEST_SKIP() << "no revisions beside the project";
    }
    // Counted so that a folder without a matching file fails at the end instead of passing with
    // nothing compared.
    int pairs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (!name.ends_with("-a.map")) {
            continue;
        }
        SCOPED_TRACE(name);
        // Cuts the six characters of "-a.map" and appends the other ending, so "x-a.map" is paired
        // with "x-b.map".
        const std::filesystem::path edited =
            entry.path().parent_path() / (name.substr(0, name.size() - 6) + "-b.map");
        const std::vector<std::uint8_t> editedFile = ReadFileBytes(edited.string());
        const DecodedMap base = DecodeBytes(ReadFileBytes(entry.path().string()));
        const DecodedMap other = DecodeBytes(editedFile);
        for (const bool editedIsOurs : {true, false}) {
            const MergeResult result = editedIsOurs ? MergeMaps(*base.map, *other.map, *base.map)
                                                    : MergeMaps(*base.map, *base.map, *other.map);
            EXPECT_TRUE(result.Conflicts.empty());
            // The merge takes the larger MapRevisions. With 12 in the base and 9 in the edited map
            // the result would carry 12 and differ from the edited file, so the bytes are compared
            // only when the edited map's number is not the smaller one.
            if (other.map->Header.MapRevisions >= base.map->Header.MapRevisions) {
                EXPECT_TRUE(tessary::EncodeMap(*result.Merged) == editedFile);
            }
        }
        ++pairs;
    }
    EXPECT_GT(pairs, 0);
}

}  // namespace
}  // namespace testmap
