/*
 * Checks a matched diff against the two maps it was made from, working out the answer again from
 * the records. BrokenMatchedDiff first has BrokenAccount turn the report of each kind into pairs,
 * then has BrokenChanges compare the paired records field by field. The pairs of all kinds must be
 * complete before the second pass, because a field of one kind can name a record of another. The
 * first finding is returned as text, and an empty string means that all holds.
 * ReuseChangesMatching stands apart: it matches the same two digests in two ways and compares the
 * results.
 */
#include "matched_diff_check.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "fields/field_catalogue.h"
#include "fields/field_differences.h"
#include "map/record_view.h"
#include "match/map_digest.h"
#include "match/map_matching.h"
#include "match/record_readings.h"

namespace tessary::fuzz {

namespace {

using fields::FieldDifference;
using fields::FieldInfo;
using fields::FieldTarget;
using fields::RecordArea;

// Two negative marks, kept apart so that a deleted or inserted record (kNone) is told from one the
// report has not mentioned. kNone must also be the matching's own mark for no counterpart, since
// BrokenAccount compares whole vectors with it.
constexpr std::int32_t kUnreported = -2;
constexpr std::int32_t kNone = -1;

// Per kind, the counterpart of each record as the report gives it, A to B and B to A.
struct ReportedPairs {
    std::array<std::vector<std::int32_t>, kKindCount> AToB;
    std::array<std::vector<std::int32_t>, kKindCount> BToA;
};

std::string Named(ObjectKind kind, const char* side, std::int32_t record) {
    return std::string(KindName(kind)) + " " + side + " " + std::to_string(record);
}

// Records the report's verdict on record a of A and b of B (kNone for a side without one);
// false when it had given one already.
bool Report(ReportedPairs& pairs, ObjectKind kind, std::int32_t a, std::int32_t b) {
    const std::size_t at = KindIndex(kind);
    std::vector<std::int32_t>& aToB = pairs.AToB[at];
    std::vector<std::int32_t>& bToA = pairs.BToA[at];
    // Both sides are tested before either is written, so a refused verdict leaves the pairs as
    // they were. cmp_greater_equal compares the signed index with the unsigned size without
    // converting it.
    if ((a >= 0 && (std::cmp_greater_equal(a, aToB.size()) ||
                    aToB[static_cast<std::size_t>(a)] != kUnreported)) ||
        (b >= 0 && (std::cmp_greater_equal(b, bToA.size()) ||
                    bToA[static_cast<std::size_t>(b)] != kUnreported))) {
        return false;
    }
    if (a >= 0) {
        aToB[static_cast<std::size_t>(a)] = b;
    }
    if (b >= 0) {
        bToA[static_cast<std::size_t>(b)] = a;
    }
    return true;
}

// Every record of one kind reported once, or what is broken.
std::string BrokenAccount(const diff::MatchedKindDiff& kind, std::int32_t countA,
                          std::int32_t countB, ReportedPairs& pairs) {
    const ObjectKind k = kind.Kind;
    const std::string name(KindName(k));
    // Checked first, because the counts size the vectors and bound the loops below.
    if (kind.CountA() != countA || kind.CountB() != countB) {
        return name + ": the report counts other records than the maps hold";
    }
    pairs.AToB[static_cast<std::size_t>(k)].assign(static_cast<std::size_t>(countA), kUnreported);
    pairs.BToA[static_cast<std::size_t>(k)].assign(static_cast<std::size_t>(countB), kUnreported);
    for (const std::int32_t a : kind.Deleted()) {
        if (!Report(pairs, k, a, kNone)) {
            return Named(k, "A", a) + " deleted, but reported already or past the end";
        }
    }
    for (const std::int32_t b : kind.Inserted()) {
        if (!Report(pairs, k, kNone, b)) {
            return Named(k, "B", b) + " inserted, but reported already or past the end";
        }
    }
    for (const diff::ChangedRecord& changed : kind.Changed) {
        if (!Report(pairs, k, changed.A, changed.B)) {
            return Named(k, "A", changed.A) + " changed, but it or B " + std::to_string(changed.B) +
                   " reported already or past the end";
        }
    }
    for (const match::IndexPair& moved : kind.Moved()) {
        // A moved pair must change index. A changed record is held to no such rule above, as it
        // may have stayed in place or moved.
        if (moved.A == moved.B || !Report(pairs, k, moved.A, moved.B)) {
            return Named(k, "A", moved.A) + " moved to B " + std::to_string(moved.B) +
                   ", which is in place, or reported already or past the end";
        }
    }
    // What is left on A's side has to be unchanged at its own index, so it claims B's record of
    // that index. With three records in A and two in B, A 1 deleted and A 2 moved to B 1, only A 0
    // is left; it pairs with B 0 and inPlace becomes 1. Were B 0 taken or missing, Report would
    // refuse.
    std::int32_t inPlace = 0;
    for (std::int32_t a = 0; a < countA; ++a) {
        if (pairs.AToB[static_cast<std::size_t>(k)][static_cast<std::size_t>(a)] != kUnreported) {
            continue;
        }
        if (!Report(pairs, k, a, a)) {
            return Named(k, "A", a) + " left unreported, but B " + std::to_string(a) +
                   " is reported or missing";
        }
        ++inPlace;
    }
    if (inPlace != kind.UnchangedInPlace()) {
        return name + ": " + std::to_string(kind.UnchangedInPlace()) +
               " counted unchanged in place, but " + std::to_string(inPlace) + " left unreported";
    }
    for (std::int32_t b = 0; b < countB; ++b) {
        // Every A record has a verdict by now, so only B records can still be open.
        const std::int32_t a = pairs.BToA[static_cast<std::size_t>(k)][static_cast<std::size_t>(b)];
        if (a == kUnreported) {
            return Named(k, "B", b) + " reported nowhere";
        }
        const diff::RecordFate fate = kind.FateOfB(b);
        // Without a counterpart, a is kNone and the fate must be Inserted. With one, both ends
        // must tell the same story: if A 2 moved to B 1, the fate of B 1 has partner 2 and the
        // same What as the fate of A 2.
        if (fate.Partner != a || (a < 0 ? fate.What != diff::Fate::Inserted
                                        : fate != diff::RecordFate{kind.FateOfA(a).What, a})) {
            return Named(k, "B", b) + ": its fate is not its counterpart's";
        }
    }
    // The pairs were built from the report's lists alone, so this ties those lists to the matching
    // that the report carries.
    if (kind.Matching.AToB != pairs.AToB[static_cast<std::size_t>(k)] ||
        kind.Matching.BToA != pairs.BToA[static_cast<std::size_t>(k)]) {
        return name + ": the report pairs other records than its matching";
    }
    return {};
}

// What a reference names in its own map, read straight from the records.
struct Reference {
    enum class What : std::uint8_t { Value, Self, Record } Names = What::Value;
    ObjectKind Kind = NoKind;
    std::int64_t Value = 0;  // the value, or the index of the record named
};

// An extra record counts as its owner's kind, so a field that names a wall's extra record resolves
// to a wall.
ObjectKind OwnerKind(FieldTarget target) {
    switch (target) {
        case FieldTarget::Sector:
        case FieldTarget::XSector:
            return Sector;
        case FieldTarget::Wall:
        case FieldTarget::XWall:
            return Wall;
        case FieldTarget::Sprite:
        case FieldTarget::XSprite:
            return Sprite;
        case FieldTarget::None:
            break;
    }
    return NoKind;
}

// Expected takes a negative result to mean that the record has no extra record. record must be a
// valid slot index.
std::int16_t ExtraIndex(const Map& map, ObjectKind kind, std::int64_t record) {
    return ExtraIndexOf(map.Records(kind).Slots[static_cast<std::size_t>(record)],
                        fields::AreaSize(kind, RecordArea::Base));
}

// A value names a record of its target kind by index, or, for an extra index, the first
// record holding that index; a record's own extra index names itself.
Reference Resolve(const Map& map, ObjectKind kind, std::int32_t record, const FieldInfo& field,
                  std::int64_t value) {
    // The fallback whenever no record is found. Two references that lead nowhere are then compared
    // as numbers, so 900 equals 900 but not 901, and neither equals a reference to a record that
    // exists.
    const Reference plain{Reference::What::Value, NoKind, value};
    if (fields::NamesNoRecord(field, value)) {
        return plain;
    }
    // The target can depend on the holder's base bytes, so the same field may name different kinds
    // in the two maps.
    const FieldTarget target = fields::TargetIn(
        kind, field, map.Records(kind).Slots[static_cast<std::size_t>(record)].Base);
    const ObjectKind named = OwnerKind(target);
    if (named == NoKind) {
        return plain;
    }
    const std::int32_t count = StoredRecordCount(map.Records(named));
    std::int64_t index = -1;
    if (target == FieldTarget::XSector || target == FieldTarget::XWall ||
        target == FieldTarget::XSprite) {
        // Tested before the search, because several records may hold the same extra index. If
        // records 3 and 7 both hold 5, a 5 in record 7 means itself, where the search would stop
        // at 3.
        if (named == kind && value == ExtraIndex(map, kind, record)) {
            return {Reference::What::Self, NoKind, 0};
        }
        // The loop ends at the first owner found, since index is then no longer negative.
        for (std::int32_t owner = 0; owner < count && index < 0; ++owner) {
            index = ExtraIndex(map, named, owner) == value ? owner : -1;
        }
    } else if (value < count) {
        // A value at or past count leaves index at -1, and a negative one is caught by the same
        // test below.
        index = value;
    }
    if (index < 0) {
        return plain;
    }
    if (named == kind && index == record) {
        return {Reference::What::Self, NoKind, 0};
    }
    return {Reference::What::Record, named, index};
}

bool SameThroughPairs(const Reference& a, const Reference& b, const ReportedPairs& pairs) {
    if (a.Names != b.Names) {
        return false;
    }
    switch (a.Names) {
        case Reference::What::Value:
            return a.Value == b.Value;
        case Reference::What::Self:
            return true;
        case Reference::What::Record:
            return a.Kind == b.Kind && pairs.AToB[static_cast<std::size_t>(a.Kind)]
                                                 [static_cast<std::size_t>(a.Value)] == b.Value;
    }
    return false;
}

// Record a of A against record b of B field by field, references read through the pairs.
fields::FieldDifferences Expected(const Map& mapA, const Map& mapB, ObjectKind kind, std::int32_t a,
                                  std::int32_t b, const ReportedPairs& pairs) {
    const RecordSlot& slotA = mapA.Records(kind).Slots[static_cast<std::size_t>(a)];
    const RecordSlot& slotB = mapB.Records(kind).Slots[static_cast<std::size_t>(b)];
    fields::FieldDifferences changes;
    changes.firstHasExtra = ExtraIndex(mapA, kind, a) >= 0;
    changes.secondHasExtra = ExtraIndex(mapB, kind, b) >= 0;
    for (const RecordArea area : {RecordArea::Base, RecordArea::Extra}) {
        // Extra areas are compared only when both records have one; otherwise the two flags alone
        // carry the difference.
        if (area == RecordArea::Extra && !(changes.firstHasExtra && changes.secondHasExtra)) {
            break;
        }
        const bool base = area == RecordArea::Base;
        const std::span<const std::uint8_t> bytesA =
            base ? std::span<const std::uint8_t>(slotA.Base) : slotA.Extra;
        const std::span<const std::uint8_t> bytesB =
            base ? std::span<const std::uint8_t>(slotB.Base) : slotB.Extra;
        for (const FieldInfo& field : fields::Catalogue(kind, area)) {
            if (field.rewrittenOnLoad) {
                continue;  // the game overwrites it: the diff leaves it out
            }
            const std::int64_t valueA = fields::ReadField(field, bytesA);
            const std::int64_t valueB = fields::ReadField(field, bytesB);
            // A field with no target is compared by its number. The others go through Resolve, so
            // an index that shifted along with its record is no difference, while an equal index
            // that now names another record is one.
            const bool differs =
                field.target == FieldTarget::None
                    ? valueA != valueB
                    : !SameThroughPairs(Resolve(mapA, kind, a, field, valueA),
                                        Resolve(mapB, kind, b, field, valueB), pairs);
            // The stored values are the raw ones from each map, even when the difference was found
            // through the pairs. They are added in catalogue order.
            if (differs) {
                (base ? changes.base : changes.extra).push_back({&field, valueA, valueB});
            }
        }
    }
    return changes;
}

bool SameChanges(const std::vector<FieldDifference>& reported,
                 const std::vector<FieldDifference>& found) {
    // The fields are compared by address and in order, so the report must point at the catalogue's
    // own entries and list them in the catalogue's order.
    return std::ranges::equal(
        reported, found, [](const FieldDifference& x, const FieldDifference& y) {
            return x.field == y.field && x.first == y.first && x.second == y.second;
        });
}

std::string BrokenChanges(const Map& mapA, const Map& mapB, const diff::MatchedKindDiff& kind,
                          const ReportedPairs& pairs) {
    const ObjectKind k = kind.Kind;
    const std::vector<std::int32_t>& aToB = pairs.AToB[static_cast<std::size_t>(k)];
    // A cursor into Changed, which moves on only when the walk over A reaches the record it points
    // at. This finds each entry without a search but needs Changed sorted by A.
    std::size_t nextChanged = 0;
    for (std::int32_t a = 0; a < kind.CountA(); ++a) {
        const std::int32_t b = aToB[static_cast<std::size_t>(a)];
        // A deleted record has nothing to be compared with.
        if (b < 0) {
            continue;
        }
        const fields::FieldDifferences found = Expected(mapA, mapB, k, a, b, pairs);
        const bool reportedChanged =
            nextChanged < kind.Changed.size() && kind.Changed[nextChanged].A == a;
        if (!reportedChanged) {
            if (found.Any()) {
                return Named(k, "A", a) + " reported the same as B " + std::to_string(b) +
                       ", but its fields differ";
            }
            continue;
        }
        const fields::FieldDifferences& reported = kind.Changed[nextChanged++].Differences.Fields;
        // Expected leaves such fields out, so the comparison below would fail as well; looking for
        // them first lets the message name the field.
        for (const auto* area : {&reported.base, &reported.extra}) {
            for (const FieldDifference& change : *area) {
                if (change.field->rewrittenOnLoad) {
                    return Named(k, "A", a) + ": reports " + std::string(change.field->name) +
                           ", which the game rewrites on load";
                }
            }
        }
        // The test of Any rejects a record reported as changed when nothing differs; two empty
        // lists would otherwise count as equal.
        if (!found.Any() || !SameChanges(reported.base, found.base) ||
            !SameChanges(reported.extra, found.extra) ||
            reported.firstHasExtra != found.firstHasExtra ||
            reported.secondHasExtra != found.secondHasExtra) {
            return Named(k, "A", a) + " = B " + std::to_string(b) +
                   ": the changed fields reported are not those that differ";
        }
    }
    // Entries out of order are left behind by the walk. With Changed holding A 5 and then A 2, the
    // cursor still waits for 5 when the walk passes 2, so the entry for 2 is never used up.
    if (nextChanged != kind.Changed.size()) {
        return std::string(KindName(k)) + ": changed records not in A's order";
    }
    return {};
}

}  // namespace

std::string BrokenMatchedDiff(const Map& a, const Map& b, const diff::MatchedMapDiff& diff) {
    if (diff.Rounds < 1 || diff.Rounds > match::kMaxMatchingRounds) {
        return std::to_string(diff.Rounds) + " rounds";
    }
    ReportedPairs pairs;
    for (const ObjectKind kind : kAllKinds) {
        const diff::MatchedKindDiff& reported = diff.Kind(kind);
        // BrokenAccount files its pairs under the kind the report states, so a wrong kind would
        // overwrite the vectors of another.
        if (reported.Kind != kind) {
            return std::string(KindName(kind)) + ": reported as another kind";
        }
        if (std::string broken = BrokenAccount(reported, StoredRecordCount(a.Records(kind)),
                                               StoredRecordCount(b.Records(kind)), pairs);
            !broken.empty()) {
            return broken;
        }
    }
    // A separate loop, because SameThroughPairs may look up a kind that comes later in kAllKinds.
    for (const ObjectKind kind : kAllKinds) {
        if (std::string broken = BrokenChanges(a, b, diff.Kind(kind), pairs); !broken.empty()) {
            return broken;
        }
    }
    return {};
}

// Checks that the default matching, which may reuse alignments, gives the same result as
// Alignments::Afresh: the same pairs for each kind, the same rounds and Settled flag, and the same
// SameReferences. Both runs read the same digests, so a difference can come only from how the
// alignments are obtained. The result is empty when they agree.
std::string ReuseChangesMatching(const Map& a, const Map& b,
                                 const match::RecordReadings& readings) {
    const match::ReferenceFieldLists references = match::FindReferenceFields(readings, a, b);
    const match::MapDigest digestA(a, readings, references);
    const match::MapDigest digestB(b, readings, references);
    const match::MapMatching reused = match::MatchMaps(digestA, digestB);
    const match::MapMatching afresh = match::MatchMaps(digestA, digestB, match::Alignments::Afresh);
    for (const ObjectKind kind : kAllKinds) {
        if (reused.Kind(kind) != afresh.Kind(kind)) {
            return std::string(KindName(kind)) + ": other pairs than aligned afresh";
        }
    }
    if (reused.Rounds != afresh.Rounds || reused.Settled != afresh.Settled) {
        return std::to_string(reused.Rounds) + " rounds, " + std::to_string(afresh.Rounds) +
               " afresh";
    }
    if (reused.SameReferences != afresh.SameReferences) {
        return "other references found the same than aligned afresh";
    }
    return {};
}

}  // namespace tessary::fuzz
