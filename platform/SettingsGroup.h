// One group of an INI settings file, found and replaced in the file's text,
// leaving every other line as it was: the zoom's lines are written by Qt's
// settings or by Windows, the controls' by us, in the one file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrune {

struct SettingsGroupLines {
  std::string lines;   // the group's lines, without its [header], each ended by '\n'
  int first_line = 1;  // the number in the file of the first of them
};

// The lines of [group] (its name matched whatever the case, as Windows
// does), up to the next group's header; none where the file has no such group.
std::optional<SettingsGroupLines> FindSettingsGroup(std::string_view text, std::string_view group);

// text with [group]'s lines replaced by lines (each ended by '\n'); the group
// is added at the end where text has none. The file's line ends ("\r\n" or
// "\n") are kept, and the new lines written with them.
std::string WithSettingsGroup(std::string_view text, std::string_view group, std::string_view lines);

}  // namespace kestrune
