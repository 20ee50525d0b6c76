#include "match/record_comparison.h"

namespace tessary::match {

RecordComparison CompareRecords(const ReferenceTokens& tokens, ObjectKind kind, std::int32_t a,
                                std::int32_t b) {
    using fields::RecordArea;
    const MapDigest& mapA = tokens.Map(MapSide::A);
    const MapDigest& mapB = tokens.Map(MapSide::B);
    RecordComparison comparison;
    const bool extraA = mapA.Kind(kind).HasExtra(a);
    const bool extraB = mapB.Kind(kind).HasExtra(b);
    comparison.ExtraOnlyInA = extraA && !extraB;
    comparison.ExtraOnlyInB = extraB && !extraA;
    comparison.Informative = extraA || extraB ? 1 : 0;
    comparison.Differing = extraA != extraB ? 1 : 0;
    const std::span<const ReferenceField> references = mapA.References(kind);
    std::size_t slot = 0;
    for (const RecordArea area : {RecordArea::Base, RecordArea::Extra}) {
        if (area == RecordArea::Extra && !(extraA && extraB)) {
            break;
        }
        const auto bytesA = mapA.AreaBytes(kind, area, a);
        const auto bytesB = mapB.AreaBytes(kind, area, b);
        for (const fields::FieldInfo& field : mapA.Layout(kind).Area(area).Fields) {
            const bool isReference = slot < references.size() && references[slot].Field == &field;
            const std::int64_t valueA = fields::ReadField(field, bytesA);
            const std::int64_t valueB = fields::ReadField(field, bytesB);
            bool differs = valueA != valueB;
            bool unpaired = false;
            if (isReference) {
                const std::uint64_t tokenA = tokens.Token(MapSide::A, kind, a, slot);
                const std::uint64_t tokenB = tokens.Token(MapSide::B, kind, b, slot);
                differs = tokenA != tokenB;
                unpaired = ReferenceTokens::NamesUnpaired(tokenA) ||
                           ReferenceTokens::NamesUnpaired(tokenB);
            }
            if (!field.unused && (valueA != 0 || valueB != 0)) {
                ++comparison.Informative;
                comparison.Differing += differs ? 1 : 0;
                comparison.DifferingUnpaired += differs && unpaired ? 1 : 0;
            }
            if (differs) {
                FieldDifference difference;
                difference.Area = area;
                difference.Field = &field;
                difference.ValueA = valueA;
                difference.ValueB = valueB;
                difference.ReferenceSlot = isReference ? static_cast<std::int32_t>(slot) : -1;
                comparison.Fields.push_back(difference);
            }
            slot += isReference ? 1 : 0;
        }
    }
    return comparison;
}

}  // namespace tessary::match
