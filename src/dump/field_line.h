#pragma once

#include <cstdint>
#include <string>

#include "fields/value_names.h"
#include "map/map.h"
#include "map/object_kind.h"

namespace tessary::dump {

// Appends one record's line with its named fields, in catalogue order: the base record's, then,
// when it has an extra record, a bar and the extra record's:
//   "wall 12: x=1024 y=-512 point2=13 ... extra=-1"
//   "sector 3: wallptr=12 ... extra=1 | reference=3 state=0 busy=0 ..."
// An extra record shorter than the catalogue's area reads as zero past its end.
void AppendRecordFieldsLine(std::string& text, ObjectKind kind, std::int32_t index,
                            const RecordSlot& slot);

// The same line with each value followed by what names says it means, where it says more than
// the number: "sprite 4: x=1024 ... cstat=81 (blocking, wall-aligned, one-sided) ...".
void AppendNamedRecordFieldsLine(std::string& text, ObjectKind kind, std::int32_t index,
                                 const RecordSlot& slot, const fields::ValueNames& names);

}  // namespace tessary::dump
