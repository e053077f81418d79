// One INI group found and replaced in a settings file's text, the rest of
// the file kept to the byte.
#include "platform/SettingsGroup.h"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

// The header is spelt "[controls]" while lookups ask for "Controls", so a match here shows the
// name is compared without regard to case; the blank line after each group shows where a group's
// lines stop.
constexpr const char* kFile =
    "[Zoom]\n"
    "step=2\n"
    "\n"
    "[controls]\n"
    "fire=K\n"
    "pause=P\n"
    "\n"
    "[Other]\n"
    "x=1\n";

TEST(SettingsGroupTest, FindsAGroupWhateverItsCaseAndTheLineItStartsOn) {
  const auto group = FindSettingsGroup(kFile, "Controls");
  ASSERT_TRUE(group.has_value());
  EXPECT_EQ(group->lines, "fire=K\npause=P\n\n");
  EXPECT_EQ(group->first_line, 5);
  EXPECT_EQ(FindSettingsGroup(kFile, "Missing"), std::nullopt);
  EXPECT_EQ(FindSettingsGroup("", "Controls"), std::nullopt);
  // Windows writes "\r\n"; the lines come without the "\r".
  const auto crlf = FindSettingsGroup("[Zoom]\r\nstep=1\r\n[Controls]\r\nfire=K\r\n", "Controls");
  ASSERT_TRUE(crlf.has_value());
  EXPECT_EQ(crlf->lines, "fire=K\n");
  EXPECT_EQ(crlf->first_line, 4);
}

// Each row gives the group "fire=J\n"; only what lies under the header changes, and everything
// before and after must come back unchanged.
TEST(SettingsGroupTest, ReplacesOnlyTheGroupsLines) {
  struct Row {
    const char* name;
    std::string text;
    std::string after;
  };
  const Row rows[] = {
      {"between others", kFile, "[Zoom]\nstep=2\n\n[controls]\nfire=J\n\n[Other]\nx=1\n"},
      {"no such group: added at the end", "[Zoom]\nstep=2\n", "[Zoom]\nstep=2\n\n[Controls]\nfire=J\n"},
      {"an empty file", "", "[Controls]\nfire=J\n"},
      {"a last line with no end", "[Zoom]\nstep=2", "[Zoom]\nstep=2\n\n[Controls]\nfire=J\n"},
      {"the header is the last line", "[Zoom]\nstep=2\n[Controls]", "[Zoom]\nstep=2\n[Controls]\nfire=J\n"},
      {"Windows' line ends kept", "[Controls]\r\nfire=K\r\n[Zoom]\r\nstep=2\r\n",
       "[Controls]\r\nfire=J\r\n[Zoom]\r\nstep=2\r\n"},
      {"a byte order mark before the group kept", "\xEF\xBB\xBF[Controls]\nfire=K\n",
       "\xEF\xBB\xBF[Controls]\nfire=J\n"},
  };
  // A header found in lowercase keeps its spelling. A missing group is added as "[Controls]",
  // after a blank line when the file has text, and a last line with no end gets one first.
  for (const Row& row : rows) EXPECT_EQ(WithSettingsGroup(row.text, "Controls", "fire=J\n"), row.after) << row.name;
}

}  // namespace
}  // namespace kestrune
