#include "query/record_query.h"

#include <algorithm>
#include <span>
#include <utility>

#include "map/record_view.h"

namespace tessary::query {

// A record's two areas as the tests read them.
struct RecordQuery::Record {
    ObjectKind kind = NoKind;
    std::span<const std::uint8_t> base;
    std::span<const std::uint8_t> extra;  // empty without an extra record
};

RecordQuery::RecordQuery(std::vector<Node> nodes) : nodes_(std::move(nodes)) {}

bool Compare(std::int64_t value, Comparison comparison, std::int64_t operand) {
    switch (comparison) {
        case Comparison::Equal:
            return value == operand;
        case Comparison::NotEqual:
            return value != operand;
        case Comparison::Less:
            return value < operand;
        case Comparison::LessOrEqual:
            return value <= operand;
        case Comparison::Greater:
            return value > operand;
        case Comparison::GreaterOrEqual:
            return value >= operand;
        case Comparison::AnyBit:
            return (value & operand) != 0;
    }
    return false;
}

bool RecordQuery::Holds(const Map& map, ObjectKind kind, std::int32_t index) const {
    const RecordSlot& slot = map.Records(kind).Slots.at(static_cast<std::size_t>(index));
    const std::int32_t baseLength = BaseRecordLength(kind);
    // The decoder's rule for an extra record following the base record in the file.
    const bool hasExtra =
        ExtraRecordFollows(map.Header.ExtraLength(kind), ExtraIndexOf(slot, baseLength));
    const Record record{.kind = kind,
                        .base = std::span(slot.Base).first(static_cast<std::size_t>(baseLength)),
                        .extra = hasExtra ? std::span<const std::uint8_t>(slot.Extra)
                                          : std::span<const std::uint8_t>()};
    return !nodes_.empty() && Evaluate(static_cast<std::int32_t>(nodes_.size()) - 1, record);
}

bool RecordQuery::ReadsKind(ObjectKind kind) const {
    return std::ranges::any_of(nodes_, [kind](const Node& node) {
        return node.type == Node::Type::Test &&
               node.test.fields.at(KindIndex(kind)).info != nullptr;
    });
}

bool RecordQuery::Evaluate(std::int32_t node, const Record& record) const {
    const Node& at = nodes_[static_cast<std::size_t>(node)];
    switch (at.type) {
        case Node::Type::Not:
            return !Evaluate(at.left, record);
        case Node::Type::And:
            return Evaluate(at.left, record) && Evaluate(at.right, record);
        case Node::Type::Or:
            return Evaluate(at.left, record) || Evaluate(at.right, record);
        case Node::Type::Test:
            break;
    }
    const KindField& field = at.test.fields.at(KindIndex(record.kind));
    if (field.info == nullptr) {
        return false;
    }
    const std::span<const std::uint8_t> bytes =
        field.area == RecordArea::Base ? record.base : record.extra;
    if (bytes.empty()) {
        return false;
    }
    return Compare(fields::ReadField(*field.info, bytes), at.test.comparison, at.test.operand);
}

}  // namespace tessary::query
