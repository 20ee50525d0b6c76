#pragma once

#include "check/check_table.h"

// The checks' functions, each listed once in the table (check_table.cpp), grouped by the
// records they are about.
namespace tessary::check::checks {

// The header and the file.
void CountBeyondLimit(const CheckedMap& map, Findings& findings);
void SectorsWithoutWalls(const CheckedMap& map, Findings& findings);
void StartSectorOutside(const CheckedMap& map, Findings& findings);
void SongIdRefused(const CheckedMap& map, Findings& findings);
void SkyExponentOutOfRange(const CheckedMap& map, Findings& findings);
void ExtraLengthWrong(const CheckedMap& map, Findings& findings);
void CrcBad(const CheckedMap& map, Findings& findings);
void FileEndsEarly(const CheckedMap& map, Findings& findings);
void BytesLeftOver(const CheckedMap& map, Findings& findings);
void TooManyExtraRecords(const CheckedMap& map, Findings& findings);

// Sectors.
void NoPolygon(const CheckedMap& map, Findings& findings);
void TwoWalls(const CheckedMap& map, Findings& findings);
void WallsOutside(const CheckedMap& map, Findings& findings);
void WallsOverlap(const CheckedMap& map, Findings& findings);
void WallsNotInOrder(const CheckedMap& map, Findings& findings);
void SlopeBitDisagrees(const CheckedMap& map, Findings& findings);
void MarkerMissing(const CheckedMap& map, Findings& findings);

// Walls.
void WallOfNoSector(const CheckedMap& map, Findings& findings);
void Point2OutsideSector(const CheckedMap& map, Findings& findings);
void LoopNotClosed(const CheckedMap& map, Findings& findings);
void ZeroLengthWall(const CheckedMap& map, Findings& findings);
void NextOutOfRange(const CheckedMap& map, Findings& findings);
void NextBelowNone(const CheckedMap& map, Findings& findings);
void PortalHalfSet(const CheckedMap& map, Findings& findings);
void PortalIntoOwnSector(const CheckedMap& map, Findings& findings);
void NextwallOutsideNextsector(const CheckedMap& map, Findings& findings);
void NextwallNotBack(const CheckedMap& map, Findings& findings);
void NextwallClaimedTwice(const CheckedMap& map, Findings& findings);

// Sprites.
void SectnumOutOfRange(const CheckedMap& map, Findings& findings);
void StatnumOutOfRange(const CheckedMap& map, Findings& findings);
void PicnumOutOfRange(const CheckedMap& map, Findings& findings);
void PicnumBeyondOriginal(const CheckedMap& map, Findings& findings);
void BeyondMapEdge(const CheckedMap& map, Findings& findings);
void OutsideItsSector(const CheckedMap& map, Findings& findings);
void AlignmentBitsBoth(const CheckedMap& map, Findings& findings);
void IndexNotPosition(const CheckedMap& map, Findings& findings);

// Extra records and markers.
void ExtraZero(const CheckedMap& map, Findings& findings);
void ExtraIndexUnusual(const CheckedMap& map, Findings& findings);
void ExtraIndexShared(const CheckedMap& map, Findings& findings);
void ReferenceNotOwner(const CheckedMap& map, Findings& findings);
void BusyNotState(const CheckedMap& map, Findings& findings);
void MarkerStatusNotMarker(const CheckedMap& map, Findings& findings);
void MarkerWithoutXSector(const CheckedMap& map, Findings& findings);
void SectorMarkerStale(const CheckedMap& map, Findings& findings);
void MarkerOfWrongType(const CheckedMap& map, Findings& findings);
void UnusedBitsSet(const CheckedMap& map, Findings& findings);

}  // namespace tessary::check::checks
