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
// file gives a document that is not readable and says why, naming the file.
HelpDocument LoadHelpDocument(const std::string& path);

// ---- Languages ----
//
// One help file may hold the help in several languages: a sequence of
// sections, each starting at a line of exactly "<!-- lang: en -->" or
// "<!-- lang: ja -->" (the browser build reads the same file the same way).
// A file without such lines is one section in whatever language it is.

struct HelpSection {
  std::string language;  // "en" or "ja"; empty for a file without language lines
  std::string markdown;  // the section's text, its language line left out

  bool operator==(const HelpSection&) const = default;
};

// The sections of a help document, in file order; never none. Text before the
// first language line belongs to the first section, so nothing is lost.
std::vector<HelpSection> SplitHelpLanguages(const std::string& markdown);

// "ja" when the first set of LC_ALL, LC_MESSAGES and LANG (null or empty
// meaning unset) names Japanese, "en" otherwise.
std::string HelpLanguageForLocale(const char* lc_all, const char* lc_messages, const char* lang);
// The same, from this process's environment.
std::string HelpLanguageFromEnvironment();

// The first section in language, or the first section when none is.
const HelpSection& ChooseHelpSection(const std::vector<HelpSection>& sections, const std::string& language);

// The language a link in the help switches to: "#ja" or "#en" when sections
// has that language; empty for every other link, which is an ordinary one.
std::string HelpLanguageOfLink(const std::string& link, const std::vector<HelpSection>& sections);
