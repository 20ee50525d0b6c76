/*
 * Compares a record of map A with one of map B at two depths. CountDifferences yields only counts
 * and leaves the references out when too much of the records' own content differs, while
 * DiffMatchedPair builds the full list of differing fields. Both judge references by tokens
 * instead of stored numbers, so their results hold for the matching those tokens were made from.
 * The list comes from ListDifferences, which walks fields and references in step and so relies on
 * both having the same order.
 */
#include "match/matched_differences.h"

#include <algorithm>

namespace tessary::match {

namespace {

static_assert(kBaseAreaSize <= 64 && kExtraAreaSize <= 64, "one bit per byte of an area");

// Bit k set where byte k of the two areas differs.
std::uint64_t DifferingBytes(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    std::uint64_t differing = 0;
    // The length comes from a alone, so b must be at least as long. Two empty areas give 0.
    for (std::size_t k = 0; k < a.size(); ++k) {
        // Widened before the shift: a bool would be promoted to int, too narrow for k up to 63.
        differing |= static_cast<std::uint64_t>(a[k] != b[k]) << k;
    }
    return differing;
}

// The differing fields, field by field, in catalogue order, with the references among them.
void ListDifferences(const ReferenceTokens& tokens, ObjectKind kind, std::int32_t a, std::int32_t b,
                     MatchedDifferences& differences) {
    using fields::RecordArea;
    const MapDigest& mapA = tokens.Map(MapSide::A);
    const MapDigest& mapB = tokens.Map(MapSide::B);
    fields::FieldDifferences& changes = differences.Fields;
    const std::span<const ReferenceField> references = mapA.References(kind);
    // Declared outside the area loop because the references of both areas form one list, base
    // first.
    std::size_t slot = 0;
    for (const RecordArea area : {RecordArea::Base, RecordArea::Extra}) {
        // A lone extra record has nothing to be compared with field by field; DiffMatchedPair
        // lists what it holds.
        if (area == RecordArea::Extra && !(changes.firstHasExtra && changes.secondHasExtra)) {
            break;
        }
        const auto bytesA = mapA.AreaBytes(kind, area, a);
        const auto bytesB = mapB.AreaBytes(kind, area, b);
        std::vector<fields::FieldDifference>& changed =
            area == RecordArea::Base ? changes.base : changes.extra;
        const AreaReading& reading = mapA.Reading(kind).Area(area);
        const auto listChange = [&](const fields::FieldInfo& field, bool isReference) {
            // The raw numbers are stored even for a reference, so a listed reference can show the
            // same number twice when the records it names are not counterparts.
            changed.push_back(
                {&field, fields::ReadField(field, bytesA), fields::ReadField(field, bytesB)});
            if (isReference) {
                ReferenceDifference reference;
                reference.Field = &field;
                reference.Slot = static_cast<std::int32_t>(slot);
                differences.References.push_back(reference);
            }
        };
        // A field whose bytes are equal in both holds the same value; a changed record has
        // few fields that differ, so only fields whose bytes differ are read, and an area
        // whose bytes are all equal differs only where a reference names other records.
        const std::uint64_t differingBytes = DifferingBytes(bytesA, bytesB);
        if (differingBytes == 0) {
            // Besides testing the references, this moves slot past those of the area, so that the
            // extra area starts at its own first reference even when the base areas are equal.
            for (; slot < references.size() && references[slot].Area == area; ++slot) {
                if (!tokens.SameReference(kind, a, b, slot)) {
                    listChange(*references[slot].Field, true);
                }
            }
            continue;
        }
        const auto bytesDiffer = [&](const fields::FieldInfo& field) {
            const auto first = static_cast<std::size_t>(field.bitOffset / 8);
            // The end is rounded up to a whole byte and kept within the area: a field at bit 20,
            // 12 bits wide, covers bytes 2 and 3, so first is 2 and end is (20 + 12 + 7) / 8 = 4.
            const auto end =
                std::min(static_cast<std::size_t>((field.bitOffset + field.bitWidth + 7) / 8),
                         bytesA.size());
            // A field wholly past the compared bytes never counts as differing. Returning here
            // also keeps the shift below under 64, which a span of 0 bytes would reach.
            if (first >= end) {
                return false;
            }
            // One set bit per byte spanned: for bytes 2 and 3 the shift is 62, leaving binary 11,
            // which is tested against bits 2 and 3 of differingBytes.
            const std::uint64_t spanned = ~std::uint64_t{0} >> (64 - (end - first));
            return ((differingBytes >> first) & spanned) != 0;
        };
        for (const fields::FieldInfo& field : reading.Fields) {
            if (!reading.Compares(field)) {
                continue;
            }
            // Fields are recognised by address, so the reference list must point at the same
            // catalogue entries that the reading spans.
            const bool isReference = slot < references.size() && references[slot].Field == &field;
            // Differing bytes are only a first filter: two fields of 4 bits can share a byte, and
            // a change in one marks the byte for both, so the values decide. A reference skips the
            // filter, since equal numbers may name different records.
            const bool differs = isReference
                                     ? !tokens.SameReference(kind, a, b, slot)
                                     : bytesDiffer(field) && fields::ReadField(field, bytesA) !=
                                                                 fields::ReadField(field, bytesB);
            if (differs) {
                listChange(field, isReference);
            }
            // Advances for equal references too; otherwise no later reference would be recognised.
            slot += isReference ? 1 : 0;
        }
    }
}

}  // namespace

// Searches by address, so a copy of a FieldInfo is not found. A reference that does not differ
// gives nullptr as well. The result points into References and is invalid once that vector
// reallocates.
const ReferenceDifference* MatchedDifferences::ReferenceOf(const fields::FieldInfo* field) const {
    const auto found = std::ranges::find(References, field, &ReferenceDifference::Field);
    return found == References.end() ? nullptr : &*found;
}

DifferenceCounts CountDifferences(const ReferenceTokens& tokens, ObjectKind kind, std::int32_t a,
                                  std::int32_t b) {
    const MapDigest& mapA = tokens.Map(MapSide::A);
    const MapDigest& mapB = tokens.Map(MapSide::B);
    const KindDigest& digestA = mapA.Kind(kind);
    const bool extraInA = digestA.HasExtra(a);
    const bool extraInB = mapB.Kind(kind).HasExtra(b);
    const ContentCounts content = mapA.CompareContent(kind, a, mapB, b);
    DifferenceCounts counts;
    // With 6 content fields of which 3 differ, the records are close enough, as 3 * 2 <= 6. If
    // only one of them also has an extra record, the counts become 7 and 4, and 8 > 7 rules the
    // pair out.
    counts.ContentFields = content.Fields + (extraInA || extraInB ? 1 : 0);
    counts.DifferingContent = content.Differing + (extraInA != extraInB ? 1 : 0);
    if (!counts.CloseEnough()) {
        // No reference can make such records one record changed.
        return counts;
    }
    // The extra record's references are compared only when both records have one, as its
    // fields are; the kind's references list the base record's first.
    const std::size_t compared =
        extraInA && extraInB ? digestA.ReferenceCount : digestA.BaseReferenceCount;
    const ReferenceTokens::Differing differing = tokens.CountDiffering(kind, a, b, compared);
    counts.DifferingReferences = differing.References;
    counts.DifferingUnpaired = differing.Unpaired;
    return counts;
}

MatchedDifferences DiffMatchedPair(const ReferenceTokens& tokens, ObjectKind kind, std::int32_t a,
                                   std::int32_t b) {
    MatchedDifferences differences;
    // Both flags must be set before ListDifferences runs, as it reads them to decide whether to
    // compare the extra area.
    differences.Fields.firstHasExtra = tokens.Map(MapSide::A).Kind(kind).HasExtra(a);
    differences.Fields.secondHasExtra = tokens.Map(MapSide::B).Kind(kind).HasExtra(b);
    ListDifferences(tokens, kind, a, b, differences);
    fields::FieldDifferences& changes = differences.Fields;
    if (changes.ExtraPresenceDiffers()) {
        const bool inA = changes.firstHasExtra;
        // Map and record index must be chosen together: a is an index into map A only, b into map
        // B only.
        const MapDigest& holder = tokens.Map(inA ? MapSide::A : MapSide::B);
        const AreaReading& reading = holder.Reading(kind).Extra;
        changes.loneExtra =
            fields::HeldFields(reading.Fields, reading.Compared,
                               holder.AreaBytes(kind, fields::RecordArea::Extra, inA ? a : b));
    }
    return differences;
}

}  // namespace tessary::match
