// The help as the Windows help window reads it: the build's rendering of the
// Markdown help (tools/render_help.py --to windows, cmark's reading
// written as Rich Text by tools/help_rtf.py), one page a language. Plain
// C++, so that it is tested natively too.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/HelpDocument.h"
#include "platform/HelpWords.h"

namespace kestrune::win32 {

// The file's first line, which tells it from the Markdown it was made of.
inline constexpr std::string_view kWindowsHelpTitle = "Kestrune help, rendered for Windows";
// Stands in the pages' font table for the face the program sets its texts in;
// the help window sets that face where the RichEdit shows this one. The build
// (help_rtf.py) is the only writer of Rich Text: the program writes none.
inline constexpr std::string_view kWindowsHelpFaceToken = "@FACE@";

// The page that says the help cannot be shown: platform/HelpUnavailable.md,
// with its tokens (platform/HelpWords.h), rendered by the build like the help
// and compiled into the program as kWindowsHelpUnavailableResource. The
// window's words and the problem go in as plain text when it is shown.
inline constexpr std::string_view kWindowsHelpUnavailableResource = "help-unavailable.win";

// A link on a page: where it points and the text it shows.
struct WindowsHelpLink {
  std::string target;  // as written in the Markdown, e.g. "#ja"
  std::string text;    // UTF-8, as shown

  bool operator==(const WindowsHelpLink&) const = default;
};

struct WindowsHelpPage {
  std::string language;                // "en", "ja", or empty in a help without languages
  std::string rtf;                     // plain ASCII
  std::vector<WindowsHelpLink> links;  // in the order they stand on the page
};

struct WindowsHelp {
  std::vector<WindowsHelpPage> pages;  // in file order; none when problem is set
  std::string problem;                 // why the help cannot be shown

  // The languages as the Markdown help's (sections without text), for
  // ShownHelpLanguage and HelpLanguageOfLink.
  HelpLanguages Languages() const;
  // The page of ShownHelpLanguage(Languages(), wish); null without pages.
  const WindowsHelpPage* PageFor(const std::string& wish) const;
};

// Reads the file's text. A text not laid out as the build writes it gives
// no pages and a problem that names the line ("line 3 ...").
WindowsHelp ParseWindowsHelp(std::string_view text);

// Reads the file at path, with the Markdown help's checks of the file
// (ReadHelpFile); the problem is then a whole sentence that names the file.
WindowsHelp LoadWindowsHelp(const std::string& path);

}  // namespace kestrune::win32
