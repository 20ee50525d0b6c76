#include "decode_invariants.h"

#include <string>

#include "store_keeper.h"

namespace tessary::fuzz {

namespace {

std::string SlotName(ObjectKind kind, std::int32_t index) {
    return std::string(KindName(kind)) + " slot " + std::to_string(index);
}

bool SameHeader(const MapHeader& a, const MapHeader& b) {
    return a.MapRevisions == b.MapRevisions && a.Counts == b.Counts &&
           a.ExtraLengths == b.ExtraLengths && a.SkyExponent == b.SkyExponent &&
           a.TableLength == b.TableLength;
}

bool SameResult(const DecodeResult& a, const DecodeResult& b) {
    return SameHeader(a.Header, b.Header) && a.RecordsRead == b.RecordsRead &&
           a.Truncated == b.Truncated && a.RunningOffset == b.RunningOffset &&
           a.FileSize == b.FileSize && a.StoredCrc == b.StoredCrc && a.ComputedCrc == b.ComputedCrc;
}

bool SameSlot(const RecordSlot& a, const RecordSlot& b) {
    return a.Base == b.Base && a.Extra == b.Extra;
}

// The Count the window shows: the records stored, or a negative header count as it is.
std::int32_t ExpectedCount(const DecodeResult& result, ObjectKind kind) {
    const std::int16_t headerCount = result.Header.Count(kind);
    return headerCount < 0 ? headerCount : SlotsWritten(result, kind);
}

// What one load must keep whatever the store held before it.
std::string BrokenInOneStore(const DecodeRun& run, const char* storeName) {
    const std::string in = std::string(" in the ") + storeName + " store";
    if (run.store->SelectedKind != run.before->SelectedKind) {
        return "the selected kind changed" + in;
    }
    if (run.result.has_value() && run.result->RunningOffset > run.result->FileSize) {
        return "the running offset passed the end of the file" + in;
    }
    for (ObjectKind kind : kAllKinds) {
        const KindTable& table = run.store->Table(kind);
        const KindTable& before = run.before->Table(kind);
        const std::string name(KindName(kind));
        if (table.Count > kSlotCapacity) {
            return name + " Count " + std::to_string(table.Count) + " is above the slots" + in;
        }
        if (table.MaxCount != before.MaxCount || table.BaseSize != before.BaseSize ||
            table.ExtraSize != before.ExtraSize || table.CurrentIndex != before.CurrentIndex) {
            return "the " + name + " table's sizes or current index changed" + in;
        }
        if (!run.result.has_value()) {
            if (table.Count != before.Count) {
                return "a refused file changed the " + name + " Count" + in;
            }
            continue;
        }
        if (table.Count != ExpectedCount(*run.result, kind)) {
            return name + " Count " + std::to_string(table.Count) +
                   " is not the number of records stored" + in;
        }
        const std::int32_t written = SlotsWritten(*run.result, kind);
        const auto next = static_cast<std::size_t>(written);
        if (written < kSlotCapacity && !SameSlot(table.Slots[next], before.Slots[next])) {
            return SlotName(kind, written) + ", past the records read, was written" + in;
        }
    }
    return {};
}

std::string BrokenBetweenStores(const DecodeRun& fresh, const DecodeRun& earlier) {
    if (fresh.log != earlier.log) {
        return "the log lines differ";
    }
    if (fresh.result.has_value() != earlier.result.has_value()) {
        return "the file was refused only once";
    }
    if (!fresh.result.has_value()) {
        return {};
    }
    if (!SameResult(*fresh.result, *earlier.result)) {
        return "the header values, records read, offsets or CRCs differ";
    }
    for (ObjectKind kind : kAllKinds) {
        const KindTable& a = fresh.store->Table(kind);
        const KindTable& b = earlier.store->Table(kind);
        if (a.Count != b.Count) {
            return std::string("the ") + std::string(KindName(kind)) + " Counts differ";
        }
        for (std::int32_t i = 0; i < a.Count; ++i) {
            const auto slot = static_cast<std::size_t>(i);
            if (!SameSlot(a.Slots[slot], b.Slots[slot])) {
                return SlotName(kind, i) + " differs between the fresh and the earlier store";
            }
        }
    }
    return {};
}

}  // namespace

std::string BrokenInvariant(const DecodeRun& fresh, const DecodeRun& earlier) {
    std::string broken = BrokenInOneStore(fresh, "fresh");
    if (broken.empty()) {
        broken = BrokenInOneStore(earlier, "earlier");
    }
    if (broken.empty()) {
        broken = BrokenBetweenStores(fresh, earlier);
    }
    return broken;
}

}  // namespace tessary::fuzz
