/*
 * Checks the indexes that tie sectors, walls and sprites to their extra records, and the extra
 * fields that the game rewrites for itself. The checks go through the kinds in turn, pick the
 * field that plays the same role in each kind, and append a finding for each faulty record. The
 * index range check and the unused bits check walk every record of a kind; the others walk just
 * the records that were read with an extra one. They share no state but the map they read and the
 * findings they append to, so none relies on another having run before it.
 */
#include <string>
#include <vector>

#include "check/checks.h"
#include "fields/game_values.h"
#include "fields/record_fields.h"

namespace tessary::check::checks {

using namespace tessary::fields;

namespace {

template <typename EachRecord>
void ForEachWithExtra(const MapFields& map, ObjectKind kind, EachRecord each) {
    for (const std::int32_t index : map.WithExtra(kind)) {
        each(index);
    }
}

// The game reads an extra record only after a positive extra index.
constexpr std::int64_t kFirstExtraSlot = 1;

}  // namespace

// An extra index of 0 is followed by an extra record as this program reads a map, but not as
// the game does: one of the two reads every later record from another place.
void ExtraZero(const MapFields& map, Findings& findings) {
    for (const ObjectKind kind : kAllKinds) {
        const Field& extra = ExtraIndexField(kind);
        ForEachWithExtra(map, kind, [&](std::int32_t index) {
            // An index that brought an extra record here but is below 1 is the case where the two
            // readings part; 1 and above agree.
            if (map.Value(extra, index) < kFirstExtraSlot) {
                findings.Add(FieldSubject(map, extra, index),
                             "is read with an extra record here, but the game reads one only "
                             "after a positive extra: the records after it are read from "
                             "another place");
            }
        });
    }
}

// The game gives each extra record a slot of its own, whatever the index says; only the
// editors mind.
void ExtraIndexUnusual(const MapFields& map, Findings& findings) {
    for (const ObjectKind kind : kAllKinds) {
        const Field& extra = ExtraIndexField(kind);
        const std::int64_t slots = fields::kExtraSlots.at(KindIndex(kind));
        // The loop covers all records and not just those with an extra one, because an index below
        // -1 stands for no extra record and still has to be reported.
        for (std::int32_t index = 0; index < map.Count(kind); ++index) {
            const std::int64_t value = map.Value(extra, index);
            if (value < -1) {
                // The quiet range is -1 to slots - 1. With 512 slots, 511 passes and 512 is
                // reported, since slots count from 0. An index of 0 passes here too and is left to
                // ExtraZero.
                findings.Add(FieldSubject(map, extra, index),
                             "stands for no extra record, as -1 does");
            } else if (value >= slots) {
                findings.Add(FieldSubject(map, extra, index),
                             "is beyond the original game's " + std::to_string(slots) + " x" +
                                 std::string(KindName(kind)) + " slots");
            }
        }
    }
}

// Finds doubles in one pass per kind by remembering the first record that used each index. For
// sprites 0, 1 and 2 with extras 3, 5 and 3, sprite 0 takes slot 3, sprite 1 takes slot 5, and
// sprite 2 is reported against sprite 0. The first owner stays in place, so a further sprite with
// extra 3 is compared with sprite 0 as well, and the first owner itself gets no finding.
void ExtraIndexShared(const MapFields& map, Findings& findings) {
    for (const ObjectKind kind : kAllKinds) {
        const Field& extra = ExtraIndexField(kind);
        std::vector<std::int32_t> firstOwner;
        ForEachWithExtra(map, kind, [&](std::int32_t index) {
            const std::int64_t value = map.Value(extra, index);
            // Leaving out values below 1 also keeps the cast to an unsigned index from wrapping; a
            // zero index is ExtraZero's matter.
            if (value < kFirstExtraSlot) {
                return;
            }
            const auto slot = static_cast<std::size_t>(value);
            if (slot >= firstOwner.size()) {
                // The table grows just as far as the largest index met, and new slots start at -1
                // for "no owner yet", as 0 is a valid record index.
                firstOwner.resize(slot + 1, -1);
            }
            // The reference is taken after the resize, which may move the elements.
            std::int32_t& owner = firstOwner[slot];
            if (owner < 0) {
                owner = index;
                return;
            }
            findings.Add(FieldSubject(map, extra, index),
                         "is also " + RecordName(kind, owner) + "'s extra",
                         FieldSubject(map, extra, owner));
        });
    }
}

// An extra record's reference should hold the index of the record that owns it, so the expected
// value is the loop's own index and needs no lookup.
void ReferenceNotOwner(const MapFields& map, Findings& findings) {
    for (const ObjectKind kind : kAllKinds) {
        const Field& reference = ReferenceField(kind);
        ForEachWithExtra(map, kind, [&](std::int32_t index) {
            if (map.Value(reference, index) != index) {
                findings.Add(FieldSubject(map, reference, index),
                             "is not its owner: the game sets it to " + std::to_string(index));
            }
        });
    }
}

// The expected busy value is worked out from the same record's state by BusyOfState, so a finding
// means that the two fields disagree, not that either is out of range by itself.
void BusyNotState(const MapFields& map, Findings& findings) {
    for (const ObjectKind kind : kAllKinds) {
        const Field& busy = BusyField(kind);
        const Field& state = StateField(kind);
        ForEachWithExtra(map, kind, [&](std::int32_t index) {
            const std::int64_t expected = fields::BusyOfState(map.Value(state, index));
            if (map.Value(busy, index) != expected) {
                findings.Add(FieldSubject(map, busy, index),
                             "is not its state's: the game sets it to " + std::to_string(expected));
            }
        });
    }
}

void UnusedBitsSet(const MapFields& map, Findings& findings) {
    for (const ObjectKind kind : kAllKinds) {
        for (const RecordArea area : {RecordArea::Base, RecordArea::Extra}) {
            for (const fields::FieldInfo& info : fields::Catalogue(kind, area)) {
                if (!info.unused) {
                    continue;
                }
                // The catalogue describes a field by kind and area; the map is asked for values by
                // Field, so the entry is turned into one first. Its column is then fetched once
                // for all records.
                const Field field = FieldOf(kind, area, info);
                const Column& values = map.Values(field);
                // Columns of both areas are indexed by the base record, so the same count serves
                // for the extra fields.
                for (std::int32_t index = 0; index < map.Count(kind); ++index) {
                    if (values[index] != 0) {
                        findings.Add(FieldSubject(map, field, index),
                                     "holds bits the game never reads");
                    }
                }
            }
        }
    }
}

}  // namespace tessary::check::checks
