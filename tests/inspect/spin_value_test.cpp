// How the record index box reads its text and what a write shows, in both windows.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "inspect/spin_value.h"

namespace tessary {
namespace {

TEST(SpinValue, ReadsAnIntegerWithOneOptionalSignAndNothingElse) {
    struct Case {
        std::string text;
        std::optional<int> number;
    };
    const Case cases[] = {
        {"0", 0},
        {"42", 42},
        {"+12", 12},
        {"-7", -7},
        {"-0", 0},
        {"007", 7},
        {std::string(40, '0') + "2", 2},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"+-5", std::nullopt},
        {"-+5", std::nullopt},
        {"++5", std::nullopt},
        {"--5", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"+ 5", std::nullopt},
        {"12a3", std::nullopt},
        {"x", std::nullopt},
        {"0x10", std::nullopt},
        {"1e3", std::nullopt},
        {"1,000", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"3" + std::string(40, '0'), std::nullopt},
        {"\xEF\xBC\x95", std::nullopt},  // a full-width 5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        EXPECT_EQ(SpinNumber(c.text), c.number);
        EXPECT_EQ(SpinValue(c.text, 0), c.number.value_or(0));
        EXPECT_EQ(SpinValue(c.text, 3), c.number.value_or(3)) << "no number reads as the minimum";
    }
}

TEST(SpinValue, WritesClampUnlessMinimumEqualsMaximum) {
    struct Case {
        long long value;
        int minimum, maximum;
        int shown;
    };
    const Case cases[] = {
        {42, 0, 299, 42},
        {299, 0, 299, 299},
        {300, 0, 299, 299},  // above the maximum
        {-1, 0, 299, 0},     // below the minimum
        {0, 0, 299, 0},
        {-1, 0, 0, -1},  // equal bounds: no range
        {77, 0, 0, 77},
        {77, 5, 5, 77},
        {0, 0, -2, -2},  // a maximum below the minimum: above it is looked at second
        {-1, 0, -2, 0},
        {LLONG_MAX, 0, 0, INT_MAX},  // beyond int, held at its edge
        {LLONG_MIN, 0, 0, INT_MIN},
        {static_cast<long long>(INT_MAX) + 1, 0, 299, 299},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minimum << ".." << c.maximum << " <- " << c.value);
        EXPECT_EQ(ClampSpinValue(c.value, c.minimum, c.maximum), c.shown);
    }
}

}  // namespace
}  // namespace tessary
