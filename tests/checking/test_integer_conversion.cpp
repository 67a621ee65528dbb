#include "checking/integer_conversion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace logwer {
namespace {

struct Conversion {
  std::string text;
  std::optional<std::int32_t> value;
};

class IntegerConversion : public testing::TestWithParam<Conversion> {};

TEST_P(IntegerConversion, ConvertsExactlyTheIntegerTexts) {
  EXPECT_EQ(ConvertToInteger(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Texts, IntegerConversion,
    testing::Values(
        // Decimal, signs, leading zeros and leading blanks.
        Conversion{"599", 599}, Conversion{"007", 7}, Conversion{"-9", -9}, Conversion{"+59", 59},
        Conversion{"  42", 42}, Conversion{"0000000000001", 1},
        Conversion{"2147483647", 2147483647}, Conversion{"-2147483648", INT32_MIN},
        Conversion{"2147483648", std::nullopt}, Conversion{"-2147483649", std::nullopt},
        Conversion{"99999999999999999999", std::nullopt},
        // Hexadecimal prefixes, at most 32 bits of value.
        Conversion{"$1F", 31}, Conversion{"x99", 0x99}, Conversion{"X0a", 10},
        Conversion{"0x10", 16}, Conversion{"0XfF", 255}, Conversion{"$FFFFFFFF", -1},
        Conversion{"$00000000FFFFFFFF", -1}, Conversion{"$100000000", std::nullopt},
        Conversion{"-$1F", std::nullopt}, Conversion{"+x1", std::nullopt},
        Conversion{"$", std::nullopt}, Conversion{"0x", std::nullopt},
        Conversion{"$G", std::nullopt},
        // Nothing may follow the digits, and nothing but blanks may come before.
        Conversion{"", std::nullopt}, Conversion{"-", std::nullopt}, Conversion{"+", std::nullopt},
        Conversion{"5A9", std::nullopt}, Conversion{"12.0", std::nullopt},
        Conversion{"1,000", std::nullopt}, Conversion{"59 ", std::nullopt},
        Conversion{"\t59", std::nullopt}, Conversion{"- 5", std::nullopt},
        Conversion{"S9", std::nullopt}, Conversion{"5\xB9", std::nullopt},
        // A NUL ends the text: what follows it is never looked at.
        Conversion{std::string("59\0xyz", 6), 59},
        Conversion{std::string("\0"
                               "5",
                               2),
                   std::nullopt}));

}  // namespace
}  // namespace logwer
