/*
 * Holds the table of map checks and the helpers with which a check describes what it found. An
 * entry's run gets the map and a Findings built for the same entry, and reports through Add, which
 * stores the entry's address in the finding. FieldSubject, RecordSubject and HeaderSubject make
 * the subjects passed to Add; they differ in which parts they fill, and FollowsFromTheCut depends
 * on that difference. A new check needs its function declared in checks.h and an entry here; the
 * array counts its entries itself.
 */
#include "check/check_table.h"

#include <array>

#include "check/checks.h"

namespace tessary::check {

using namespace tessary::fields;

namespace {

using enum Severity;
using namespace checks;

// Each fault once: its name, its severity (from what the game's loaders and editors do with
// it), the records it reads, what it finds, and the function that finds it.
constexpr std::array kChecks = std::to_array<CheckInfo>({
    // The header and the file.
    {"count-beyond-limit", Error, "header", "a record count outside the game's limits",
     &CountBeyondLimit},
    {"sectors-without-walls", Error, "header", "sectors but no walls, or walls but no sectors",
     &SectorsWithoutWalls},
    {"start-sector-outside", Error, "header", "the player's start sector is no sector",
     &StartSectorOutside},
    {"song-id-refused", Error, "header", "a song id the game refuses the map for", &SongIdRefused},
    {"sky-exponent-out-of-range", Error, "header", "more sky offsets than the game's table holds",
     &SkyExponentOutOfRange},
    {"extra-length-wrong", Error, "header, records",
     "extra records of another length than the game reads", &ExtraLengthWrong},
    {"crc-bad", Error, "file", "the CRC does not match the file", &CrcBad},
    {"file-ends-early", Error, "file", "the file ends before its last record", &FileEndsEarly},
    {"bytes-left-over", Error, "file", "bytes between the last record and the CRC", &BytesLeftOver},
    {"too-many-extra-records", Error, "records",
     "more extra records of a kind than the original game holds", &TooManyExtraRecords},

    // Sectors.
    {"sector-without-polygon", Error, "sectors", "a sector of fewer than 2 walls", &NoPolygon},
    {"sector-of-two-walls", Warning, "sectors", "a sector of 2 walls, which encloses nothing",
     &TwoWalls},
    {"sector-walls-outside", Error, "sectors", "a sector's walls outside the map's walls",
     &WallsOutside},
    {"sector-walls-overlap", Error, "sectors", "two sectors claim the same walls", &WallsOverlap},
    {"sector-walls-out-of-order", Warning, "sectors",
     "a sector's walls do not follow the walls of the sectors before it", &WallsNotInOrder},
    {"slope-bit-disagrees", Warning, "sectors",
     "a ceiling's or floor's slope and its slope bit disagree", &SlopeBitDisagrees},
    {"sector-marker-missing", Error, "sectors, sprites", "a sector that moves by a marker has none",
     &MarkerMissing},

    // Walls.
    {"wall-of-no-sector", Error, "walls, sectors", "a wall no sector's walls include",
     &WallOfNoSector},
    {"point2-outside-sector", Error, "walls, sectors",
     "a wall's point2 is not one of its sector's walls", &Point2OutsideSector},
    {"loop-not-closed", Error, "walls, sectors", "a loop of walls that never comes back",
     &LoopNotClosed},
    {"zero-length-wall", Warning, "walls", "a wall that ends where it starts", &ZeroLengthWall},
    {"next-out-of-range", Error, "walls", "a nextwall or nextsector beyond the map's records",
     &NextOutOfRange},
    {"next-below-none", Warning, "walls", "a nextwall or nextsector below -1", &NextBelowNone},
    {"portal-half-set", Warning, "walls", "only one of nextwall and nextsector is set",
     &PortalHalfSet},
    {"portal-into-own-sector", Warning, "walls, sectors",
     "a wall's nextsector or nextwall is its own sector's", &PortalIntoOwnSector},
    {"nextwall-outside-nextsector", Warning, "walls, sectors",
     "a wall's nextwall is not one of nextsector's walls", &NextwallOutsideNextsector},
    {"nextwall-not-back", Warning, "walls", "a wall's nextwall does not point back to it",
     &NextwallNotBack},
    {"nextwall-claimed-twice", Warning, "walls", "two walls have the same nextwall",
     &NextwallClaimedTwice},

    // Sprites.
    {"sectnum-out-of-range", Error, "sprites", "a sprite's sector is no sector",
     &SectnumOutOfRange},
    {"statnum-out-of-range", Error, "sprites", "a sprite's status list is none of the game's",
     &StatnumOutOfRange},
    {"picnum-out-of-range", Error, "sprites", "a sprite's tile is none of the game's",
     &PicnumOutOfRange},
    {"picnum-beyond-original", Note, "sprites", "a tile the original game does not have",
     &PicnumBeyondOriginal},
    {"sprite-beyond-edge", Warning, "sprites", "a sprite beyond the map's edge", &BeyondMapEdge},
    {"sprite-outside-sector", Warning, "sprites, sectors, walls",
     "a sprite, not a marker, outside the walls of its sector (a wall sprite up to 4 units)",
     &OutsideItsSector},
    {"alignment-bits-both", Warning, "sprites", "both of a sprite's alignment bits set",
     &AlignmentBitsBoth},
    {"index-not-position", Note, "sprites", "a sprite's index is not its number",
     &IndexNotPosition},

    // Extra records and markers.
    {"extra-zero", Error, "records", "an extra index of 0 with an extra record after it",
     &ExtraZero},
    {"extra-unusual", Note, "records", "an extra index below -1 or beyond the game's slots",
     &ExtraIndexUnusual},
    {"extra-shared", Note, "records", "two records with the same extra index", &ExtraIndexShared},
    {"reference-not-owner", Note, "extra records",
     "an extra record's reference is not the record it belongs to", &ReferenceNotOwner},
    {"busy-not-state", Note, "extra records", "an extra record's busy is not its state's",
     &BusyNotState},
    {"marker-status-not-marker", Warning, "sprites",
     "a sprite of the markers' statnum but of no marker's type", &MarkerStatusNotMarker},
    {"marker-without-xsector", Warning, "sprites, sectors",
     "a marker whose sector has no extra record", &MarkerWithoutXSector},
    {"sector-marker-stale", Warning, "sectors, sprites",
     "a sector's marker0 or marker1 is not the marker the game links", &SectorMarkerStale},
    {"marker-of-wrong-type", Warning, "sprites, sectors",
     "a marker of another type than its sector moves by", &MarkerOfWrongType},
    {"unused-bits-set", Note, "records", "bits the game never reads hold values", &UnusedBitsSet},
});

}  // namespace

// Appends one finding in call order, without looking for duplicates; a check that finds nothing
// does not call it. Findings holds only references, so the vector and the CheckInfo must outlive
// it. The CheckInfo must also outlive the findings themselves, as each keeps its address; the
// entries of kChecks do, having static storage. Pass other when the fault concerns a second
// record, which FollowsFromTheCut then tests as well.
void Findings::Add(Subject subject, std::string problem, std::optional<Subject> other) {
    // The five values are matched to Finding's members by position, so a member added or moved
    // there has to be followed here.
    found_.push_back({&check_, subject, std::move(problem), other, std::nullopt});
}

// The span views the constexpr array itself, so it and pointers to its entries stay valid for the
// whole run of the program, and no caller has to keep a copy.
std::span<const CheckInfo> AllChecks() {
    return kChecks;
}

// Fills both field and value, which makes FollowsFromTheCut judge the subject by what the value
// names. For a field that names a sector and holds 40, with 30 sectors read and 50 stated in the
// header, the finding counts as a result of the cut.
Subject FieldSubject(const MapFields& map, const Field& field, std::int32_t index) {
    return {.kind = field.kind,
            .index = index,
            .area = field.area,
            .field = field.Name(),
            .value = map.Value(field, index)};
}

// Leaves field empty and value unset, so FollowsFromTheCut judges the record's own index instead:
// wall 120 is lost when 100 walls were read and the header states 150. Base only fills the area
// here, since no field is named.
Subject RecordSubject(ObjectKind kind, std::int32_t index) {
    return {.kind = kind, .index = index, .area = RecordArea::Base, .field = {}, .value = {}};
}

// NoKind and index -1 stand for the header or the file, which have no record number.
// FollowsFromTheCut does not attribute a finding on such a subject to the cut. The name is a view,
// so pass text that outlives the finding, such as a literal.
Subject HeaderSubject(std::string_view name, std::optional<std::int64_t> value) {
    return {.kind = NoKind, .index = -1, .area = RecordArea::Base, .field = name, .value = value};
}

}  // namespace tessary::check
