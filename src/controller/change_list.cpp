#include "controller/change_list.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>

#include "diff/diff_changes.h"
#include "diff/diff_text.h"
#include "diff/matched_diff.h"
#include "fields/map_fields.h"
#include "match/record_readings.h"

namespace tessary {

namespace {

// What each item of the diff's walk names, in the order the text report writes a line for it.
class NamedRecords {
  public:
    explicit NamedRecords(std::vector<ChangeLine>& lines) : lines_(lines) {}

    void Header(const dump::HeaderChange& /*change*/) { lines_.emplace_back(); }
    void Summary(const diff::MatchedKindDiff& kind) { lines_.push_back({{}, kind.Kind, {}, {}}); }
    void Changed(const diff::MatchedKindDiff& kind, const diff::ChangedRecord& record) {
        lines_.push_back({{}, kind.Kind, {record.A, 1}, {record.B, 1}});
    }
    void Deleted(const diff::MatchedKindDiff& kind, dump::IndexRun run) {
        lines_.push_back({{}, kind.Kind, {run.First, run.Count}, {}});
    }
    void Inserted(const diff::MatchedKindDiff& kind, dump::IndexRun run) {
        lines_.push_back({{}, kind.Kind, {}, {run.First, run.Count}});
    }
    void Moved(const diff::MatchedKindDiff& kind, const dump::MovedRun& run) {
        lines_.push_back({{}, kind.Kind, {run.First.A, run.Count}, {run.First.B, run.Count}});
    }

  private:
    std::vector<ChangeLine>& lines_;
};

// Where a line or a shown record stands in the list's order.
using Place = std::tuple<std::size_t, std::int32_t>;

Place PlaceOf(const ChangeLine& line) {
    return {KindIndex(line.Kind), line.A.Any() ? line.A.First : line.B.First};
}

}  // namespace

ChangeList::ChangeList(const Map& a, const Map& b) {
    // The report --diff writes, moves listed, from the one walk its lines come from.
    const diff::MatchedMapDiff diff = diff::DiffMatched(a, b, match::CatalogueReadings());
    dump::DiffLook look;
    look.ListMoves = true;
    const fields::MapFields fieldsA(a);
    const fields::MapFields fieldsB(b);
    look.Maps = {&fieldsA, &fieldsB};
    NamedRecords named(lines_);
    dump::VisitChanges(diff, a.Header, b.Header, look, named);
    std::ostringstream report;
    dump::WriteDiff(report, diff, a.Header, b.Header, look);
    // Cut at each newline in place rather than read back through a stream, which costs more
    // than writing the report; a line the text lacks stays empty.
    const std::string text = std::move(report).str();
    std::string_view rest = text;
    for (ChangeLine& line : lines_) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        line.Text.assign(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
}

std::optional<std::size_t> ChangeList::LineOf(ShownRecord a, ShownRecord b) const {
    std::optional<std::size_t> either;
    for (std::size_t at = 0; at < lines_.size(); ++at) {
        const ChangeLine& line = lines_[at];
        if (line.Shows(a, {}) && line.Shows({}, b)) {
            return at;
        }
        if (!either && line.Shows(a, b)) {
            either = at;
        }
    }
    return either;
}

std::optional<std::size_t> ChangeList::Next(std::optional<std::size_t> at, ShownRecord a,
                                            ShownRecord b, SearchDirection direction) const {
    const bool forward = direction == SearchDirection::Forward;
    if (!at) {
        at = LineOf(a, b);
    }
    // Past (or before) a line, or past (or before) the place of the records shown.
    const ShownRecord from = a.Kind != NoKind ? a : b;
    const Place shown{from.Kind == NoKind ? 0 : KindIndex(from.Kind), from.Index};
    const auto beyond = [&](std::size_t line) {
        if (at) {
            return forward ? line > *at : line < *at;
        }
        if (from.Kind == NoKind) {
            return true;
        }
        return forward ? PlaceOf(lines_[line]) > shown : PlaceOf(lines_[line]) < shown;
    };
    for (std::size_t step = 0; step < lines_.size(); ++step) {
        const std::size_t line = forward ? step : lines_.size() - 1 - step;
        if (lines_[line].NamesRecords() && beyond(line)) {
            return line;
        }
    }
    return std::nullopt;
}

}  // namespace tessary
