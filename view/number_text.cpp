#include "view/number_text.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr int kDigits = 15;

// A whole number in base 10^9, the lowest limb first: enough for the
// exact value of any double times 10^1074 (767 decimal digits).
struct Whole {
  std::uint32_t limb[90] = {};
  int count = 0;
};

void multiply(Whole& n, std::uint64_t by) {
  std::uint64_t carry = 0;
  for (int i = 0; i < n.count; ++i) {
    const std::uint64_t part = n.limb[i] * by + carry;
    n.limb[i] = std::uint32_t(part % 1000000000u);
    carry = part / 1000000000u;
  }
  for (; carry != 0; carry /= 1000000000u) n.limb[n.count++] = std::uint32_t(carry % 1000000000u);
}

}  // namespace

std::string number_text(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  char text[32];
  int n = 0;
  if (bits >> 63) text[n++] = '-';
  const int field = int(bits >> 52) & 0x7ff;
  std::uint64_t mantissa = bits & ((std::uint64_t(1) << 52) - 1);
  const char* word = field == 0x7ff ? (mantissa != 0 ? "nan" : "inf") : field == 0 && mantissa == 0 ? "0" : nullptr;
  if (word != nullptr) return std::string(text, n) + word;
  // |value| = mantissa * 2^power exactly, so |value| = whole * 10^min(power, 0)
  // with whole = mantissa * 2^power, or mantissa * 5^-power when power < 0.
  const int power = field == 0 ? -1074 : field - 1075;
  if (field != 0) mantissa |= std::uint64_t(1) << 52;
  Whole whole;
  for (; mantissa != 0; mantissa /= 1000000000u) whole.limb[whole.count++] = std::uint32_t(mantissa % 1000000000u);
  for (int left = power; left > 0; left -= 29) multiply(whole, std::uint64_t(1) << (left < 29 ? left : 29));
  for (int left = -power; left > 0; left -= 13) {
    std::uint64_t by = 1;
    for (int k = 0; k < (left < 13 ? left : 13); ++k) by *= 5;
    multiply(whole, by);
  }

  // Its decimal digits, nine a limb from the highest, without leading zeros.
  char all[90 * 9] = {};
  int size = 0;
  for (int i = whole.count - 1; i >= 0; --i) {
    for (int k = 8; k >= 0; --k, whole.limb[i] /= 10) all[size + k] = char('0' + whole.limb[i] % 10);
    size += 9;
  }
  const char* digits = all;
  while (*digits == '0') ++digits, --size;
  // The decimal exponent of the first digit.
  int exponent = size - 1 + (power < 0 ? power : 0);

  // Fifteen digits, rounded to the nearest, a tie to the even one.
  char kept[kDigits];
  for (int i = 0; i < kDigits; ++i) kept[i] = i < size ? digits[i] : '0';
  if (size > kDigits) {
    int rest = kDigits + 1;
    while (rest < size && digits[rest] == '0') ++rest;
    const char next = digits[kDigits];
    if (next > '5' || (next == '5' && (rest < size || (kept[kDigits - 1] - '0') % 2 == 1))) {
      int i = kDigits - 1;
      while (i >= 0 && kept[i] == '9') kept[i--] = '0';
      if (i >= 0) {
        ++kept[i];
      } else {
        kept[0] = '1';
        ++exponent;
      }
    }
  }
  int used = kDigits;
  while (kept[used - 1] == '0') --used;

  const bool scientific = exponent < -4 || exponent >= kDigits;
  const int whole_digits = scientific ? 1 : exponent + 1;
  if (whole_digits <= 0) text[n++] = '0';
  for (int i = 0; i < whole_digits; ++i) text[n++] = i < used ? kept[i] : '0';
  if (used > whole_digits) {
    text[n++] = '.';
    for (int i = whole_digits; i < used; ++i) text[n++] = i < 0 ? '0' : kept[i];
  }
  if (scientific) {
    const int shown = exponent < 0 ? -exponent : exponent;
    text[n++] = 'e';
    text[n++] = exponent < 0 ? '-' : '+';
    if (shown >= 100) text[n++] = char('0' + shown / 100);
    text[n++] = char('0' + shown / 10 % 10);
    text[n++] = char('0' + shown % 10);
  }
  return std::string(text, n);
}
