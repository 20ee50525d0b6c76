#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "map/object_kind.h"
#include "map/record_area.h"

// What a map check reports: one fault of one record (or of the file as a whole), with the other
// side of a broken reference where there is one.
namespace tessary::check {

// How much a fault matters to the game, from its loaders' and editors' behaviour.
enum class Severity : std::uint8_t {
    // The game refuses the map, crashes, asserts, or reads something other than was saved.
    Error,
    // The game or its editor repairs it or works around it silently, or the map relies on luck
    // (a read the game leaves undefined).
    Warning,
    // Unusual but harmless.
    Note,
};

[[nodiscard]] std::string_view SeverityName(Severity severity);

// A field of a record, or of the file's header (kind NoKind), with its value.
struct Subject {
    ObjectKind kind = NoKind;
    std::int32_t index = -1;  // the record's index; -1 for the header
    RecordArea area = RecordArea::Base;
    std::string_view field;  // empty when the fault is the record's as a whole
    std::optional<std::int64_t> value;

    [[nodiscard]] bool IsHeader() const { return kind == NoKind; }
};

struct CheckInfo;

struct Finding {
    const CheckInfo* check = nullptr;  // which check found it, and so its severity
    Subject subject;
    std::string problem;           // what is wrong, in words that follow the field and its value
    std::optional<Subject> other;  // the record on the other side of a broken reference
    // Where a wall's or a sprite's finding stands: the sector whose walls hold the wall, the
    // sector the sprite's sectnum names; nothing for other records, or where there is none.
    std::optional<std::int32_t> sector;
};

[[nodiscard]] Severity SeverityOf(const Finding& finding);
[[nodiscard]] std::string_view CheckName(const Finding& finding);

// The record a subject names, as the dump names records ("wall 12"), or "header".
[[nodiscard]] std::string RecordName(ObjectKind kind, std::int32_t index);

// A subject's field as a line names it: a base field by its name, an extra record's field
// after the extra record's name ("xsprite reference"); empty for a whole record.
[[nodiscard]] std::string FieldLabel(const Subject& subject);

// The record, its field and its value: "wall 2089 nextwall 2090".
[[nodiscard]] std::string Describe(const Subject& subject);

// One line for a finding: "wall 2041: nextwall 2089 does not point back (wall 2089 nextwall
// 2090) [warning]".
[[nodiscard]] std::string FindingLine(const Finding& finding);

// The line --check prints: FindingLine with the sector of a wall or a sprite after the record,
// so that a finding can be found in the map: "wall 2041 (sector 40): nextwall 2089 ...".
[[nodiscard]] std::string LocatedLine(const Finding& finding);

}  // namespace tessary::check
