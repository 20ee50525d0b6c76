/*
 * Checks which changes VisitChanges reports, and in which order, for a diff by index and for a
 * matched diff. A recorder stands in for the writers and turns each visit into a short text, so an
 * expected report is a plain list of strings. The diffs are filled in by hand instead of computed,
 * which fixes the input of the walk exactly. Header changes come first, then for each kind its
 * summary, changed, deleted, inserted and moved records. The helpers that group indexes into runs
 * and cut a run to a range are tested on their own at the end.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "diff/diff_changes.h"

// The one walk both diff writers format: what it visits, in which order, for each look.
namespace {

using tessary::ByteDifferences;
using tessary::MapHeader;
using tessary::ObjectKind;
using tessary::Sprite;
using tessary::Wall;
using tessary::dump::DiffLook;
using tessary::dump::HeaderChange;
using tessary::dump::IndexRun;
using tessary::dump::MovedRun;
using tessary::dump::RecordFilter;
namespace diff = tessary::diff;

// First index and length: 6+4 stands for indexes 6 to 9.
std::string RunText(IndexRun run) {
    return std::to_string(run.First) + "+" + std::to_string(run.Count);
}

// Writes each visit as a short line, so that a case reads as the report it stands for.
struct Recorder {
    // In the order of the calls; the tests compare the whole list, so order and repeats count.
    std::vector<std::string> visits;

    void Header(const HeaderChange& change) {
        visits.push_back(std::string(change.Name()) + " " + change.A.Text() + ">" +
                         change.B.Text());
    }
    // A template, because both forms of diff are summarised and only the kind is written.
    template <class KindDiff>
    void Summary(const KindDiff& kind) {
        visits.push_back("summary " + Name(kind));
    }
    // A diff by index pairs records at the same index, so one number is enough; the overload below
    // needs one for each map.
    void Changed(const diff::IndexKindDiff<ByteDifferences>& kind,
                 const diff::DifferingRecord<ByteDifferences>& record) {
        visits.push_back("changed " + Name(kind) + " " + std::to_string(record.Index));
    }
    void Changed(const diff::MatchedKindDiff& kind, const diff::ChangedRecord& record) {
        visits.push_back("changed " + Name(kind) + " A " + std::to_string(record.A) + " = B " +
                         std::to_string(record.B));
    }
    template <class KindDiff>
    void Deleted(const KindDiff& kind, IndexRun run) {
        visits.push_back("deleted " + Name(kind) + " " + RunText(run));
    }
    template <class KindDiff>
    void Inserted(const KindDiff& kind, IndexRun run) {
        visits.push_back("inserted " + Name(kind) + " " + RunText(run));
    }
    // Takes the matched form alone, since a diff by index has no moves. The run is given by its
    // first pair and its length.
    void Moved(const diff::MatchedKindDiff& kind, const MovedRun& run) {
        visits.push_back("moved " + Name(kind) + " A " + std::to_string(run.First.A) + " = B " +
                         std::to_string(run.First.B) + " x" + std::to_string(run.Count));
    }

  private:
    template <class KindDiff>
    static std::string Name(const KindDiff& kind) {
        return std::string(tessary::KindName(kind.Kind));
    }
};

struct Headers {
    MapHeader a;
    MapHeader b;
};

// MapRevisions 7 -> 8 and NumWalls 10 -> 6; everything else alike.
Headers TwoHeaders() {
    Headers headers;
    headers.a.MapRevisions = 7;
    headers.b.MapRevisions = 8;
    // The counts are sectors, walls and sprites. The sprite counts agree here although both diffs
    // insert a sprite: header visits come from the headers and record visits from the diff, and
    // the walk does not reconcile them.
    headers.a.Counts = {4, 10, 2};
    headers.b.Counts = {4, 6, 2};
    // Equal but not zero, to show that a value both headers share causes no visit.
    headers.a.StartX = headers.b.StartX = 512;
    return headers;
}

struct WalkCase {
    const char* name;
    DiffLook look;
    std::vector<std::string> visits;

    friend void PrintTo(const WalkCase& c, std::ostream* out) { *out << c.name; }
};

// An empty filter shows all records, so Look({}) is the plain report without moves.
DiffLook Look(RecordFilter records, bool listMoves = false, bool summaryOnly = false) {
    return {
        .Records = records, .ListMoves = listMoves, .SummaryOnly = summaryOnly, .Colour = false};
}

// Walks diff, between the two headers, with each case's look.
template <class Diff>
void ExpectVisits(const Diff& diff, const std::vector<WalkCase>& cases) {
    const Headers headers = TwoHeaders();
    for (const WalkCase& c : cases) {
        // A fresh recorder for each case keeps the visits of one look out of the next.
        Recorder recorder;
        tessary::dump::VisitChanges(diff, headers.a, headers.b, c.look, recorder);
        EXPECT_EQ(recorder.visits, c.visits) << c.name;
    }
}

// Walls: 10 in A, 6 in B, walls 1 and 4 differ; sprites: 2 in A, 3 in B.
diff::ByteIndexDiff IndexDiff() {
    diff::ByteIndexDiff byIndex;
    // One row for each kind in KindIndex order, with A's count before B's. The surplus becomes the
    // run at the end: walls 10 and 6 give deleted 6+4, sprites 2 and 3 give inserted 2+1.
    const std::array<std::array<std::int32_t, 2>, 3> counts = {{{4, 4}, {10, 6}, {2, 3}}};
    for (const ObjectKind kind : tessary::kAllKinds) {
        auto& kindDiff = byIndex.Kinds.at(tessary::KindIndex(kind));
        kindDiff.Kind = kind;
        kindDiff.CountA = counts.at(tessary::KindIndex(kind))[0];
        kindDiff.CountB = counts.at(tessary::KindIndex(kind))[1];
    }
    for (const std::int32_t index : {1, 4}) {
        // The byte differences stay empty because the recorder writes just the index.
        byIndex.Kinds.at(tessary::KindIndex(Wall)).Differing.push_back({index, {}});
    }
    return byIndex;
}

// A filter cuts records but keeps the header changes and the summaries of the chosen kinds: range
// 3 to 7 turns the deleted walls 6 to 9 into 6+2 and drops wall 1 and sprite 2. A summary-only
// look leaves out the header changes too.
TEST(DiffChanges, ByIndexVisitsWhatTheLookShows) {
    const std::vector<WalkCase> cases = {
        {"everything",
         Look({}),
         {"MapRevisions 7>8", "NumWalls 10>6", "summary sector", "summary wall", "changed wall 1",
          "changed wall 4", "deleted wall 6+4", "summary sprite", "inserted sprite 2+1"}},
        {"a range cuts the records past the shorter map",
         Look({.First = 3, .Last = 7}),
         {"MapRevisions 7>8", "NumWalls 10>6", "summary sector", "summary wall", "changed wall 4",
          "deleted wall 6+2", "summary sprite"}},
        {"one kind",
         Look({.Kind = Wall}),
         {"MapRevisions 7>8", "NumWalls 10>6", "summary wall", "changed wall 1", "changed wall 4",
          "deleted wall 6+4"}},
        {"--stat", Look({}, false, true), {"summary sector", "summary wall", "summary sprite"}},
        {"--stat of one kind", Look({.Kind = Sprite}, false, true), {"summary sprite"}},
    };
    ExpectVisits(IndexDiff(), cases);
}

// Walls: A's 1-3 and 7 deleted, B's 0, 2-4, 9 and 11 inserted, A 4 = B 5 and A 8 = B 8 changed,
// A 0 to B 1, A 5-6 to B 6-7, A 9 to B 10 and A 10 to B 12 moved; sprites: B's 3 inserted.
diff::MatchedMapDiff MatchedDiff() {
    diff::MatchedMapDiff matched;
    for (const ObjectKind kind : tessary::kAllKinds) {
        matched.Kinds.at(tessary::KindIndex(kind)).Kind = kind;
    }
    diff::MatchedKindDiff& walls = matched.Kinds.at(tessary::KindIndex(Wall));
    // Each entry is the partner's index in the other map, or -1 for none. The two lists must
    // mirror each other: AToB[5] is 6 and BToA[6] is 5.
    walls.Matching.AToB = {1, -1, -1, -1, 5, 6, 7, -1, 8, 10, 12};
    walls.Matching.BToA = {-1, 0, -1, -1, -1, 4, 5, 6, 8, -1, 9, -1, 10};
    // Changed pairs must also be partners in Matching. This one shifted by one like A's 5 and 6,
    // but being changed it stays out of their moved run.
    walls.Changed.push_back({4, 5, {}});
    walls.Changed.push_back({8, 8, {}});
    diff::MatchedKindDiff& sprites = matched.Kinds.at(tessary::KindIndex(Sprite));
    // The first three sprites keep their index, so they show neither as changed nor as moved.
    sprites.Matching.AToB = {0, 1, 2};
    sprites.Matching.BToA = {0, 1, 2, -1};
    return matched;
}

// Moved pairs share a run while both indexes go up by one: A 5 and 6 to B 6 and 7 make x2, but A 9
// to B 10 and A 10 to B 12 stay apart. With range 5 to 7, the pair A 4 = B 5 shows through its B
// index. Range 2 to 2 cuts deleted 1+3 and inserted 2+3 down to 2+1 each.
TEST(DiffChanges, MatchedVisitsWhatTheLookShowsInRuns) {
    const std::vector<WalkCase> cases = {
        {"everything but moves",
         Look({}),
         {"MapRevisions 7>8", "NumWalls 10>6", "summary sector", "summary wall",
          "changed wall A 4 = B 5", "changed wall A 8 = B 8", "deleted wall 1+3",
          "deleted wall 7+1", "inserted wall 0+1", "inserted wall 2+3", "inserted wall 9+1",
          "inserted wall 11+1", "summary sprite", "inserted sprite 3+1"}},
        {"--moves, in runs that moved alike",
         Look({}, true),
         {"MapRevisions 7>8", "NumWalls 10>6", "summary sector", "summary wall",
          "changed wall A 4 = B 5", "changed wall A 8 = B 8", "deleted wall 1+3",
          "deleted wall 7+1", "inserted wall 0+1", "inserted wall 2+3", "inserted wall 9+1",
          "inserted wall 11+1", "moved wall A 0 = B 1 x1", "moved wall A 5 = B 6 x2",
          "moved wall A 9 = B 10 x1", "moved wall A 10 = B 12 x1", "summary sprite",
          "inserted sprite 3+1"}},
        {"a pair shows when either index is in the range",
         Look({.First = 5, .Last = 7}, true),
         {"MapRevisions 7>8", "NumWalls 10>6", "summary sector", "summary wall",
          "changed wall A 4 = B 5", "deleted wall 7+1", "moved wall A 5 = B 6 x2",
          "summary sprite"}},
        {"a range splits a run",
         Look({.First = 2, .Last = 2}),
         {"MapRevisions 7>8", "NumWalls 10>6", "summary sector", "summary wall", "deleted wall 2+1",
          "inserted wall 2+1", "summary sprite"}},
        {"one kind",
         Look({.Kind = Sprite}, true),
         {"MapRevisions 7>8", "NumWalls 10>6", "summary sprite", "inserted sprite 3+1"}},
        {"--stat leaves moves out too",
         Look({}, true, true),
         {"summary sector", "summary wall", "summary sprite"}},
    };
    ExpectVisits(MatchedDiff(), cases);
}

TEST(DiffChanges, RunsOfConsecutiveIndexes) {
    struct Case {
        std::vector<std::int32_t> indexes;
        std::vector<std::string> runs;
    };
    // Any gap ends a run, so 0, 2, 4 gives three runs of one, and no indexes give no runs.
    const std::vector<Case> cases = {
        {{}, {}},
        {{4}, {"4+1"}},
        {{4, 5, 12, 30, 31, 32, 33}, {"4+2", "12+1", "30+4"}},
        {{0, 2, 4}, {"0+1", "2+1", "4+1"}},
    };
    for (const auto& [indexes, expected] : cases) {
        std::vector<std::string> runs;
        for (const IndexRun run : tessary::dump::ConsecutiveRuns(indexes)) {
            runs.push_back(RunText(run));
        }
        EXPECT_EQ(runs, expected) << testing::PrintToString(indexes);
    }
}

TEST(DiffChanges, ShownPartOfARun) {
    struct Case {
        IndexRun run;
        RecordFilter filter;
        std::optional<std::string> shown;
    };
    // Last is inclusive: filter 7 to 8 cuts run 6 to 9 to 7+2. A filter that misses the run, or a
    // run of length 0, gives no value instead of an empty run. The case at INT32_MAX guards the
    // end of the run, because First + Count would overflow 32 bits there.
    const std::vector<Case> cases = {
        {{6, 4}, {}, "6+4"},
        {{6, 4}, {.First = 7, .Last = 8}, "7+2"},
        {{6, 4}, {.First = 0, .Last = 6}, "6+1"},
        {{6, 4}, {.First = 9}, "9+1"},
        {{6, 4}, {.First = 0, .Last = 5}, std::nullopt},
        {{6, 4}, {.First = 10}, std::nullopt},
        {{6, 0}, {}, std::nullopt},
        {{INT32_MAX, 1}, {}, std::to_string(INT32_MAX) + "+1"},
    };
    for (const auto& [run, filter, shown] : cases) {
        const std::optional<IndexRun> part = tessary::dump::ShownPart(run, filter);
        // Turns the run into text while keeping an absent result absent, so both sides compare as
        // optionals.
        EXPECT_EQ(part.has_value() ? std::optional(RunText(*part)) : std::nullopt, shown)
            << RunText(run) << " in " << filter.First << "-" << filter.Last;
    }
}

}  // namespace
