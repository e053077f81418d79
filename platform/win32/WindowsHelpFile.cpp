// Reading the build's rendering of the help.
#include "platform/win32/WindowsHelpFile.h"

#include <optional>

namespace kestrune::win32 {

namespace {

// Every rtf line's text must begin with this.
constexpr std::string_view kRtfStart = "{\\rtf1";

// A refused help has no pages, only its problem.
WindowsHelp Refused(std::string problem) {
  WindowsHelp refused;
  refused.problem = std::move(problem);
  return refused;
}

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return std::nullopt;
}

// A link's target is written as one word, its spaces and other bytes
// outside printable ASCII as %XX.
std::optional<std::string> PercentDecoded(std::string_view word) {
  std::string out;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (word[i] != '%') {
      out += word[i];
      continue;
    }
    // Two characters must follow the '%': in "a%2", i is 1 and the size is 3, so the word is
    // refused.
    if (i + 2 >= word.size()) return std::nullopt;
    const auto high = HexDigit(word[i + 1]), low = HexDigit(word[i + 2]);
    if (!high || !low) return std::nullopt;
    // For example, "%4A" gives 4 * 16 + 10 = 74.
    out += static_cast<char>(*high * 16 + *low);
    i += 2;
  }
  return out;
}

}  // namespace

HelpLanguages WindowsHelp::Languages() const {
  HelpLanguages languages;
  // Pages without a language add no section, so a help without languages has none.
  for (const WindowsHelpPage& page : pages)
    if (!page.language.empty()) languages.sections.push_back({page.language, ""});
  return languages;
}

const WindowsHelpPage* WindowsHelp::PageFor(const std::string& wish) const {
  const std::string language = ShownHelpLanguage(Languages(), wish);
  for (const WindowsHelpPage& page : pages)
    if (page.language == language) return &page;
  return nullptr;
}

WindowsHelp ParseWindowsHelp(std::string_view text) {
  WindowsHelp help;
  bool has_rtf = false;  // of the last page
  // Lines are counted from 1 for the problems. An ending newline leaves the text empty, which
  // gives no extra empty line.
  for (int number = 1; !text.empty(); ++number) {
    const std::size_t feed = text.find('\n');
    std::string_view line = text.substr(0, feed);
    // The last line without a newline takes the rest of the text.
    text.remove_prefix(feed == std::string_view::npos ? text.size() : feed + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);  // a copy that took Windows line ends
    const std::string at = "line " + std::to_string(number);
    if (number == 1) {
      if (line != kWindowsHelpTitle)
        return Refused("it is not the help as the build renders it for Windows (line 1 is not \"" +
                       std::string(kWindowsHelpTitle) + "\")");
      continue;
    }
    // A line without a space has an empty rest; "page" alone is a page without a language.
    const std::size_t space = line.find(' ');
    const std::string_view keyword = line.substr(0, space);
    const std::string_view rest = space == std::string_view::npos ? "" : line.substr(space + 1);
    if (keyword == "page") {
      // Each page's text (rtf) must come before the next page starts.
      if (!help.pages.empty() && !has_rtf) return Refused(at + " starts a page before the last one has its text");
      for (const WindowsHelpPage& page : help.pages) {
        // A help without languages is one page, shown to everyone.
        if (page.language.empty() || rest.empty())
          return Refused(at + " starts a second page where one has no language");
        if (page.language == rest) return Refused(at + " starts a second \"" + std::string(rest) + "\" page");
      }
      help.pages.push_back({std::string(rest), "", {}});
      has_rtf = false;
      continue;
    }
    if (keyword != "link" && keyword != "rtf") return Refused(at + " is not a page, a link or a page's text");
    // The rtf line closes its page, so links must stand between the page line and its text.
    if (help.pages.empty() || has_rtf) return Refused(at + " stands outside a page");
    WindowsHelpPage& page = help.pages.back();
    if (keyword == "rtf") {
      if (!rest.starts_with(kRtfStart)) return Refused(at + " holds no Rich Text");
      page.rtf = rest;
      has_rtf = true;
      continue;
    }
    // A link is written as target, space, text; only the first space separates them, so the text
    // may hold spaces.
    const std::size_t gap = rest.find(' ');
    const std::optional<std::string> target = PercentDecoded(rest.substr(0, gap));
    if (gap == std::string_view::npos || !target) return Refused(at + " is a link without a target and a text");
    page.links.push_back({*target, std::string(rest.substr(gap + 1))});
  }
  if (help.pages.empty()) return Refused("it has no page");
  if (!has_rtf) return Refused("its last page has no text");
  return help;
}

WindowsHelp LoadWindowsHelp(const std::string& path) {
  const HelpFileText file = ReadHelpFile(path);
  if (!file.problem.empty()) return Refused(file.problem);
  WindowsHelp help = ParseWindowsHelp(file.text);
  // The line-numbered problem is wrapped into a sentence that names the file.
  if (!help.problem.empty()) help.problem = HelpFileProblem(path, help.problem);
  return help;
}

}  // namespace kestrune::win32
