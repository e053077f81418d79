// Decimal text to thousandths and back.
#include "controls/Thousandths.h"

namespace kestrune::controls {

// Converts signed decimal text to a whole count of thousandths and back, using integer arithmetic
// only. The reader adds up to three decimals digit by digit, keeps the fourth for rounding and
// ignores any after it; the writer splits the count into whole part and a three-digit fraction.
std::optional<long long> ReadThousandths(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  constexpr long long kLargest = 1'000'000'000'000;  // a billion, in thousandths
  long long thousandths = 0;
  int digits = 0;
  int decimals = -1;     // digits after the point; -1 before it
  int next_decimal = 0;  // the first digit past the thousandths, for rounding
  for (const char c : text) {
    if (c == '.' && decimals < 0) {
      decimals = 0;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    ++digits;
    // Trace "0.2506": the digits 2, 5 and 0 build 250, the fourth decimal 6 becomes next_decimal,
    // and the result rounds up to 251.
    if (decimals >= 3) {
      if (decimals++ == 3) next_decimal = c - '0';
      continue;
    }
    if (decimals >= 0) ++decimals;
    thousandths = thousandths * 10 + (c - '0');
    // Checked per digit, so a long digit string cannot overflow.
    if (thousandths > kLargest) return std::nullopt;
  }
  if (digits == 0) return std::nullopt;
  // Pads to three decimals: "1.5" is 15 times 10 twice, 1500; "2" becomes 2000.
  for (int d = decimals < 0 ? 0 : decimals; d < 3; ++d) thousandths *= 10;
  if (thousandths > kLargest) return std::nullopt;
  if (next_decimal >= 5) ++thousandths;
  return negative ? -thousandths : thousandths;
}

std::string ThousandthsText(long long thousandths) {
  std::string text = thousandths < 0 ? "-" : "";
  // Negated as unsigned, so the most negative value does not overflow.
  const unsigned long long whole = thousandths < 0 ? 0ULL - static_cast<unsigned long long>(thousandths)
                                                   : static_cast<unsigned long long>(thousandths);
  text += std::to_string(whole / 1000);
  // Adding 1000 keeps leading zeros: 5 gives "1005", then "005".
  std::string fraction = std::to_string(whole % 1000 + 1000).substr(1);  // three digits, leading zeros kept
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (!fraction.empty()) text += "." + fraction;
  return text;
}

}  // namespace kestrune::controls
