/*
 * Declares the functions that the table in check_table.cpp points to. They share the signature of
 * CheckFunction: the map comes in as const, and whatever is wrong goes out through Findings, with
 * no return value. A function carries neither its severity nor its listed name; both stand in its
 * table entry, and the two names can differ, as with NoPolygon, listed as sector-without-polygon.
 */
#pragma once

#include "check/check_table.h"

// The checks' functions, each listed once in the table (check_table.cpp), grouped by the
// records they are about.
namespace tessary::check::checks {

// The header and the file.
void CountBeyondLimit(const fields::MapFields& map, Findings& findings);
void SectorsWithoutWalls(const fields::MapFields& map, Findings& findings);
void StartSectorOutside(const fields::MapFields& map, Findings& findings);
void SongIdRefused(const fields::MapFields& map, Findings& findings);
void SkyExponentOutOfRange(const fields::MapFields& map, Findings& findings);
void ExtraLengthWrong(const fields::MapFields& map, Findings& findings);
void CrcBad(const fields::MapFields& map, Findings& findings);
void FileEndsEarly(const fields::MapFields& map, Findings& findings);
void BytesLeftOver(const fields::MapFields& map, Findings& findings);
void TooManyExtraRecords(const fields::MapFields& map, Findings& findings);

// Sectors.
void NoPolygon(const fields::MapFields& map, Findings& findings);
// Covers exactly 2 walls, as a warning; a sector of 0 or 1 belongs to NoPolygon, an error.
void TwoWalls(const fields::MapFields& map, Findings& findings);
void WallsOutside(const fields::MapFields& map, Findings& findings);
void WallsOverlap(const fields::MapFields& map, Findings& findings);
void WallsNotInOrder(const fields::MapFields& map, Findings& findings);
void SlopeBitDisagrees(const fields::MapFields& map, Findings& findings);
void MarkerMissing(const fields::MapFields& map, Findings& findings);

// Walls.
void WallOfNoSector(const fields::MapFields& map, Findings& findings);
void Point2OutsideSector(const fields::MapFields& map, Findings& findings);
void LoopNotClosed(const fields::MapFields& map, Findings& findings);
void ZeroLengthWall(const fields::MapFields& map, Findings& findings);
void NextOutOfRange(const fields::MapFields& map, Findings& findings);
// Starts at -2, since -1 means no neighbour; indexes past the map's records belong to
// NextOutOfRange.
void NextBelowNone(const fields::MapFields& map, Findings& findings);
// An example is nextwall 12 with nextsector -1.
void PortalHalfSet(const fields::MapFields& map, Findings& findings);
void PortalIntoOwnSector(const fields::MapFields& map, Findings& findings);
void NextwallOutsideNextsector(const fields::MapFields& map, Findings& findings);
void NextwallNotBack(const fields::MapFields& map, Findings& findings);
void NextwallClaimedTwice(const fields::MapFields& map, Findings& findings);

// Sprites.
void SectnumOutOfRange(const fields::MapFields& map, Findings& findings);
void StatnumOutOfRange(const fields::MapFields& map, Findings& findings);
void PicnumOutOfRange(const fields::MapFields& map, Findings& findings);
// Only a note, unlike PicnumOutOfRange: the tile is missing from the original game, which alone
// does not make it invalid.
void PicnumBeyondOriginal(const fields::MapFields& map, Findings& findings);
void BeyondMapEdge(const fields::MapFields& map, Findings& findings);
void OutsideItsSector(const fields::MapFields& map, Findings& findings);
void AlignmentBitsBoth(const fields::MapFields& map, Findings& findings);
void IndexNotPosition(const fields::MapFields& map, Findings& findings);

// Extra records and markers.
void ExtraZero(const fields::MapFields& map, Findings& findings);
// An index of -2 is listed here and -1 is not; 0 with an extra record after it belongs to
// ExtraZero.
void ExtraIndexUnusual(const fields::MapFields& map, Findings& findings);
void ExtraIndexShared(const fields::MapFields& map, Findings& findings);
void ReferenceNotOwner(const fields::MapFields& map, Findings& findings);
void BusyNotState(const fields::MapFields& map, Findings& findings);
void MarkerStatusNotMarker(const fields::MapFields& map, Findings& findings);
void MarkerWithoutXSector(const fields::MapFields& map, Findings& findings);
void SectorMarkerStale(const fields::MapFields& map, Findings& findings);
// Compares the marker's type with the way its sector moves, while SectorMarkerStale is about which
// marker the sector's marker0 or marker1 names.
void MarkerOfWrongType(const fields::MapFields& map, Findings& findings);
void UnusedBitsSet(const fields::MapFields& map, Findings& findings);

}  // namespace tessary::check::checks
