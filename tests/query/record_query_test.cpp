/*
 * Runs query texts through ParseQuery and checks both alternatives of the variant it returns. A
 * text that parses gives a RecordQuery, which is asked through Holds about one record by kind and
 * index; a text that fails gives a QueryError, whose column and whole message are compared. The
 * kinds passed to the parser decide which field names it knows, while the kind passed to Holds
 * decides which record is read. The first suite shares one map that is built on first use and not
 * modified afterwards.
 */
#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "query/query_parser.h"
#include "room_maps.h"

// Queries as a person types them, each asked of a record of a small map whose fields the test
// sets by name; and texts that are no query, each with the column where it goes wrong.
namespace testmap {
namespace {

using tessary::ObjectKind;
using tessary::query::ParseQuery;
using tessary::query::QueryError;
using tessary::query::RecordQuery;

// The square room (sector 0 without an extra record, walls 0-3 of picnum 200) and two sprites:
// sprite 0 a cultist at x 1024, cstat 81, with an extra record holding data1 5; sprite 1 a
// player start at x -300 without one.
const tessary::Map& QueryMap() {
    // Built by the first caller and kept for the rest of the run, so the reference returned below
    // stays valid for each test that uses it.
    static const DecodedMap decoded = [] {
        MapRecipe recipe = SquareRoom();
        AddSprite(recipe, 1024, 512, 0);
        AddSprite(recipe, -300, 512, 0);
        Record& cultist = recipe.records[kSprite][0];
        SetField(cultist, kSprite, RecordArea::Base, "type", 201);
        // 81 is 64 + 16 + 1, so the masks 16 and 1 find a bit set, while 0x20 (32) finds none.
        SetField(cultist, kSprite, RecordArea::Base, "cstat", 81);
        SetField(cultist, kSprite, RecordArea::Base, "statnum", 6);
        SetField(cultist, kSprite, RecordArea::Base, "extra", 0);
        SetField(cultist, kSprite, RecordArea::Extra, "data1", 5);
        Set(recipe, kSprite, 1, "type", 1);
        return DecodeRecipe(recipe);
    }();
    return *decoded.map;
}

// With all three kinds allowed, a field need belong to just one of them to parse. That is how
// "statnum == 0" can be asked of a wall: the name is known from sprites, and the answer is false.
constexpr std::array<ObjectKind, 3> kEveryKind = {ObjectKind::Sector, ObjectKind::Wall,
                                                  ObjectKind::Sprite};

struct QueryCase {
    const char* text;
    ObjectKind kind;
    std::int32_t index;
    bool holds;

    // Found by googletest through argument-dependent lookup. Without it a failing case would be
    // shown as the raw bytes of the struct instead of its query.
    friend void PrintTo(const QueryCase& c, std::ostream* out) { *out << c.text; }
};

class RecordQueryResult : public testing::TestWithParam<QueryCase> {};

TEST_P(RecordQueryResult, HoldsWhereTheFieldsSay) {
    const QueryCase& c = GetParam();
    const tessary::query::ParsedQuery parsed = ParseQuery(c.text, kEveryKind);
    const auto* query = std::get_if<RecordQuery>(&parsed);
    // The streamed message is evaluated only if the assertion fails, when the variant does hold a
    // QueryError; on a parsed query std::get would throw.
    ASSERT_NE(query, nullptr) << std::get<QueryError>(parsed).message;
    EXPECT_EQ(query->Holds(QueryMap(), c.kind, c.index), c.holds)
        << c.text << " on " << tessary::KindName(c.kind) << " " << c.index;
}

// A comparison on a missing field is false, and '!' then turns that into true, so on sprite 1
// "data1 != 5" fails while "!(data1 == 5)" holds. 0x12C is 300, so -0x12C matches x -300. For
// precedence, sprite 0 has type 201 and x 1024: "type == 201 || type == 1 && x < 0" is true
// through its first part, but bracketing the two type tests leaves x < 0 to decide, which is
// false. In "!(type == 201) || x == 1024" the '!' stops at its bracket; reaching over the || would
// give false.
INSTANTIATE_TEST_SUITE_P(
    Texts, RecordQueryResult,
    testing::Values(
        QueryCase{"type == 201", ObjectKind::Sprite, 0, true},
        QueryCase{"type == 201", ObjectKind::Sprite, 1, false},
        QueryCase{"TYPE == 201", ObjectKind::Sprite, 0, true},
        QueryCase{"type != 201", ObjectKind::Sprite, 1, true},
        QueryCase{"x < 0", ObjectKind::Sprite, 1, true},
        QueryCase{"x < 0", ObjectKind::Sprite, 0, false},
        QueryCase{"x <= -300", ObjectKind::Sprite, 1, true},
        QueryCase{"x >= 1024", ObjectKind::Sprite, 0, true},
        QueryCase{"x > 1024", ObjectKind::Sprite, 0, false},
        QueryCase{"x == -0x12C", ObjectKind::Sprite, 1, true},
        QueryCase{"cstat & 16", ObjectKind::Sprite, 0, true},
        QueryCase{"cstat & 0x20", ObjectKind::Sprite, 0, false},
        QueryCase{"cstat & 0x20", ObjectKind::Sprite, 1, false},
        QueryCase{"data1 == 5", ObjectKind::Sprite, 0, true},
        // A field of the extra record is false on a record without one, whatever it compares.
        QueryCase{"data1 == 0", ObjectKind::Sprite, 1, false},
        QueryCase{"data1 != 5", ObjectKind::Sprite, 1, false},
        QueryCase{"!(data1 == 5)", ObjectKind::Sprite, 1, true},
        // The source's name, in any case.
        QueryCase{"interrutable == 0", ObjectKind::Sprite, 0, true},
        QueryCase{"type == 201 && cstat & 1", ObjectKind::Sprite, 0, true},
        QueryCase{"type == 1 || x > 1000", ObjectKind::Sprite, 0, true},
        // && binds before ||.
        QueryCase{"type == 201 || type == 1 && x < 0", ObjectKind::Sprite, 0, true},
        QueryCase{"(type == 201 || type == 1) && x < 0", ObjectKind::Sprite, 0, false},
        QueryCase{"!type == 201", ObjectKind::Sprite, 0, false},
        QueryCase{"!(type == 201) || x == 1024", ObjectKind::Sprite, 0, true},
        QueryCase{"!!(type==201)", ObjectKind::Sprite, 0, true},
        // A field the kind lacks is false.
        QueryCase{"statnum == 0", ObjectKind::Wall, 0, false},
        QueryCase{"picnum == 200", ObjectKind::Wall, 2, true},
        QueryCase{"wallnum == 4", ObjectKind::Sector, 0, true},
        // The base record's floorpal, unless the extra record's is named.
        QueryCase{"floorpal == 0", ObjectKind::Sector, 0, true},
        QueryCase{"extra.floorpal == 0", ObjectKind::Sector, 0, false},
        QueryCase{"base.floorpal == 0", ObjectKind::Sector, 0, true}));

// The kinds are a vector since their number differs between cases. The column counts from 0 and
// points at the start of the offending token, or at the length of the text when the end came too
// soon: "type ==" has seven characters and fails at 7.
struct ErrorCase {
    const char* text;
    std::vector<ObjectKind> kinds;
    std::int32_t column;
    std::string message;

