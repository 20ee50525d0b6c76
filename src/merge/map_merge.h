#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "map/map.h"

// Three maps, a common base and two sides edited from it, combined into one: what either side
// changed, field by field, over records lined up by content.
namespace tessary::merge {

// A value both sides changed, each to its own: the result keeps ours'. Kind is NoKind for a
// header value, and the field then names it; Field is empty for a conflict that is no single
// value's, which Reason then says.
struct Conflict {
    ObjectKind Kind = NoKind;
    std::int32_t Index = -1;  // the record's index in the result
    std::string Field;
    std::int64_t Base = 0;
    std::int64_t Ours = 0;
    std::int64_t Theirs = 0;
    std::string Reason;
};

struct MergeResult {
    std::unique_ptr<Map> Merged;
    std::vector<Conflict> Conflicts;
};

// Merges ours' and theirs' edits of base. When one side is the base, the result is the other
// side, and when both sides are alike, that side: written, it is that side's file byte for byte.
// Records are lined up by content as the matched diff lines them up, and the result keeps ours'
// order: records either side inserted are in it, theirs' after the record they follow in theirs;
// a record one side deleted is gone when the other left it alone, and kept, a conflict, when the
// other changed it. A sector's walls are one run: the run of the side that changed them, ours'
// when both did (a conflict). A field changed on one side takes that side's value, changed on
// both to one value that value, and to two values is a conflict that keeps ours'; of the fields
// the game rewrites on load, which editors save stale, ours' is kept silently, and a record whose
// number changes gets the value the game gives it. References are written in the result's
// numbering; MapRevisions is the larger of the two sides'. The counts follow the records. The
// three maps must be whole (EncodingRefusal accepts them).
[[nodiscard]] MergeResult MergeMaps(const Map& base, const Map& ours, const Map& theirs);

// A conflict as one line: "sprite 2: pal: base 0, ours 1, theirs 2 (ours kept)".
[[nodiscard]] std::string ConflictLine(const Conflict& conflict);

}  // namespace tessary::merge
