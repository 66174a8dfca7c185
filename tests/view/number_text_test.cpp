#include "view/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>

namespace {

std::string printf_text(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.15g", value);
  return text;
}

// The edges of each form and of rounding, where a formatter goes wrong.
TEST(NumberText, WritesWhatPrintfWritesAtTheEdges) {
  const double cases[] = {
      0.0, -0.0, 1, -1, 9, 10, 12345, 0.5, 0.1, 0.2, 0.3, 1.0 / 3, 2.0 / 3, -2.5,
      // the switch to the exponent form at 10^15 and at 10^-5
      999999999999999.0, 1e15, 1e15 - 1, 1e15 + 1, 9999999999999995.0, 123456789012345678.0,
      0.0001, 0.00012345, 0.0000999999999999999, 0.00001, 1e-5 * 0.99999999999999,
      // a tie at the sixteenth digit goes to the even one, a carry adds a digit
      1000000000000005.0, 1000000000000015.0, 1000000000000025.0, 9999999999999999.0,
      0.99999999999999994, 9.9999999999999995e-5,
      // the range's ends
      DBL_MAX, -DBL_MAX, DBL_MIN, DBL_TRUE_MIN, -DBL_TRUE_MIN, 2.2250738585072009e-308,
      1e100, 1e-100, 1e308, 1e-308, 123e-310,
      std::ldexp(1.0, 53), std::ldexp(1.0, 53) + 2, std::ldexp(1.0, -1074),
      HUGE_VAL, -HUGE_VAL, std::nan(""),
  };
  for (double value : cases) EXPECT_EQ(number_text(value), printf_text(value)) << printf_text(value);
}

// Many doubles of every size and digit pattern, the same each run.
TEST(NumberText, WritesWhatPrintfWritesForAnyDouble) {
  std::mt19937_64 random(25);
  int wrong = 0;
  for (int i = 0; i < 200000 && wrong < 10; ++i) {
    double value;
    const std::uint64_t bits = random();
    if (i % 2 == 0) {
      std::memcpy(&value, &bits, sizeof value);  // any bit pattern
    } else {
      // short decimals near the forms' edges, as printed numbers are
      value = double(bits % 100000000) * std::pow(10.0, int(random() % 40) - 24);
    }
    if (std::isnan(value)) continue;
    const std::string want = printf_text(value);
    if (number_text(value) != want) {
      ++wrong;
      ADD_FAILURE() << want << " written as " << number_text(value);
    }
  }
}

}  // namespace
