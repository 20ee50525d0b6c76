#include "dump/map_diff.h"

#include <algorithm>

#include "mapfile/header_values.h"
#include "store/record_view.h"

namespace tessary::dump {

namespace {

template <std::size_t N>
std::vector<std::int32_t> SetOffsets(const std::bitset<N>& bits) {
    std::vector<std::int32_t> offsets;
    for (std::size_t k = 0; k < N; ++k) {
        if (bits[k]) {
            offsets.push_back(static_cast<std::int32_t>(k));
        }
    }
    return offsets;
}

KindDiff DiffKind(ObjectKind kind, const KindTable& a, const KindTable& b) {
    KindDiff diff;
    diff.Kind = kind;
    diff.CountA = StoredRecordCount(a);
    diff.CountB = StoredRecordCount(b);
    for (std::int32_t index = 0; index < diff.Compared(); ++index) {
        const auto slot = static_cast<std::size_t>(index);
        RecordDifference difference =
            CompareRecords(a.Slots[slot], b.Slots[slot], a.BaseSize, a.ExtraSize);
        if (difference.Any()) {
            diff.Differing.push_back({index, difference});
        }
    }
    return diff;
}

std::string RecordLine(ObjectKind kind, const DifferingRecord& record) {
    std::string line = std::string(KindName(kind)) + " " + std::to_string(record.Index) + ":";
    std::string separator = " ";
    const RecordDifference& difference = record.Difference;
    if (difference.Base.any()) {
        line += separator + "base " + FormatOffsets(SetOffsets(difference.Base));
        separator = "; ";
    }
    if (difference.Extra.any()) {
        line += separator + "extra " + FormatOffsets(SetOffsets(difference.Extra));
        separator = "; ";
    }
    if (difference.ExtraPresenceDiffers()) {
        line += separator + "extra record only in " + (difference.FirstHasExtra ? "A" : "B");
    }
    return line;
}

// The records from..count-1 that only one map holds, as one line.
std::string OnlyInLine(ObjectKind kind, std::int32_t from, std::int32_t count,
                       std::string_view map) {
    std::string line = std::string(KindName(kind)) + " " + std::to_string(from);
    if (count - from > 1) {
        line += "-" + std::to_string(count - 1);
    }
    return line + ": only in " + std::string(map);
}

}  // namespace

bool MapDiff::AnyRecordDiffers() const {
    return std::ranges::any_of(Kinds, [](const KindDiff& kind) { return kind.Any(); });
}

MapDiff DiffStores(const PanelStore& a, const PanelStore& b) {
    MapDiff diff;
    for (const ObjectKind kind : kAllKinds) {
        diff.Kinds.at(static_cast<std::size_t>(kind)) =
            DiffKind(kind, a.Table(kind), b.Table(kind));
    }
    return diff;
}

std::string FormatOffsets(const std::vector<std::int32_t>& offsets) {
    std::string text;
    for (std::size_t start = 0; start < offsets.size();) {
        std::size_t end = start + 1;
        while (end < offsets.size() && offsets[end] == offsets[end - 1] + 1) {
            ++end;
        }
        if (!text.empty()) {
            text += ' ';
        }
        text += std::to_string(offsets[start]);
        if (end - start > 1) {
            text += '-' + std::to_string(offsets[end - 1]);
        }
        start = end;
    }
    return text;
}

void WriteMapDiff(std::ostream& out, const MapDiff& diff, const MapHeader& headerA,
                  const MapHeader& headerB) {
    const auto valuesA = NamedHeaderValues(headerA);
    const auto valuesB = NamedHeaderValues(headerB);
    for (std::size_t i = 0; i < valuesA.size(); ++i) {
        if (valuesA[i].Value != valuesB[i].Value) {
            out << valuesA[i].Name << ": " << valuesA[i].Value << " -> " << valuesB[i].Value
                << '\n';
        }
    }
    for (const KindDiff& kind : diff.Kinds) {
        out << KindName(kind.Kind) << ": " << kind.Differing.size() << " of " << kind.Compared()
            << " records differ, " << kind.OnlyInA() << " only in A, " << kind.OnlyInB()
            << " only in B\n";
        for (const DifferingRecord& record : kind.Differing) {
            out << RecordLine(kind.Kind, record) << '\n';
        }
        if (kind.OnlyInA() > 0) {
            out << OnlyInLine(kind.Kind, kind.Compared(), kind.CountA, "A") << '\n';
        }
        if (kind.OnlyInB() > 0) {
            out << OnlyInLine(kind.Kind, kind.Compared(), kind.CountB, "B") << '\n';
        }
    }
}

}  // namespace tessary::dump
