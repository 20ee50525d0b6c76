/*
 * Checks the map checker end to end: a small fault-free map is built in memory, one thing in it is
 * spoiled, the result is written to bytes, decoded, and the printed findings are compared with the
 * exact lines expected. The spoiled maps are rows in tables, one per group of records, which a
 * single parameterised test runs through. Since whole lists are compared, a finding too many fails
 * a case just as a missing one does, so an edit must also set whatever would bring a second
 * finding. Separate tests cover files with a wrong CRC or length, files cut short, count limits,
 * the sector named in a line, and the README's list of checks.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "check/check_table.h"
#include "check/map_check.h"
#include "grid_level.h"
#include "map_editor.h"
#include "map_writer.h"
#include "mapfile/map_decoder.h"

namespace {

using testmap::Kind;
using testmap::kSector;
using testmap::kSprite;
using testmap::kWall;
using testmap::MapRecipe;
using testmap::Record;
using testmap::RecordArea;
using testmap::Set;

// The lines --check prints for a map file.
std::vector<std::string> CheckLines(const std::vector<std::uint8_t>& file) {
    // The decoder fills a map that the caller owns, and the checker then reads it through a const
    // reference.
    auto store = std::make_unique<tessary::Map>();
    tessary::MapObserver quiet;
    tessary::DecodeMap(file, *store, quiet);
    const tessary::Map& decoded = *store;
    std::vector<std::string> lines;
    for (const tessary::check::Finding& finding : tessary::check::CheckMap(decoded)) {
        lines.push_back(tessary::check::FindingLine(finding));
    }
    return lines;
}

// Goes through the file's bytes and not straight to the checker, so a recipe can also hold what
// only a file can get wrong, such as a stated count that its records don't reach.
std::vector<std::string> CheckLines(const MapRecipe& recipe) {
    return CheckLines(testmap::WriteMap(recipe));
}

// Two rows of two square sectors 1024 wide, four walls each: sector s has walls 4s to 4s+3,
// running clockwise from its top left corner (top, right, bottom, left), so that wall 1 and
// wall 7 are the two sides of the portal between sectors 0 and 1, and walls 2 and 8 between
// sectors 0 and 2. Sprite s stands in the middle of sector s (sprite 0 at x 512, y 512).
// Sector 3, wall 5 and sprite 1 have extra records. Fault-free.
MapRecipe Level() {
    // A grid of 2 by 2 sectors with one wall a side gives 4 sectors, 16 walls and 4 sprites; the
    // expected lines below rest on these counts and numbers.
    MapRecipe recipe =
        testmap::GridLevel({.columns = 2, .rows = 2, .wallsPerSide = 1, .spritesPerSector = 1});
    // Each sprite's index has to equal its position, or the checker adds a note for it, as the
    // case index_not_position shows.
    for (int sprite = 0; sprite < 4; ++sprite) {
        Set(recipe, kSprite, sprite, "index", sprite);
    }
    return recipe;
}

// A wrong index throws from at(), a negative one too, since the cast turns it into a huge number.
// The reference points into the recipe's own records, so don't hold it while records of that kind
// are added.
Record& At(MapRecipe& recipe, Kind kind, int index) {
    return recipe.records[kind].at(static_cast<std::size_t>(index));
}

// Writes to the extra part of a record, the one findings call xsector, xwall or xsprite; the Set
// calls in the cases below change the record itself.
void SetExtra(MapRecipe& recipe, Kind kind, int index, const char* name, std::int64_t value) {
    testmap::SetField(At(recipe, kind, index), kind, RecordArea::Extra, name, value);
}

// Appends sector 4, apart from the others, one wall per point (walls 16 on).
void AppendSector(MapRecipe& recipe, const std::vector<std::array<std::int32_t, 2>>& points) {
    // Sector 0 and wall 0 serve as models for the new records. Wall 0 lies on the grid's outer
    // edge and has no wall behind it, so its copies bring in no portal that would need a partner.
    testmap::AppendSector(recipe, At(recipe, kSector, 0), points, At(recipe, kWall, 0));
}

// Makes sprite a marker of that type belonging to sector.
void MakeMarker(MapRecipe& recipe, int sprite, std::int64_t type, std::int64_t sector) {
    // Status 10 is the one the checker takes for the markers', and owner holds the sector's
    // number. The sector's own marker0 is left alone: a case that wants both sides to agree must
    // set it as well.
    Set(recipe, kSprite, sprite, "statnum", 10);
    Set(recipe, kSprite, sprite, "type", type);
    Set(recipe, kSprite, sprite, "owner", sector);
}

// One row of the tables: edit changes a fresh Level(), and lines is the complete output expected
// afterwards, in order. An empty list says that the edit must not be reported.
struct FaultCase {
    const char* name;
    std::function<void(MapRecipe&)> edit;
    std::vector<std::string> lines;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name when a test fails,
// in place of the parameter's raw bytes.
void PrintTo(const FaultCase& fault, std::ostream* out) {
    *out << fault.name;
}

// Holds no state; it only ties the parameter type to the test, so that several tables can be run
// through the same body.
class OneFault : public testing::TestWithParam<FaultCase> {};

// The ground for the table cases: a finding in the untouched level would turn up in their output
// too and make them fail for a reason that has nothing to do with their edit.
TEST(MapCheck, AFaultFreeMapHasNoFinding) {
    EXPECT_EQ(CheckLines(Level()), std::vector<std::string>{});
}

// The level is built anew for each case, so edits can't add up and the cases may run in any order.
TEST_P(OneFault, IsFoundWithItsRecordFieldAndSeverity) {
    MapRecipe recipe = Level();
    GetParam().edit(recipe);
    EXPECT_EQ(CheckLines(recipe), GetParam().lines);
}

// Header fields are spoiled either by a named member of the recipe or by headerBytes, pairs of a
// byte's offset and its new value.
const FaultCase kHeaderFaults[] = {
    {"start_sector",
     [](MapRecipe& r) {
         // StartSector is a signed 16-bit number at offset 20: the bytes FF FF read as -1.
         r.headerBytes = {{20, 0xFF}, {21, 0xFF}};
     },
     {"header: StartSector -1 is not a sector of the map's 4 [error]"}},
    {"song_id",
     [](MapRecipe& r) {
         // Byte 28 is the lowest of SongId, so a 1 there makes the whole number 1.
         r.headerBytes = {{28, 1}};
     },
     {"header: SongId 1 is not a map's (0, 7474614D or 4D617474 in hex): the game refuses the "
      "map as corrupted [error]"}},
    {"sky_exponent",
     [](MapRecipe& r) {
         // Exponent 9 asks for 2^9 = 512 offsets, twice the 256 named in the finding.
         r.skyExponent = 9;
         // This program reads a table of the length its first byte gives for an exponent the
         // game has no sky for; the game reads 2^9 offsets.
         r.storedTable = std::vector<std::uint8_t>{2, 0};
     },
     {"header: SkyExponent 9 is outside 0 to 8: the game reads 2^9 sky offsets into a table of "
      "256 [error]"}},
    {"extra_length",
     [](MapRecipe& r) { r.extraLengths[kSprite] = 50; },
     {"header: xsprite 50 is not the game's 56-byte xsprite, which sprite 1 has [error]"}},
    {"sectors_without_walls",
     [](MapRecipe& r) {
         // Starts from an empty recipe and takes over just sector 0. Its wallptr of 0 would be
         // right in the full level, but with no walls at all even wall 0 doesn't exist, hence the
         // second line.
         r = MapRecipe{};
         Record sector = Level().records[kSector][0];
         r.records[kSector].push_back(sector);
     },
     {"header: NumWalls 0 leaves the map's sectors no walls [error]",
      "sector 0: wallptr 0 is not a wall of the map's 0 [error]"}},
};

// Most edits shift the range of walls a sector claims, wallptr up to wallptr + wallnum. In
// walls_overlap, sector 1 starts at wall 4 and claims 5, so it ends at 9 while sector 2 starts at
// 8. Wall 8 then counts as sector 1's, and its point2 of 9 lies outside that sector. In
// walls_outside, 12 + 5 = 17 runs past 16.
const FaultCase kSectorFaults[] = {
    {"no_polygon",
     [](MapRecipe& r) {
         // The triangle gets walls 16 to 18 and lies far from the grid, so it can't disturb the
         // other sectors.
         AppendSector(r, {{10000, 10000}, {11000, 10000}, {11000, 11000}});
         // With one wall claimed, only wall 16 stays in the sector: its point2 of 17 now leads
         // out, and walls 17 and 18 are left without an owner.
         Set(r, kSector, 4, "wallnum", 1);
     },
     {"sector 4: wallnum 1 walls make no sector [error]",
      "wall 16: point2 17 is not a wall of its sector 4 [error]",
      "wall 17: belongs to no sector [error]", "wall 18: belongs to no sector [error]"}},
    {"two_walls",
     [](MapRecipe& r) {
         // Two points make walls 16 and 17, which lead to each other. The loop does close, so the
         // number of walls is all there is to report.
         AppendSector(r, {{10000, 10000}, {11000, 10000}});
     },
     {"sector 4: wallnum 2 walls enclose nothing: a sector needs 3 [warning]"}},
    {"walls_outside",
     [](MapRecipe& r) { Set(r, kSector, 3, "wallnum", 5); },
     {"sector 3: wallnum 5 walls from wall 12 run past the map's 16 [error]"}},
    {"walls_overlap",
     [](MapRecipe& r) { Set(r, kSector, 1, "wallnum", 5); },
     {"sector 2: wallptr 8 makes wall 8 this sector's and sector 1's [error]",
      "sector 2: wallptr 8 is not where the walls of the sectors before it end (9) [warning]",
      "wall 8: point2 9 is not a wall of its sector 1 [error]"}},
    {"walls_out_of_order",
     [](MapRecipe& r) {
         // Swaps the wall blocks of sectors 2 and 3, and the references to them follow, so no wall
         // is at fault. Sector 2 now starts at 12 where 8 was due and ends at 16; sector 3 starts
         // at 8 where 16 was due.
         testmap::ReorderRecords(r, kWall, {0, 1, 2, 3, 4, 5, 6, 7, 12, 13, 14, 15, 8, 9, 10, 11});
     },
     {"sector 2: wallptr 12 is not where the walls of the sectors before it end (8) [warning]",
      "sector 3: wallptr 8 is not where the walls of the sectors before it end (16) "
      "[warning]"}},
    {"slope_without_bit",
     [](MapRecipe& r) { Set(r, kSector, 0, "floorheinum", 100); },
     {"sector 0: floorheinum 100 is a slope, but floorstat has no slope bit: the game draws it "
      "flat [warning]"}},
    {"slope_bit_without_slope",
     [](MapRecipe& r) { Set(r, kSector, 0, "ceilingstat", 2); },
     {"sector 0: ceilingheinum 0 is flat, but ceilingstat has the slope bit [warning]"}},
    {"marker_missing",
     [](MapRecipe& r) { Set(r, kSector, 3, "type", 617); },
     {"sector 3: xsector marker0 0 is stale: no marker of type 5 belongs to this sector of type "
      "617, which moves by it [error]"}},
};

// Walls are followed along point2 and matched in pairs by nextwall. In point2_outside_sector wall
// 0 leads to wall 5, so the walk from wall 1 goes 2, 3, 0 and then leaves the sector: one edit,
// two findings.
const FaultCase kWallFaults[] = {
    {"point2_outside_sector",
     [](MapRecipe& r) { Set(r, kWall, 0, "point2", 5); },
     {"wall 0: point2 5 is not a wall of its sector 0 [error]",
      "wall 1: starts a loop of sector 0 that never comes back to it (it runs into wall 0) "
      "[error]"}},
    {"loop_not_closed",
     [](MapRecipe& r) {
         AppendSector(r, {{10000, 10000}, {11000, 10000}, {11000, 11000}});
         // Turns the loop 16, 17, 18 into a tail: from 16 the walk goes to 17, 18 and back to 17,
         // and never sees 16 again.
         Set(r, kWall, 18, "point2", 17);
     },
     {"wall 16: starts a loop of sector 4 that never comes back to it (it runs into wall 17) "
      "[error]"}},
    {"zero_length",
     [](MapRecipe& r) {
         // The second and third points are the same, so wall 17 starts and ends at 11000, 10000.
         AppendSector(r, {{10000, 10000}, {11000, 10000}, {11000, 10000}, {11000, 11000}});
     },
     {"wall 17: point2 18 starts where the wall does: the wall has no length [warning]"}},
    {"wall_of_no_sector",
     [](MapRecipe& r) { r.records[kWall].push_back(At(r, kWall, 0)); },
     {"wall 16: belongs to no sector [error]"}},
    {"next_out_of_range",
     [](MapRecipe& r) {
         // The first numbers past the end: walls run from 0 to 15 and sectors from 0 to 3.
         Set(r, kWall, 0, "nextwall", 16);
         Set(r, kWall, 0, "nextsector", 4);
     },
     {"wall 0: nextwall 16 is not a wall of the map's 16 [error]",
      "wall 0: nextsector 4 is not a sector of the map's 4 [error]"}},
    {"next_below_none",
     [](MapRecipe& r) {
         // Negative numbers below -1 still mean that there is no neighbour, so they earn a warning
         // and not the error that a number past the end gets.
         Set(r, kWall, 0, "nextwall", -2);
         Set(r, kWall, 0, "nextsector", -2);
     },
     {"wall 0: nextwall -2 stands for none, as -1 does [warning]",
      "wall 0: nextsector -2 stands for none, as -1 does [warning]"}},
    {"portal_half_set",
     [](MapRecipe& r) { Set(r, kWall, 0, "nextsector", 2); },
     {"wall 0: nextwall -1 names no wall, but nextsector names a sector [warning]"}},
    {"portal_into_own_sector",
     [](MapRecipe& r) {
         // Wall 2 already pairs with wall 8. Wall 0's claim on it is therefore reported from both
         // sides: wall 2 doesn't point back to wall 0, and wall 8 finds its partner taken.
         Set(r, kWall, 0, "nextwall", 2);
         Set(r, kWall, 0, "nextsector", 0);
     },
     {"wall 0: nextsector 0 is the wall's own sector [warning]",
      "wall 0: nextwall 2 is a wall of the wall's own sector 0 [warning]",
      "wall 0: nextwall 2 does not point back (wall 2 nextwall 8) [warning]",
      "wall 8: nextwall 2 is claimed by wall 0 too [warning]"}},
    {"nextwall_outside_nextsector",
     [](MapRecipe& r) { Set(r, kWall, 1, "nextsector", 2); },
     {"wall 1: nextwall 7 is not one of nextsector 2's walls [warning]"}},
    {"nextwall_not_back",
     [](MapRecipe& r) {
         // Wall 4 is the top of sector 1, on the outer edge, and has no partner of its own. No
         // other wall claims it, so one line is all that follows.
         Set(r, kWall, 0, "nextwall", 4);
         Set(r, kWall, 0, "nextsector", 1);
     },
     {"wall 0: nextwall 4 does not point back (wall 4 nextwall -1) [warning]"}},
    {"nextwall_claimed_twice",
     [](MapRecipe& r) {
         // Wall 7 belongs with wall 1, yet the line about the double claim is put on wall 1, the
         // later of the two claimants, though its link is the one that wall 7 returns.
         Set(r, kWall, 0, "nextwall", 7);
         Set(r, kWall, 0, "nextsector", 1);
     },
     {"wall 0: nextwall 7 does not point back (wall 7 nextwall 1) [warning]",
      "wall 1: nextwall 7 is claimed by wall 0 too [warning]"}},
};

// Sprite 0 stands at 512, 512 in sector 0, which spans 0 to 1024 both ways, so changing x or y
// alone moves it out. A number past the end is an error, while tile 6144, allowed but beyond the
// first 6144, is just a note.
const FaultCase kSpriteFaults[] = {
    {"sectnum_out_of_range",
     [](MapRecipe& r) { Set(r, kSprite, 0, "sectnum", 4); },
     {"sprite 0: sectnum 4 is not a sector of the map's 4 [error]"}},
    {"statnum_out_of_range",
     [](MapRecipe& r) { Set(r, kSprite, 0, "statnum", 1024); },
     {"sprite 0: statnum 1024 is outside the game's status lists 0 to 1023 [error]"}},
    {"picnum_out_of_range",
     [](MapRecipe& r) { Set(r, kSprite, 0, "picnum", -1); },
     {"sprite 0: picnum -1 is outside the game's tiles 0 to 30719 [error]"}},
    {"picnum_beyond_original",
     [](MapRecipe& r) { Set(r, kSprite, 0, "picnum", 6144); },
     {"sprite 0: picnum 6144 is beyond the original game's 6144 tiles [note]"}},
    {"beyond_edge",
     [](MapRecipe& r) { Set(r, kSprite, 0, "x", 600000); },
     {"sprite 0: x 600000 is beyond the map's edge at 524288 [warning]",
      "sprite 0: sectnum 0 does not hold the sprite at x 600000 y 512 [warning]"}},
    {"outside_sector",
     [](MapRecipe& r) { Set(r, kSprite, 0, "x", 1536); },
     {"sprite 0: sectnum 0 does not hold the sprite at x 1536 y 512 [warning]"}},
    {"on_a_wall_is_inside", [](MapRecipe& r) { Set(r, kSprite, 0, "x", 1024); }, {}},
    // Sector 0's right wall runs at x 1024: a wall-aligned sprite (cstat bit 4) a few units
    // beyond it stands on its wall, as the editors leave decals; farther out it is outside, and
    // a sprite of any other alignment is outside at once.
    {"wall_sprite_just_beyond_its_wall",
     [](MapRecipe& r) {
         // Three units past the wall at x 1024; the value 0x10 is bit 4, which makes the sprite
         // wall-aligned.
         Set(r, kSprite, 0, "x", 1027);
         Set(r, kSprite, 0, "cstat", 0x10);
     },
     {}},
    {"wall_sprite_at_reach_of_a_corner",
     [](MapRecipe& r) {
         // Exactly 4 units above the corner at 1024, 0, which still counts as standing on the
         // wall.
         Set(r, kSprite, 0, "x", 1024);
         Set(r, kSprite, 0, "y", -4);
         Set(r, kSprite, 0, "cstat", 0x10);
     },
     {}},
    {"wall_sprite_beyond_reach",
     [](MapRecipe& r) {
         // Five units past the wall is refused, so together with the corner case this pins the
         // reach at 4 whole units.
         Set(r, kSprite, 0, "x", 1029);
         Set(r, kSprite, 0, "cstat", 0x10);
     },
     {"sprite 0: sectnum 0 does not hold the sprite at x 1029 y 512 [warning]"}},
    {"wall_sprite_beyond_a_corners_reach",
     [](MapRecipe& r) {
         // Three units off the corner each way is about 4.24 in a straight line. Either offset
         // alone would be within 4, so this case fails if the reach is measured along each axis.
         Set(r, kSprite, 0, "x", 1027);
         Set(r, kSprite, 0, "y", -3);
         Set(r, kSprite, 0, "cstat", 0x10);
     },
     {"sprite 0: sectnum 0 does not hold the sprite at x 1027 y -3 [warning]"}},
    {"floor_sprite_just_beyond_a_wall",
     [](MapRecipe& r) {
         // The same place as the accepted wall sprite, but 0x20 is bit 5 and not bit 4, so no
         // reach is granted.
         Set(r, kSprite, 0, "x", 1027);
         Set(r, kSprite, 0, "cstat", 0x20);
     },
     {"sprite 0: sectnum 0 does not hold the sprite at x 1027 y 512 [warning]"}},
    {"facing_sprite_just_beyond_a_wall",
     [](MapRecipe& r) { Set(r, kSprite, 0, "x", 1026); },
     {"sprite 0: sectnum 0 does not hold the sprite at x 1026 y 512 [warning]"}},
    {"marker_outside_is_no_fault",
     [](MapRecipe& r) {
         // The marker has a real sector as its owner, and marker0 names it in return, so that its
         // place at x -5000 is the only odd thing about it.
         MakeMarker(r, 2, 5, 3);
         SetExtra(r, kSector, 3, "marker0", 2);
         Set(r, kSprite, 2, "x", -5000);
     },
     {}},
    {"alignment_bits_both",
     [](MapRecipe& r) { Set(r, kSprite, 0, "cstat", 0x30); },
     {"sprite 0: cstat 48 sets both alignment bits (4 and 5), which the game clears [warning]"}},
    {"index_not_position",
     [](MapRecipe& r) { Set(r, kSprite, 2, "index", 7); },
     {"sprite 2: index 7 is not the sprite's number: the game sets it to 2 [note]"}},
};

// Level() gives extra records to sector 3, wall 5 and sprite 1 alone, which is why the cases pick
// those numbers, or choose others when the record has to be absent.
const FaultCase kExtraFaults[] = {
    {"extra_zero",
     [](MapRecipe& r) { Set(r, kSprite, 1, "extra", 0); },
     {"sprite 1: extra 0 is read with an extra record here, but the game reads one only after "
      "a positive extra: the records after it are read from another place [error]"}},
    {"extra_unusual",
     [](MapRecipe& r) {
         // Slots count from 0, so 2048 is the first number beyond 2048 of them.
         Set(r, kSprite, 0, "extra", -2);
         Set(r, kSprite, 1, "extra", 2048);
     },
     {"sprite 0: extra -2 stands for no extra record, as -1 does [note]",
      "sprite 1: extra 2048 is beyond the original game's 2048 xsprite slots [note]"}},
    {"extra_shared",
     [](MapRecipe& r) {
         // The shared number is the fault under test. The reference must name sprite 2 itself, or
         // the note from reference_not_owner would come on top.
         Set(r, kSprite, 2, "extra", 1);
         SetExtra(r, kSprite, 2, "reference", 2);
     },
     {"sprite 2: extra 1 is also sprite 1's extra [note]"}},
    {"reference_not_owner",
     [](MapRecipe& r) { SetExtra(r, kSprite, 1, "reference", 3); },
     {"sprite 1: xsprite reference 3 is not its owner: the game sets it to 1 [note]"}},
    {"busy_not_state",
     [](MapRecipe& r) { SetExtra(r, kSprite, 1, "busy", 5); },
     {"sprite 1: xsprite busy 5 is not its state's: the game sets it to 0 [note]"}},
    {"unused_bits",
     [](MapRecipe& r) { SetExtra(r, kSprite, 1, "unused1", 1); },
     {"sprite 1: xsprite unused1 1 holds bits the game never reads [note]"}},
    {"marker_status_not_marker",
     [](MapRecipe& r) { Set(r, kSprite, 0, "statnum", 10); },
     {"sprite 0: type 0 is no marker's, but the sprite has the markers' statnum: the game "
      "deletes it [warning]"}},
    {"marker_without_xsector",
     [](MapRecipe& r) {
         // Two ways for an owner to be no use: sector 0 exists but has no extra record, and sector
         // 9 doesn't exist.
         MakeMarker(r, 0, 3, 0);
         MakeMarker(r, 2, 4, 9);
     },
     {"sprite 0: owner 0 names a sector without an xsector: the game deletes the marker "
      "[warning]",
      "sprite 2: owner 9 is not a sector of the map's 4: the game deletes the marker "
      "[warning]"}},
    {"sector_marker_stale",
     [](MapRecipe& r) { MakeMarker(r, 2, 3, 3); },
     {"sector 3: xsector marker0 0 is not the sector's marker: the game sets it to sprite 2 "
      "[warning]"}},
    {"marker_of_wrong_type",
     [](MapRecipe& r) {
         // Sector type 617 moves by a marker of type 5. The sector and its marker name each other
         // here, so the marker's type of 3 is the only mismatch left.
         Set(r, kSector, 3, "type", 617);
         MakeMarker(r, 2, 3, 3);
         SetExtra(r, kSector, 3, "marker0", 2);
     },
     {"sprite 2: type 3 is not the marker type 5 that its sector 3 of type 617 moves by "
      "[warning]"}},
};

// Eight upper-case digits with leading zeros, as the CRC finding prints them: 0x1AB becomes
// 000001AB. The 16 characters leave room for the closing null.
std::string Hex(std::uint32_t value) {
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "%08X", static_cast<unsigned>(value));
    return text.data();
}

// The expected text is worked out from the written bytes and not typed in, so it holds when the
// level's contents change.
TEST(MapCheck, TheFilesFaultsNameWhatTheFileHolds) {
    MapRecipe badCrc = Level();
    badCrc.corruptCrc = true;
    const std::vector<std::uint8_t> file = testmap::WriteMap(badCrc);
    // The CRC is the last four bytes, lowest byte first, and covers all that comes before it: 78
    // 56 34 12 stands for 12345678.
    const std::size_t size = file.size() - 4;
    const std::uint32_t stored = static_cast<std::uint32_t>(file[size]) |
                                 static_cast<std::uint32_t>(file[size + 1]) << 8 |
                                 static_cast<std::uint32_t>(file[size + 2]) << 16 |
                                 static_cast<std::uint32_t>(file[size + 3]) << 24;
    const std::uint32_t computed = testmap::Crc32(std::span(file).first(size));
    EXPECT_EQ(CheckLines(file), std::vector<std::string>{"header: CRC " + Hex(stored) +
                                                         " is stored, but the file's CRC is " +
                                                         Hex(computed) + " [error]"});

    MapRecipe leftOver = Level();
    // Three spare bytes after the last record. The size in the finding is that of the whole file,
    // CRC included, and no CRC finding is expected beside it.
    leftOver.remainder = {1, 2, 3};
    const std::vector<std::uint8_t> longer = testmap::WriteMap(leftOver);
    EXPECT_EQ(CheckLines(longer),
              std::vector<std::string>{"header: FileSize " + std::to_string(longer.size()) +
                                       " bytes hold 3 between the last record and the CRC: the "
                                       "game reads its CRC where they start [error]"});

    // The CRC is right for the bytes there are.
    MapRecipe cutShort = Level();
    // Overrides the stated number only: the recipe still writes its 4 sprite records, so the fifth
    // is missing.
    cutShort.counts[kSprite] = 5;
    EXPECT_EQ(CheckLines(cutShort),
              std::vector<std::string>{
                  "header: NumSprites 5 records are stated, but the file ends after 4 [error]"});
}

// A file cut short is one finding, its cut; what names the records it lost, or runs into them,
// is not reported again record by record. The same references in a whole file are faults.
TEST(MapCheck, ACutFileReportsItsCutOnce) {
    // Shared by both maps below, so that the stated sprite count is the only difference between
    // them.
    const auto referToLostSprites = [](MapRecipe& r) {
        Set(r, kSector, 3, "type", 617);
        SetExtra(r, kSector, 3, "marker0", 5);
        SetExtra(r, kSector, 3, "marker1", 4);
        Set(r, kSprite, 1, "owner", 5);
    };
    MapRecipe spritesCut = Level();
    referToLostSprites(spritesCut);
    // Sprites 4 and 5 are stated but absent, and those are the numbers that the edits refer to.
    // The checker can't tell whether they were right, so it reports the cut alone.
    spritesCut.counts[kSprite] = 6;
    EXPECT_EQ(CheckLines(spritesCut),
              std::vector<std::string>{
                  "header: NumSprites 6 records are stated, but the file ends after 4 [error]"});

    // With 4 sprites stated and present, marker0 is reported as stale. The odd marker1 and the
    // owner of sprite 1, which is no marker, bring no line even here.
    MapRecipe whole = Level();
    referToLostSprites(whole);
    EXPECT_EQ(CheckLines(whole),
              (std::vector<std::string>{
                  "sector 3: xsector marker0 5 is stale: no marker of type 5 belongs to this "
                  "sector of type 617, which moves by it [error]"}));

    // Sector 3's walls are 12 to 15; here it claims two more, which the file lost.
    const auto referToLostWalls = [](MapRecipe& r) {
        // Sector 3 now claims walls 12 to 17, and wall 15, its last present one, leads on to the
        // lost wall 16.
        Set(r, kSector, 3, "wallnum", 6);
        Set(r, kWall, 15, "point2", 16);
    };
    // Without sprites, so that the file ends where the walls it states still run.
    MapRecipe wallsCut = Level();
    wallsCut.records[kSprite].clear();
    referToLostWalls(wallsCut);
    // 12 + 6 = 18, so the sector's claim fits the stated count exactly and goes wrong only through
    // the cut.
    wallsCut.counts[kWall] = 18;
    EXPECT_EQ(CheckLines(wallsCut),
              std::vector<std::string>{
                  "header: NumWalls 18 records are stated, but the file ends after 16 [error]"});
}

// --check's line names the sector a wall or a sprite stands in: the sector whose walls hold the
// wall, the one the sprite's sectnum names; a sector's, the header's and a sprite's outside any
// sector name none.
TEST(MapCheck, AWallsOrASpritesLineNamesItsSector) {
    // The edits are made in mixed order, while the expected lines run header, sectors, walls,
    // sprites.
    MapRecipe recipe = Level();
    // Wall 8 tells the two sectors apart: the line must name sector 2, which holds the wall, and
    // not the 3 that its nextsector now gives.
    Set(recipe, kWall, 8, "nextsector", 3);
    Set(recipe, kSprite, 3, "statnum", -1);
    Set(recipe, kSprite, 1, "sectnum", 9);
    Set(recipe, kSector, 2, "floorheinum", 100);
    recipe.headerBytes = {{20, 9}};
    auto store = std::make_unique<tessary::Map>();
    tessary::MapObserver quiet;
    tessary::DecodeMap(testmap::WriteMap(recipe), *store, quiet);
    std::vector<std::string> located;
    // Uses LocatedLine, which adds the sector in brackets, where CheckLines uses the plain
    // FindingLine.
    for (const tessary::check::Finding& finding : tessary::check::CheckMap(*store)) {
        located.push_back(tessary::check::LocatedLine(finding));
    }
    EXPECT_EQ(located,
              (std::vector<std::string>{
                  "header: StartSector 9 is not a sector of the map's 4 [error]",
                  "sector 2: floorheinum 100 is a slope, but floorstat has no slope bit: the game "
                  "draws it flat [warning]",
                  "wall 8 (sector 2): nextwall 2 is not one of nextsector 3's walls [warning]",
                  "sprite 1: sectnum 9 is not a sector of the map's 4 [error]",
                  "sprite 3 (sector 3): statnum -1 is outside the game's status lists 0 to 1023 "
                  "[error]"}));
}

TEST(MapCheck, CountsBeyondTheGamesLimits) {
    MapRecipe sprites = Level();
    // Stops at one sprite over the limit of 4096. Sprite 0 is copied because it has no extra
    // record, which the copies would otherwise share.
    while (sprites.records[kSprite].size() < 4097) {
        Record copy = sprites.records[kSprite][0];
        // The size before the push is the position the copy will get, so its index agrees and no
        // note is added for it.
        testmap::SetField(copy, kSprite, RecordArea::Base, "index",
                          static_cast<std::int64_t>(sprites.records[kSprite].size()));
        sprites.records[kSprite].push_back(copy);
    }
    EXPECT_EQ(CheckLines(sprites),
              std::vector<std::string>{
                  "header: NumSprites 4097 is outside the game's 0 to 4096 sprites [error]"});

    // 512 walls with extra records, in 32 sectors of 16: the original game has 511 xwalls.
    MapRecipe walls =
        testmap::GridLevel({.columns = 8, .rows = 4, .wallsPerSide = 4, .spritesPerSector = 0});
    // Numbering from 1 keeps each extra positive and unshared, and the reference names the wall
    // itself, so only the total is at fault. Wall 511 gets extra 512, the first beyond slots 0 to
    // 511, hence the second line.
    for (int wall = 0; wall < 512; ++wall) {
        Set(walls, kWall, wall, "extra", wall + 1);
        SetExtra(walls, kWall, wall, "reference", wall);
    }
    EXPECT_EQ(CheckLines(walls),
              (std::vector<std::string>{
                  "header: xwalls 512 are more than the original game's 511 [error]",
                  "wall 511: extra 512 is beyond the original game's 512 xwall slots [note]"}));
}

// The README lists every check with its severity, the records it reads and what it finds, in the
// table's order, so that a user reads what the program does.
TEST(MapCheck, TheReadmeListsEveryCheck) {
    std::ifstream readme(TESSARY_README);
    ASSERT_TRUE(readme.is_open());
    std::vector<std::string> listed;
    // A row counts when it starts with a name in backticks and has a severity cell, which keeps
    // other tables and the heading row out.
    const auto isCheckRow = [](const std::string& line) {
        return line.starts_with("| `") && (line.find("` | error |") != std::string::npos ||
                                           line.find("` | warning |") != std::string::npos ||
                                           line.find("` | note |") != std::string::npos);
    };
    for (std::string line; std::getline(readme, line);) {
        if (isCheckRow(line)) {
            listed.push_back(line);
        }
    }
    std::vector<std::string> checks;
    // Rebuilds the start of each row from the checker's own table, so a changed severity or
    // summary fails here until the README is changed to match.
    for (const tessary::check::CheckInfo& check : tessary::check::AllChecks()) {
        checks.push_back("| `" + std::string(check.name) + "` | " +
                         std::string(tessary::check::SeverityName(check.severity)) + " | " +
                         std::string(check.reads) + " | " + std::string(check.summary) + " |");
    }
    // Must end the test on a mismatch, since the loop reads listed by the row numbers of checks.
    ASSERT_EQ(listed.size(), checks.size());
    for (std::size_t row = 0; row < checks.size(); ++row) {
        // Only the start is compared, so a row in the README may have more columns after the
        // summary.
        EXPECT_TRUE(listed[row].starts_with(checks[row])) << listed[row];
    }
}

// GoogleTest accepts only letters, digits and underscores here and wants each name once per
// instantiation, so the names in a table must keep to that.
std::string CaseName(const testing::TestParamInfo<FaultCase>& param) {
    return param.param.name;
}

// The first argument becomes the prefix of the test names, as in Header/OneFault. A new table
// needs a line of its own here, or its cases don't run.
INSTANTIATE_TEST_SUITE_P(Header, OneFault, testing::ValuesIn(kHeaderFaults), CaseName);
INSTANTIATE_TEST_SUITE_P(Sectors, OneFault, testing::ValuesIn(kSectorFaults), CaseName);
INSTANTIATE_TEST_SUITE_P(Walls, OneFault, testing::ValuesIn(kWallFaults), CaseName);
INSTANTIATE_TEST_SUITE_P(Sprites, OneFault, testing::ValuesIn(kSpriteFaults), CaseName);
INSTANTIATE_TEST_SUITE_P(ExtraRecords, OneFault, testing::ValuesIn(kExtraFaults), CaseName);

}  // namespace
