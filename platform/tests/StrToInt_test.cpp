#include "StrToInt.h"
#include "conversion.h"

#include <gtest/gtest.h>

#include <optional>

using platform::strToInt;
using platform::tryStrToInt;

namespace {
struct Conversion {
    std::string_view text;
    std::optional<std::int32_t> value;  // nothing: the text is rejected
};

// Control and non-ASCII bytes are written as \xNN, to keep test names on one line.
void PrintTo(const Conversion& c, std::ostream* os)
{
    static const char hex[] = "0123456789ABCDEF";
    *os << '"';
    for (const unsigned char ch : c.text) {
        if (ch < 0x20 || ch >= 0x7F)
            *os << "\\x" << hex[ch >> 4] << hex[ch & 15];
        else
            *os << ch;
    }
    *os << '"';
}

class StrToInt : public ::testing::TestWithParam<Conversion> {};

TEST_P(StrToInt, AcceptsOrRejectsWithTheValue)
{
    const auto& c = GetParam();
    EXPECT_EQ(tryStrToInt(c.text), c.value);
    // The model the monkey test and the fuzz target check the conversion
    // against agrees with the table too.
    EXPECT_EQ(reference::integerValue(c.text), c.value);
    if (c.value) {
        EXPECT_EQ(strToInt(c.text), *c.value);
    } else {
        try {
            strToInt(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const platform::ConvertError& e) {
            EXPECT_EQ(std::string(e.what()), reference::notAnInteger(c.text));
        }
    }
}

constexpr std::nullopt_t no = std::nullopt;

INSTANTIATE_TEST_SUITE_P(Table, StrToInt, ::testing::Values(
    // Decimal, with the leading spaces and the sign it allows.
    Conversion{"6", 6},
    Conversion{"0", 0},
    Conversion{" 5", 5},
    Conversion{"    -12", -12},
    Conversion{"+5", 5},
    Conversion{"-0", 0},
    Conversion{"007", 7},
    Conversion{"2147483647", 2147483647},
    Conversion{"-2147483648", INT32_MIN},
    Conversion{"-00000000002147483648", INT32_MIN},
    // Hexadecimal after each prefix, digits of either case.
    Conversion{"$10", 16},
    Conversion{"x1F", 31},
    Conversion{"X1f", 31},
    Conversion{"0x10", 16},
    Conversion{"0X7fffffff", 2147483647},
    Conversion{"  $0", 0},
    Conversion{"$80000000", INT32_MIN},
    Conversion{"$FFFFFFFF", -1},
    Conversion{"xffffffff", -1},
    Conversion{"0XFFFFFFFE", -2},
    Conversion{"$000000001", 1},
    Conversion{"$00000000FFFFFFFF", -1},
    // Rejected.
    Conversion{"5 ", no},
    Conversion{"\t5", no},
    Conversion{"1.0", no},
    Conversion{"-$10", no},
    Conversion{"+$10", no},
    Conversion{"+-5", no},
    Conversion{"-", no},
    Conversion{"+", no},
    Conversion{"2147483648", no},
    Conversion{"-2147483649", no},
    Conversion{"99999999999999999999", no},
    Conversion{"$123456789", no},
    Conversion{"$1G", no},
    Conversion{"0x", no},
    Conversion{"$", no},
    Conversion{"x", no},
    Conversion{"0x 1", no},
    Conversion{"00x1", no},
    Conversion{"1x", no},
    Conversion{"", no},
    Conversion{"   ", no},
    Conversion{"5\n", no},
    Conversion{"\xD9\xA3", no},       // ARABIC-INDIC DIGIT THREE
    Conversion{"\xEF\xBC\x95", no},   // FULLWIDTH DIGIT FIVE
    Conversion{"1\xEF\xBC\x95", no}));
}  // namespace
