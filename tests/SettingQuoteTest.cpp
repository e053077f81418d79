// The controls' quoting of a settings value, held to the one every other
// message uses (platform/MessageQuote.h), which controls/ cannot call.
#include "controls/SettingQuote.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/MessageQuote.h"

namespace kestrune::controls {
namespace {

TEST(SettingQuoteTest, QuotesAsEveryOtherMessageDoes) {
  const std::string cases[] = {
      "",
      "Space",
      "tab\there",
      "line\nbreak\x7F",
      std::string(40, 'a'),
      std::string(41, 'a'),
      std::string(39, 'a') + "\xC3\xA9",            // a two-byte letter across the limit
      std::string(38, 'a') + "\xE3\x81\x82" + "z",  // a three-byte one
      std::string(300, 'x'),
  };
  for (const std::string& text : cases) EXPECT_EQ(QuotedSetting(text), "\"" + ShownInMessage(text) + "\"") << text;
}

}  // namespace
}  // namespace kestrune::controls
