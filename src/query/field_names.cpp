/*
 * Resolves a field name typed by a person to an entry of the field catalogue, and ranks the
 * catalogue's names by edit distance when a caller wants suggestions. Both entry points first
 * split off an area qualifier, so they agree on which part of the text is the name. Matching and
 * measuring both compare characters through Lower, so case counts in neither. A found field is
 * handed back as a pointer into the catalogue, not as a copy.
 */
#include "query/field_names.h"

#include <algorithm>
#include <cctype>
#include <numeric>
#include <optional>
#include <utility>

namespace tessary::query {

namespace {

char Lower(char c) {
    // std::tolower is undefined for negative values other than EOF, and a plain char above 127 may
    // be negative, hence the cast to unsigned char.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return Lower(x) == Lower(y); });
}

bool Names(const fields::FieldInfo& field, std::string_view name) {
    return SameIgnoringCase(field.name, name) ||
           (!field.alias.empty() && SameIgnoringCase(field.alias, name));
}

KindField FindIn(ObjectKind kind, RecordArea area, std::string_view name) {
    // The first match in catalogue order wins, by name or alias, so an earlier field's alias hides
    // a later field's equal name. Fields marked unused are found here too, although
    // NearestFieldNames never offers them.
    for (const fields::FieldInfo& field : fields::Catalogue(kind, area)) {
        if (Names(field, name)) {
            return {&field, area};
        }
    }
    return {};
}

// The area a qualifier before the first dot names, and the name after it; no area without one.
std::pair<std::optional<RecordArea>, std::string_view> SplitQualifier(std::string_view name) {
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos) {
        return {std::nullopt, name};
    }
    const std::string_view qualifier = name.substr(0, dot);
    const std::string_view rest = name.substr(dot + 1);
    if (SameIgnoringCase(qualifier, "base")) {
        return {RecordArea::Base, rest};
    }
    if (SameIgnoringCase(qualifier, "extra")) {
        return {RecordArea::Extra, rest};
    }
    return {std::nullopt, name};  // names no field: a catalogue name holds no dot
}

// Levenshtein's distance between a and b, ignoring case.
std::size_t Distance(std::string_view a, std::string_view b) {
    // One row of the distance table is enough: before pass i, row[j] is the distance from the
    // first i - 1 characters of a to the first j of b. For a = "b" and b = "ab" the row goes from
    // 0 1 2 to 1 1 1, so the distance is 1.
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            const std::size_t replaced = diagonal + (Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1);
            row[j] = std::min({above + 1, row[j - 1] + 1, replaced});
            // The old row[j] is the diagonal neighbour of the next column, so it is saved before
            // being overwritten.
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

KindField FindNamedField(ObjectKind kind, std::string_view name) {
    const auto [area, bare] = SplitQualifier(name);
    // A qualifier is binding: a name missing from that area is not looked up in the other.
    if (area.has_value()) {
        return FindIn(kind, *area, bare);
    }
    const KindField base = FindIn(kind, RecordArea::Base, bare);
    return base.info != nullptr ? base : FindIn(kind, RecordArea::Extra, bare);
}

std::vector<std::string_view> NearestFieldNames(std::string_view name,
                                                std::span<const ObjectKind> kinds,
                                                std::size_t count) {
    // Catalogue names carry no qualifier, so leaving it on would inflate the distances. The search
    // below covers both areas whatever the qualifier said.
    const std::string_view bare = SplitQualifier(name).second;
    struct Candidate {
        std::string_view name;
        std::size_t distance;
    };
    std::vector<Candidate> candidates;
    for (const ObjectKind kind : kinds) {
        for (const RecordArea area : {RecordArea::Base, RecordArea::Extra}) {
            for (const fields::FieldInfo& field : fields::Catalogue(kind, area)) {
                // A name shared by areas or kinds keeps its first entry, and with it the distance
                // measured there.
                if (field.unused || std::ranges::find(candidates, field.name, &Candidate::name) !=
                                        candidates.end()) {
                    continue;
                }
                std::size_t distance = Distance(bare, field.name);
                if (!field.alias.empty()) {
                    distance = std::min(distance, Distance(bare, field.alias));
                }
                candidates.push_back({field.name, distance});
            }
        }
    }
    // The sort must be stable to keep ties in the order of kinds, base area before extra.
    std::ranges::stable_sort(candidates, {}, &Candidate::distance);
    std::vector<std::string_view> nearest;
    for (std::size_t i = 0; i < std::min(count, candidates.size()); ++i) {
        nearest.push_back(candidates[i].name);
    }
    return nearest;
}

}  // namespace tessary::query