    friend void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.text; }
};

class RecordQueryError : public testing::TestWithParam<ErrorCase> {};

// Mirrors the test above: here a null pointer means that the text parsed although it should not
// have, and the check stops before reading an error that is not there.
TEST_P(RecordQueryError, SaysWhereAndWhat) {
    const ErrorCase& c = GetParam();
    const tessary::query::ParsedQuery parsed = ParseQuery(c.text, c.kinds);
    const auto* error = std::get_if<QueryError>(&parsed);
    ASSERT_NE(error, nullptr) << c.text << " parsed";
    EXPECT_EQ(error->column, c.column) << c.text;
    EXPECT_EQ(error->message, c.message) << c.text;
}

// The kinds of kEveryKind again, in the vector type that ErrorCase holds.
const std::vector<ObjectKind> kAll(kEveryKind.begin(), kEveryKind.end());

// An unclosed bracket is reported where the text ends, column 10, while the message names the
// column of the '(' itself. A malformed number is taken as one token, so "12abc" is reported whole
// at column 5, and a number too large even for 64 bits gets the same message. An unknown name
// brings three suggestions that depend on the kinds allowed: statnum parses when sprites are among
// them, but for walls alone it fails at column 9, just after "x > 0 && ".
INSTANTIATE_TEST_SUITE_P(
    Texts, RecordQueryError,
    testing::Values(
        ErrorCase{"", kAll, 0, "expected a field name, '!' or '(', found the end"},
        ErrorCase{"type ==", kAll, 7, "expected a number after '==', found the end"},
        ErrorCase{"type == 1 &&", kAll, 12, "expected a field name, '!' or '(', found the end"},
        ErrorCase{"type == 1 && == 2", kAll, 13, "expected a field name, '!' or '(', found '=='"},
        ErrorCase{"type = 1", kAll, 5, "unexpected '=': equality is '=='"},
        ErrorCase{"type == 1 | x == 2", kAll, 10, "unexpected '|': either is '||'"},
        ErrorCase{"type == 1 $", kAll, 10, "unexpected character '$'"},
        ErrorCase{"type 1", kAll, 5, "expected ==, !=, <, <=, >, >= or & after 'type', found '1'"},
        ErrorCase{"(type == 1", kAll, 10,
                  "expected ')' to close the '(' at column 0, found the end"},
        ErrorCase{"type == 1)", kAll, 9, "expected && or ||, found ')'"},
        ErrorCase{"x == 12abc", kAll, 5, "'12abc' is no number a field can hold"},
        ErrorCase{"x == 99999999999999999999", kAll, 5,
                  "'99999999999999999999' is no number a field can hold"},
        ErrorCase{"tpye == 1", kAll, 0,
                  "unknown field 'tpye' for sector, wall or sprite records; nearest: type, state, "
                  "txID"},
        ErrorCase{"x > 0 && statnum == 10",
                  {ObjectKind::Wall},
                  9,
                  "unknown field 'statnum' for wall records; nearest: state, cstat, picnum"},
        ErrorCase{"extra.wallptr == 0",
                  {ObjectKind::Sector},
                  0,
                  "unknown field 'extra.wallptr' for sector records; nearest: wallptr, wallnum, "
                  "triggerWallPush"}));

}  // namespace
}  // namespace testmap
