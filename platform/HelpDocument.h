// Reads the help file for the help window: its text, or what keeps it from being read; and its languages.
#pragma once

#include <string>
#include <vector>

struct HelpDocument {
  bool readable = false;
  std::string markdown;  // the document, when readable
  std::string problem;   // a sentence for the reader, when not
};

// Reads a Markdown help file. A missing, unreadable, oversized or non-UTF-8
// file, or one whose language lines are wrong (see below), gives a document
// that is not readable and says why, naming the file.
HelpDocument LoadHelpDocument(const std::string& path);

// The text of a help file, or the sentence that says why it cannot be read
// (missing, unreadable, a directory, over 4 MiB, not UTF-8), naming the file.
// LoadHelpDocument reads through it; so does the Windows help window, which
// reads the build's rendering of the help (platform/win32/WindowsHelpFile.h).
struct HelpFileText {
  std::string text;     // when problem is empty
  std::string problem;  // a whole sentence, as HelpDocument::problem
};
HelpFileText ReadHelpFile(const std::string& path);

// "The help file PATH cannot be shown: WHY.": the sentence every reading problem is told in.
std::string HelpFileProblem(const std::string& path, const std::string& why);

// ---- Languages ----
//
// One help file may hold the help in several languages. A line of exactly
// "<!-- lang: CODE -->" (a Windows line end allowed) starts the section of
// language CODE, which must be en or ja and may start only one section. Text
// ahead of the first language line belongs to no language and is shown with
// every language; a file without language lines is all such text. The page's
// build tool (tools/render_help.py) reads a help file by the same rule:
// tests/help-languages.txt holds the cases both must give.

struct HelpSection {
  std::string language;  // "en" or "ja"
  std::string markdown;  // the section's text, its language line left out

  bool operator==(const HelpSection&) const = default;
};

struct HelpLanguages {
  std::string shared;                 // ahead of the first language line
  std::vector<HelpSection> sections;  // in file order; none in a file without language lines
  std::string problem;                // the line that breaks the rule, when one does; then nothing else is set
};

// Splits a help document into its languages. A leading byte order mark is no
// part of any text.
HelpLanguages SplitHelpLanguages(const std::string& markdown);

// "ja" when the first set of LC_ALL, LC_MESSAGES and LANG (null or empty
// meaning unset) names Japanese, "en" otherwise.
std::string HelpLanguageForLocale(const char* lc_all, const char* lc_messages, const char* lang);
// The same, from this process's environment.
std::string HelpLanguageFromEnvironment();

// The language the help is shown in to a reader who wants wish: wish when
// the help has that section, else its first section's; empty for a help
// without sections.
std::string ShownHelpLanguage(const HelpLanguages& help, const std::string& wish);

// What the help shows in language: the shared text, then that language's
// section, with a blank line put between them where the shared text does not
// end in one, so that its last paragraph does not run on into the section.
std::string HelpTextIn(const HelpLanguages& help, const std::string& language);

// The language a link in the help switches to: "#ja" or "#en" when the help
// has that section; empty for every other link, which is an ordinary one.
std::string HelpLanguageOfLink(const std::string& link, const HelpLanguages& help);
