/*
 * Parses the program's JSON output into objects and rebuilds from them the lines of a field dump
 * or of a diff, so that a test can compare two vectors of strings. ParseJsonLines comes first; its
 * objects then go to FieldsTextOf for a dump or to DiffTextOf for a diff. On the dump side
 * FieldsTextKept cuts the printed text down to the lines that can be rebuilt. On the diff side
 * DiffText carries state from one object to the next, so the objects must stay in the order they
 * were written. Unexpected input is reported through GoogleTest's non-fatal failures, and the
 * helpers carry on after them.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "diff/diff_text.h"
#include "dump/json_lines.h"
#include "dump_test_maps.h"
#include "fields/header_fields.h"
#include "program_runner.h"

// The JSON tessary-dump writes, read back with nlohmann's parser and written again as the text
// the same command prints without --json: the JSON holds what the text says when the two agree
// line for line. Members are read in the order they were written (ordered_json), as the text's
// fields stand in catalogue order.
namespace testmap {

using Json = nlohmann::ordered_json;

// Every line of out as an object with a string "type"; a line that does not parse fails the
// test that reads it.
inline std::vector<Json> ParseJsonLines(const std::string& out) {
    std::vector<Json> objects;
    for (const std::string& line : SplitLines(out)) {
        // With a null callback and exceptions off, a line that is not JSON gives a discarded value
        // instead of throwing, so the lines after it are still read. The discarded value is
        // reported below and left out of the result.
        Json object = Json::parse(line, nullptr, false);
        EXPECT_FALSE(object.is_discarded()) << "not JSON: " << line;
        EXPECT_TRUE(object.is_object() && object.contains("type") && object["type"].is_string())
            << "no object with a type: " << line;
        if (!object.is_discarded()) {
            objects.push_back(std::move(object));
        }
    }
    return objects;
}

inline std::vector<Json> OfType(const std::vector<Json>& objects, const std::string& type) {
    std::vector<Json> found;
    // The default "" lets an object without a "type" be passed over rather than throw; the order
    // of the objects is kept.
    std::ranges::copy_if(objects, std::back_inserter(found),
                         [&](const Json& object) { return object.value("type", "") == type; });
    return found;
}

// The header value a key names: "mapRevisions" is "MapRevisions".
inline std::string RowName(const std::string& key) {
    // JsonKey is applied to each catalogue name until one gives the key, so no second table of
    // names has to be kept in step. When none does, the key itself is returned and the rebuilt
    // line still shows what was read.
    for (const std::string_view name : tessary::fields::HeaderFieldNames()) {
        if (tessary::dump::JsonKey(name) == key) {
            return std::string(name);
        }
    }
    ADD_FAILURE() << "no header row for " << key;
    return key;
}

// Sixty-four bits hold an unsigned 32-bit field such as 3351692740 without turning it negative. A
// null or a string makes get throw, so callers test for those first.
inline std::string Number(const Json& value) {
    return std::to_string(value.get<std::int64_t>());
}

// A header value: a number, or a block of bytes as its hex.
inline std::string HeaderText(const Json& value) {
    return value.is_string() ? value.get<std::string>() : Number(value);
}

// Takes a first index and a length, not two ends: 2 and 3 give "2-4", 2 and 1 give "2".
inline std::string RangeText(std::int64_t first, std::int64_t count) {
    return count > 1 ? std::to_string(first) + "-" + std::to_string(first + count - 1)
                     : std::to_string(first);
}

// --- One map's fields ---

inline void AppendFieldValues(std::string& line, const Json& values) {
    // Each pair brings its own leading blank, so the line passed in must end without one: "wall
    // 3:" becomes "wall 3: picnum=7 shade=-8".
    for (const auto& [name, value] : values.items()) {
        line += " " + name + "=" + Number(value);
    }
}

// The text --fields prints for these objects, less the decoder's lines on the bytes left and
// the CRC's value: the header values, the CRC's verdict and any early end, and each record.
inline std::vector<std::string> FieldsTextOf(const std::vector<Json>& objects) {
    std::vector<std::string> lines;
    for (const Json& object : objects) {
        if (object["type"] == "map") {
            for (const auto& [key, value] : object["header"].items()) {
                lines.push_back(RowName(key) + " = " + HeaderText(value));
            }
            // The early end is put before the CRC verdict because the lines are compared by
            // position.
            if (object["truncated"].get<bool>()) {
                lines.emplace_back("Unexpected end of file");
            }
            lines.emplace_back(object["crcOk"].get<bool>() ? "CRC OK" : "CRC BAD");
        } else if (object["type"] == "record") {
            std::string line =
                object["kind"].get<std::string>() + " " + Number(object["index"]) + ":";
            AppendFieldValues(line, object["base"]);
            // A null extra leaves out the bar as well as the values; otherwise the line reads
            // "kind index: base values | extra values".
            if (!object["extra"].is_null()) {
                line += " |";
                AppendFieldValues(line, object["extra"]);
            }
            lines.push_back(line);
        } else {
            ADD_FAILURE() << "unexpected object in a --fields dump: " << object.dump();
        }
    }
    return lines;
}

// The lines of --fields text that FieldsTextOf writes again.
inline std::vector<std::string> FieldsTextKept(const std::vector<std::string>& lines) {
    // The name must be followed by " = ", so a name that only begins another one does not match
    // that other one's line.
    const auto isHeaderValue = [](const std::string& line) {
        return std::ranges::any_of(tessary::fields::HeaderFieldNames(), [&](std::string_view name) {
            return line.starts_with(std::string(name) + " = ");
        });
    };
    std::vector<std::string> kept;
    std::ranges::copy_if(lines, std::back_inserter(kept), [&](const std::string& line) {
        return isHeaderValue(line) || IsRecordLine(line) || line == "CRC OK" || line == "CRC BAD" ||
               line == "Unexpected end of file";
    });
    return kept;
}

// --- Diffs ---

inline std::string ValueText(const Json& values, const char* value, const char* note) {
    // The two arguments are member names, such as "a" and "aNote". The note is optional and is
    // tested for first, since a const object must not be indexed by a missing key. A value 5 with
    // the note "x" gives "5 (x)".
    std::string text = Number(values[value]);
    if (values.contains(note)) {
        text += " (" + values[note].get<std::string>() + ")";
    }
    return text;
}

// Gives for example "picnum 5 -> 7, shade 0 -> -8"; an area without changes gives an empty string,
// which callers use to decide on separators.
inline std::string FieldChangesText(const Json& area) {
    std::string text;
    for (const auto& [name, values] : area.items()) {
        text += (text.empty() ? "" : ", ") + name + " " + ValueText(values, "a", "aNote") + " -> " +
                ValueText(values, "b", "bNote");
    }
    return text;
}

inline std::vector<std::int32_t> Offsets(const Json& list) {
    return list.get<std::vector<std::int32_t>>();
}

// What a changed record's line says after its name.
inline std::string DifferenceText(const Json& change) {
    std::string text;
    // Two shapes of change come through here: a byte comparison lists offsets, a field comparison
    // lists values under "base" and "extra". The presence of "baseOffsets" decides, and
    // "extraOffsets" must then be there too.
    if (change.contains("baseOffsets")) {
        const auto base = Offsets(change["baseOffsets"]);
        const auto extra = Offsets(change["extraOffsets"]);
        if (!base.empty()) {
            text += "base " + tessary::dump::FormatOffsets(base);
        }
        if (!extra.empty()) {
            text += (text.empty() ? "" : "; ") + std::string("extra ") +
                    tessary::dump::FormatOffsets(extra);
        }
    } else {
        text = FieldChangesText(change["base"]);
        // When one side alone has an extra record, "extra" holds that record's values and not
        // changes, so it is left to the block below. Here it must hold pairs of numbers.
        if (!change["extra"].empty() && change["extraRecordOnlyIn"].is_null()) {
            text += (text.empty() ? "extra " : "; extra ") + FieldChangesText(change["extra"]);
        }
    }
    // Reached by both shapes, so a byte comparison also says which side has the extra record.
    if (!change["extraRecordOnlyIn"].is_null()) {
        const std::string side = change["extraRecordOnlyIn"].get<std::string>();
        text += (text.empty() ? "" : "; ") + std::string("extra record only in ") + side;
        // The field diffs give what that extra record holds, the other side null.
        if (change.contains("extra")) {
            // The first pair follows a colon and the others a blank: "extra record only in A:
            // data=5 txID=3". With no pairs the line ends at the side's letter.
            std::string separator = ": ";
            for (const auto& [name, values] : change["extra"].items()) {
                EXPECT_TRUE(values[side == "A" ? "b" : "a"].is_null()) << change.dump();
                text += separator + name + "=" + Number(values[side == "A" ? "a" : "b"]);
                separator = " ";
            }
        }
    }
    return text;
}

// Writes a diff's objects as its text, gathering runs of records deleted, inserted or moved
// alike into one line as the text does.
class DiffText {
  public:
    // Nothing resets lines_ at the start, so one instance serves one diff. The last run has no
    // object after it to end it, hence EndRun here; damage_ still holds lines at this point only
    // when nothing but map objects came in.
    std::vector<std::string> Of(const std::vector<Json>& objects) {
        for (const Json& object : objects) {
            Add(object);
        }
        EndRun();
        for (const std::string& line : damage_) {
            lines_.push_back(line);  // after both files' names, before the records
        }
        return lines_;
    }

  private:
    void Add(const Json& object) {
        const std::string type = object["type"];
        // Only a deleted, inserted or moved record can lengthen the open run. Anything else closes
        // it first, so that its line stands before what follows. This has to precede AddSummary,
        // which may change matched_, the flag EndRun picks its wording by.
        if (type != "change" || object["status"] == "changed") {
            EndRun();
        }
        if (type == "map") {
            const std::string side = object["side"];
            lines_.push_back(side + ": " + object["file"].get<std::string>());
            // Held back rather than written at once, because the object for side B, and so its
            // name line, is still to come when A is read.
            if (!object["crcOk"].get<bool>()) {
                damage_.push_back(side + ": CRC BAD");
            }
            if (object["truncated"].get<bool>()) {
                damage_.push_back(side + ": Unexpected end of file");
            }
            return;
        }
        // The first object that is not a map shows that both names are written; later calls find
        // damage_ empty and add nothing.
        FlushDamage();
        if (type == "headerChange") {
            lines_.push_back(RowName(object["name"]) + ": " + HeaderText(object["a"]) + " -> " +
                             HeaderText(object["b"]));
        } else if (type == "summary") {
            AddSummary(object);
        } else if (type == "change") {
            AddChange(object);
        } else {
            ADD_FAILURE() << "unexpected object in a diff: " << object.dump();
        }
    }

    void FlushDamage() {
        lines_.insert(lines_.end(), damage_.begin(), damage_.end());
        damage_.clear();
    }

    void AddSummary(const Json& summary) {
        const std::string kind = summary["kind"];
        // A summary that counts moves belongs to a matched comparison, one without to a comparison
        // by index. The answer also governs the wording of the changes that follow, until the next
        // summary.
        matched_ = summary.contains("moved");
        if (matched_) {
            lines_.push_back(kind + ": " + Number(summary["changed"]) + " changed, " +
                             Number(summary["deleted"]) + " deleted, " +
                             Number(summary["inserted"]) + " inserted, " +
                             Number(summary["moved"]) + " moved, " + Number(summary["unchanged"]) +
                             " unchanged");
        } else {
            lines_.push_back(kind + ": " + Number(summary["changed"]) + " of " +
                             Number(summary["compared"]) + " records differ, " +
                             Number(summary["deleted"]) + " only in A, " +
                             Number(summary["inserted"]) + " only in B");
        }
    }

    void AddChange(const Json& change) {
        const std::string kind = change["kind"];
        const std::string status = change["status"];
        if (status == "changed") {
            const std::int64_t a = change["indexA"];
            const std::int64_t b = change["indexB"];
            // Comparing by index pairs record k with record k, so differing indices are acceptable
            // only when records were matched.
            EXPECT_TRUE(matched_ || a == b) << "compared by index, yet " << change.dump();
            // A wall or a sprite stands in a sector on each side, or in none.
            EXPECT_EQ(change.contains("sectorA"), kind == "wall" || kind == "sprite")
                << change.dump();
            const Json none;
            const Json& sectorA = change.contains("sectorA") ? change["sectorA"] : none;
            const Json& sectorB = change.contains("sectorB") ? change["sectorB"] : none;
            const auto in = [](const Json& sector) {
                return sector.is_null() ? std::string() : " (sector " + Number(sector) + ")";
            };
            // One name serves when both index and sector agree: "wall 3 (sector 1)". If either
            // differs, both sides are spelled out: "wall A 3 (sector 1) = B 4 (sector 2)".
            const std::string name = a == b && sectorA == sectorB
                                         ? kind + " " + std::to_string(a) + in(sectorA)
                                         : kind + " A " + std::to_string(a) + in(sectorA) +
                                               " = B " + std::to_string(b) + in(sectorB);
            lines_.push_back(name + ": " + DifferenceText(change));
            return;
        }
        // A side without the record has a null index, kept as -1; the checks below tie that to the
        // status, so a moved record must have both indices.
        const std::int64_t a = change["indexA"].is_null() ? -1 : change["indexA"].get<int>();
        const std::int64_t b = change["indexB"].is_null() ? -1 : change["indexB"].get<int>();
        EXPECT_EQ(status == "inserted", a < 0) << change.dump();
        EXPECT_EQ(status == "deleted", b < 0) << change.dump();
        // A record joins the run when each side it has carries the next index: after a run from A
        // 2 of length 3, index A must be 5. A moved record must advance on both sides, which keeps
        // the shift equal throughout the run.
        const bool follows = runCount_ > 0 && kind == runKind_ && status == runStatus_ &&
                             (a < 0 || a == runA_ + runCount_) && (b < 0 || b == runB_ + runCount_);
        if (!follows) {
            EndRun();
            runKind_ = kind;
            runStatus_ = status;
            runA_ = a;
            runB_ = b;
        }
        ++runCount_;
    }

    void EndRun() {
        if (runCount_ == 0) {
            return;
        }
        // The matched wording uses the plural, "walls A 2-3: deleted"; the wording by index keeps
        // the singular, "wall 2-3: only in A".
        const std::string words = runKind_ + (runCount_ > 1 ? "s" : "");
        if (!matched_) {
            const bool onlyA = runStatus_ == "deleted";
            lines_.push_back(runKind_ + " " + RangeText(onlyA ? runA_ : runB_, runCount_) +
                             (onlyA ? ": only in A" : ": only in B"));
        } else if (runStatus_ == "deleted") {
            lines_.push_back(words + " A " + RangeText(runA_, runCount_) + ": deleted");
        } else if (runStatus_ == "inserted") {
            lines_.push_back(words + " B " + RangeText(runB_, runCount_) + ": inserted");
        } else {
            // The run's first pair gives the shift for all of it. A plus sign is added by hand
            // since to_string writes only a minus: A 2 and B 3 give "+1".
            const std::int64_t shift = runB_ - runA_;
            lines_.push_back(words + " A " + RangeText(runA_, runCount_) + " = B " +
                             RangeText(runB_, runCount_) + ", moved by " + (shift > 0 ? "+" : "") +
                             std::to_string(shift));
        }
        // Clearing the count is enough: with zero the next record starts a new run and overwrites
        // the kind, status and indices.
        runCount_ = 0;
    }

    std::vector<std::string> lines_;
    // CRC and early-end lines waiting until both file names are written.
    std::vector<std::string> damage_;
    bool matched_ = true;
    std::string runKind_;
    std::string runStatus_;
    // First index of the open run on side A, -1 for inserted records; runB_ is the same for side B
    // and deleted records.
    std::int64_t runA_ = 0;
    std::int64_t runB_ = 0;
    std::int64_t runCount_ = 0;
};

inline std::vector<std::string> DiffTextOf(const std::vector<Json>& objects) {
    // A new DiffText for each call, since its lines and run state are not reset.
    return DiffText().Of(objects);
}

}  // namespace testmap
