// The settings' decimal numbers ("0.25", "1.5") as whole thousandths. Read
// and written by hand: the C library's and the streams' numbers follow the
// player's locale (a comma in German), the web build's library has no
// from_chars for doubles, and the streams' locale machinery would double
// the page's program. A thousandth is finer than any value here needs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrune::controls {

// "0.25" is 250: an optional sign, digits, and a point with digits after it
// (or before it, "1." and ".5"), rounded to the nearest thousandth, halves
// away from zero. None for anything else, and for a number past a billion.
std::optional<long long> ReadThousandths(std::string_view text);
// 250 is "0.25": the shortest decimal, with no trailing zeros or point.
std::string ThousandthsText(long long thousandths);

}  // namespace kestrune::controls
