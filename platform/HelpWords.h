// What every help window says in its own words, in each of the help's
// languages: its title, and the page it shows when the help file cannot be
// read. One table, so that the desktop, Windows and the page say the same.
#pragma once

#include <string>
#include <string_view>

struct HelpWords {
  const char* language;           // "en" or "ja"
  const char* title;              // the window's title over the help
  const char* unavailable_title;  // the window's title when there is no help to read
  const char* unavailable;        // the heading of the page that says so
  const char* goes_on;            // its last line: nothing else has stopped
};

// The words in language; English for any language the help does not speak.
const HelpWords& HelpWordsIn(const std::string& language);

// The page shown instead of the help is platform/HelpUnavailable.md, with
// these tokens for the heading, the problem and the line that the game goes
// on. The desktop fills it in here; the Windows and the web builds render it
// as it stands, and their help windows put the words in where the tokens are.
inline constexpr std::string_view kUnavailableHeadingToken = "@HEADING@";
inline constexpr std::string_view kUnavailableProblemToken = "@PROBLEM@";
inline constexpr std::string_view kUnavailableGoesOnToken = "@GOESON@";

// The page shown instead of the help, as Markdown: the heading, the problem
// (a path and the system's words, escaped so that nothing in it reads as
// Markdown), and the line that the game goes on.
std::string HelpUnavailableMarkdown(const std::string& language, const std::string& problem);
