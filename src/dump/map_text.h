#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>

#include "diff/record_filter.h"
#include "dump/field_line.h"
#include "map/map.h"
#include "mapfile/map_decoder.h"

namespace tessary::dump {

// Appends one record's line: kind and index, the record's base bytes as hex cells, then its
// extra record's first extraLength bytes (at most the kept 60) or, without one, its extra index:
//   "wall 12: 0C 00 ... 01 00 | extra 01 00 ..."
//   "wall 13: 0D 00 ... FF FF | no extra (index -1)"
void AppendRecordLine(std::string& text, ObjectKind kind, std::int32_t index,
                      const RecordSlot& slot, std::int32_t extraLength);

// WriteMapText hands the stream its text in pieces of about this size: large enough that the
// stream is called rarely, small enough to stay in the cache.
inline constexpr std::size_t kTextPieceSize = std::size_t{64} * 1024;

// How WriteMapText shows each record.
enum class RecordText : std::int8_t {
    Bytes,
    Fields,
    NamedFields,  // each value followed by what it means, where that is more than the number
};

// Writes a decoded map as text that depends only on the file's content, so that two versions
// of a map can be compared line by line: the header values, the lines the decoder reported
// (notes on limits, "Unexpected end of file", bytes left, the CRC and its verdict), then every
// stored record in file order that filter shows, as its bytes or as its named fields.
void WriteMapText(std::ostream& out, const Map& map, std::span<const std::string> decoderLines,
                  RecordText records = RecordText::Bytes, const RecordFilter& filter = {});

}  // namespace tessary::dump
