#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "controller/next_difference.h"
#include "map/map.h"

namespace tessary {

// Count consecutive records of one map from First; none when Count is 0.
struct RecordRun {
    std::int32_t First = -1;
    std::int32_t Count = 0;

    [[nodiscard]] bool Any() const { return Count > 0; }
    [[nodiscard]] bool Holds(std::int32_t index) const {
        return index >= First && index - First < Count;
    }
};

// The record a panel shows; Index -1 for none.
struct ShownRecord {
    ObjectKind Kind = NoKind;
    std::int32_t Index = -1;
};

// A line of the change list: the text --diff --moves writes for it, and the records of map A
// (panel 1's) and of map B (panel 2's) it names. A header value's line and a kind's summary name
// none; a changed or moved line names both, a deleted one A's only, an inserted one B's only.
struct ChangeLine {
    std::string Text;
    ObjectKind Kind = NoKind;
    RecordRun A;
    RecordRun B;

    [[nodiscard]] bool NamesRecords() const { return A.Any() || B.Any(); }
    // Whether the panels show one of the records the line names.
    [[nodiscard]] bool Shows(ShownRecord a, ShownRecord b) const {
        return (a.Kind == Kind && A.Holds(a.Index)) || (b.Kind == Kind && B.Holds(b.Index));
    }
};

// The matched diff of map A to map B as the lines --diff --moves prints, each with the records
// it names, and the order in which F3 and N walk them.
class ChangeList {
  public:
    ChangeList() = default;
    ChangeList(const Map& a, const Map& b);

    [[nodiscard]] const std::vector<ChangeLine>& Lines() const { return lines_; }

    // The line naming what the panels show, a line naming both records before one naming
    // either; none when no line names them.
    [[nodiscard]] std::optional<std::size_t> LineOf(ShownRecord a, ShownRecord b) const;
    // The line naming records that a step in direction reaches from line at, or, without a line,
    // from where the records shown stand in the list's order (kind, then A's index, or B's for a
    // record only in B); none past either end.
    [[nodiscard]] std::optional<std::size_t> Next(std::optional<std::size_t> at, ShownRecord a,
                                                  ShownRecord b, SearchDirection direction) const;

  private:
    std::vector<ChangeLine> lines_;
};

}  // namespace tessary
