#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "fields/field_catalogue.h"
#include "map/map.h"

// A question about a record's fields, as `--where` and a fields window's find box ask it:
// field tests (`type == 201`, `cstat & 48`) joined by `!`, `&&` and `||`. Made by ParseQuery
// (query_parser.h); asking it is a pure function of the map's bytes.
namespace tessary::query {

enum class Comparison : std::uint8_t {
    Equal,
    NotEqual,
    Less,
    LessOrEqual,
    Greater,
    GreaterOrEqual,
    AnyBit
};

// A field as each kind names it: the name may stand for a field of several kinds, or of none.
struct KindField {
    const fields::FieldInfo* info = nullptr;  // none: the kind has no such field
    RecordArea area = RecordArea::Base;
};

// `NAME OP INTEGER`, or `NAME & MASK` (AnyBit), with the field resolved once per kind.
struct FieldTest {
    std::array<KindField, kKindCount> fields{};
    Comparison comparison = Comparison::Equal;
    std::int64_t operand = 0;
};

class RecordQuery {
  public:
    // The parts of a query, a tree whose nodes refer to earlier ones by place; the last is the
    // root.
    struct Node {
        enum class Type : std::uint8_t { Test, Not, And, Or };
        Type type = Type::Test;
        std::int32_t left = -1;   // Not's operand, And's and Or's first
        std::int32_t right = -1;  // And's and Or's second
        FieldTest test;
    };

    explicit RecordQuery(std::vector<Node> nodes);

    // Whether record index of kind in map satisfies the query; the map must hold the record.
    // A test of a field the kind lacks, or of an extra record's field in a record without one,
    // is false.
    [[nodiscard]] bool Holds(const Map& map, ObjectKind kind, std::int32_t index) const;

    // Whether any test names a field kind has: a query that names none of them is false on
    // every record of kind, unless negated.
    [[nodiscard]] bool ReadsKind(ObjectKind kind) const;

  private:
    struct Record;
    [[nodiscard]] bool Evaluate(std::int32_t node, const Record& record) const;

    std::vector<Node> nodes_;
};

// Whether value passes a comparison with operand.
[[nodiscard]] bool Compare(std::int64_t value, Comparison comparison, std::int64_t operand);

}  // namespace tessary::query
