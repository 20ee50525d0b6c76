/*
 * Judges two decodes of the same bytes and returns a message for the first rule broken, or an
 * empty string. Each run is first checked alone, against the copy of its map's state from before:
 * a refused file is searched for changes, a decoded one for counts that do not match the records
 * stored and for writes past them. Only then are the two maps compared with each other, which lets
 * that step index slots by Count without a bounds check of its own.
 */
#include "decode_invariants.h"

#include <string>

#include "map_keeper.h"

namespace tessary::fuzz {

namespace {

std::string SlotName(ObjectKind kind, std::int32_t index) {
    return std::string(KindName(kind)) + " slot " + std::to_string(index);
}

bool SameHeader(const MapHeader& a, const MapHeader& b) {
    return a.StartX == b.StartX && a.StartY == b.StartY && a.StartZ == b.StartZ &&
           a.StartAngle == b.StartAngle && a.StartSector == b.StartSector && a.SongId == b.SongId &&
           a.MapRevisions == b.MapRevisions && a.Counts == b.Counts &&
           a.ExtraLengths == b.ExtraLengths && a.SkyExponent == b.SkyExponent &&
           a.TableLength == b.TableLength && a.Visibility == b.Visibility &&
           a.ParallaxType == b.ParallaxType && a.Name == b.Name && a.Pad == b.Pad;
}

// The header and what the map says of its file: all a decode writes afresh but the records.
bool SameFacts(const Map& a, const Map& b) {
    return SameHeader(a.Header, b.Header) && a.RecordsRead == b.RecordsRead &&
           a.Truncated == b.Truncated && a.RunningOffset == b.RunningOffset &&
           a.FileSize == b.FileSize && a.StoredCrc == b.StoredCrc &&
           a.ComputedCrc == b.ComputedCrc && a.Signature == b.Signature &&
           a.HeaderBytes == b.HeaderBytes && a.SkyTable == b.SkyTable;
}

bool SameSlot(const RecordSlot& a, const RecordSlot& b) {
    return a.Base == b.Base && a.Extra == b.Extra;
}

// The Count the window shows: the records stored, or a negative header count as it is.
std::int32_t ExpectedCount(const Map& map, ObjectKind kind) {
    // A header count of -1 is expected back as -1, while a count of zero or more gives way to the
    // number of slots written.
    const std::int16_t headerCount = map.Header.Count(kind);
    return headerCount < 0 ? headerCount : SlotsWritten(map, kind);
}

// What a refused file must leave as it was. Its slots are compared at slot 0 only, where any
// decoding would begin: comparing all of them would cost more than the load of the small
// files that are refused.
std::string BrokenByRefusal(const DecodeRun& run, const std::string& in) {
    if (!SameFacts(*run.map, *run.before)) {
        return "a refused file changed the header or the file's facts" + in;
    }
    for (ObjectKind kind : kAllKinds) {
        const KindRecords& records = run.map->Records(kind);
        const KindRecords& before = run.before->Records(kind);
        if (records.Count != before.Count) {
            return "a refused file changed the " + std::string(KindName(kind)) + " Count" + in;
        }
        if (!SameSlot(records.Slots[0], before.Slots[0])) {
            return "a refused file wrote " + SlotName(kind, 0) + in;
        }
    }
    return {};
}

// What one load must keep whatever the map held before it.
std::string BrokenInOneMap(const DecodeRun& run, const char* mapName) {
    const std::string in = std::string(" in the ") + mapName + " map";
    for (ObjectKind kind : kAllKinds) {
        const std::int32_t count = run.map->Records(kind).Count;
        // Checked for refused files too, and before any slot is indexed by Count. A negative Count
        // passes here.
        if (count > kSlotCapacity) {
            return std::string(KindName(kind)) + " Count " + std::to_string(count) +
                   " is above the slots" + in;
        }
    }
    if (!run.decoded) {
        return BrokenByRefusal(run, in);
    }
    // Equality is allowed: a file may be read to its very last byte.
    if (run.map->RunningOffset > run.map->FileSize) {
        return "the running offset passed the end of the file" + in;
    }
    for (ObjectKind kind : kAllKinds) {
        const KindRecords& records = run.map->Records(kind);
        const KindRecords& before = run.before->Records(kind);
        if (records.Count != ExpectedCount(*run.map, kind)) {
            return std::string(KindName(kind)) + " Count " + std::to_string(records.Count) +
                   " is not the number of records stored" + in;
        }
        const std::int32_t written = SlotsWritten(*run.map, kind);
        const auto next = static_cast<std::size_t>(written);
        // With 5 records written, slots 0 to 4 are in use and slot 5 is the first that must still
        // equal its copy. When every slot is written there is no such slot, and next would index
        // past the end.
        if (written < kSlotCapacity && !SameSlot(records.Slots[next], before.Slots[next])) {
            return SlotName(kind, written) + ", past the records read, was written" + in;
        }
    }
    return {};
}

std::string BrokenBetweenMaps(const DecodeRun& fresh, const DecodeRun& earlier) {
    // The logs are compared before the refusal is looked at, so a refused file must also log the
    // same lines in both runs.
    if (fresh.log != earlier.log) {
        return "the log lines differ";
    }
    if (fresh.decoded != earlier.decoded) {
        return "the file was refused only once";
    }
    // After a refusal each map still holds its own earlier content, which is not meant to match
    // the other's, so there is nothing more to compare.
    if (!fresh.decoded) {
        return {};
    }
    if (!SameFacts(*fresh.map, *earlier.map)) {
        return "the header values, records read, offsets, CRCs or signatures differ";
    }
    for (ObjectKind kind : kAllKinds) {
        const KindRecords& a = fresh.map->Records(kind);
        const KindRecords& b = earlier.map->Records(kind);
        if (a.Count != b.Count) {
            return std::string("the ") + std::string(KindName(kind)) + " Counts differ";
        }
        // The Counts are equal here, so one index serves both maps. A negative Count runs no
        // iteration.
        for (std::int32_t i = 0; i < a.Count; ++i) {
            const auto slot = static_cast<std::size_t>(i);
            if (!SameSlot(a.Slots[slot], b.Slots[slot])) {
                return SlotName(kind, i) + " differs between the fresh and the earlier map";
            }
        }
    }
    return {};
}

}  // namespace

std::string BrokenInvariant(const DecodeRun& fresh, const DecodeRun& earlier) {
    std::string broken = BrokenInOneMap(fresh, "fresh");
    if (broken.empty()) {
        broken = BrokenInOneMap(earlier, "earlier");
    }
    if (broken.empty()) {
        broken = BrokenBetweenMaps(fresh, earlier);
    }
    return broken;
}

}  // namespace tessary::fuzz
