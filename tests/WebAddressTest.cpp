// The page's address as arguments: "?one-switch" is "--one-switch".
#include "platform/web/WebAddress.h"

#include <gtest/gtest.h>

namespace kestrune::web {
namespace {

// Each parameter of the query becomes one argument with "--" put before it; the leading "?" is
// optional, and the empty parameter between "&&" gives no argument.
TEST(WebAddressTest, EachParameterIsAnArgument) {
  struct Row {
    const char* query;
    std::vector<std::string> arguments;
  };
  // In "?a=b+c%20d", "+" and "%20" both read as spaces, giving "--a=b c d"; "%4" lacks a second
  // digit, so it stays as written.
  const Row rows[] = {
      {"", {}},
      {"?", {}},
      {"?one-switch", {"--one-switch"}},
      {"one-switch", {"--one-switch"}},
      {"?one-switch&&lang=ja", {"--one-switch", "--lang=ja"}},
      {"?one%2Dswitch", {"--one-switch"}},
      {"?a=b+c%20d", {"--a=b c d"}},
      {"?a=100%", {"--a=100%"}},  // a lone % stays
      {"?a=%4", {"--a=%4"}},
      {"?=x", {"--=x"}},
  };
  // Streaming the query names the failing row in the report.
  for (const Row& row : rows) EXPECT_EQ(ArgumentsFromQuery(row.query), row.arguments) << row.query;
}

}  // namespace
}  // namespace kestrune::web
