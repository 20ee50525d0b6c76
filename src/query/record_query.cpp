#include "query/record_query.h"

#include <algorithm>
#include <span>
#include <utility>

#include "map/record_view.h"

namespace tessary::query {

// A record's two areas as the tests read them. Whether the record has an extra record is
// looked up only when a test reads that area: most queries ask the base record alone, of every
// record of the map.
struct RecordQuery::Record {
    ObjectKind kind = NoKind;
    const RecordSlot& slot;
    std::int32_t extraLength = 0;

    // The area's bytes; the extra area is empty without an extra record, by the decoder's rule
    // for one following the base record in the file.
    [[nodiscard]] std::span<const std::uint8_t> Area(RecordArea area) const {
        const std::int32_t baseLength = BaseRecordLength(kind);
        if (area == RecordArea::Base) {
            return std::span(slot.Base).first(static_cast<std::size_t>(baseLength));
        }
        if (!ExtraRecordFollows(extraLength, ExtraIndexOf(slot, baseLength))) {
            return {};
        }
        return slot.Extra;
    }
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
    const Record record{.kind = kind,
                        .slot = map.Records(kind).Slots.at(static_cast<std::size_t>(index)),
                        .extraLength = map.Header.ExtraLength(kind)};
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
    const std::span<const std::uint8_t> bytes = record.Area(field.area);
    if (bytes.empty()) {
        return false;
    }
    return Compare(fields::ReadField(*field.info, bytes), at.test.comparison, at.test.operand);
}

}  // namespace tessary::query
