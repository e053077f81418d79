// Loading the help file, and choosing the language to show it in.
#include "platform/HelpDocument.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>
#include <system_error>

namespace {

constexpr std::size_t kMaxHelpBytes = 4 * 1024 * 1024;

bool IsValidUtf8(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    int extra = 0;
    unsigned min = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3, min = 0x10000;
    } else {
      return false;
    }
    if (i + static_cast<std::size_t>(extra) >= s.size()) return false;
    unsigned code = c & (0x3Fu >> extra);
    for (int k = 1; k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((cc & 0xC0) != 0x80) return false;
      code = (code << 6) | (cc & 0x3Fu);
    }
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

HelpDocument Problem(const std::string& path, const std::string& why) {
  HelpDocument doc;
  doc.problem = "The help file " + path + " cannot be shown: " + why + ".";
  return doc;
}

}  // namespace

HelpDocument LoadHelpDocument(const std::string& path) {
  if (path.empty()) return Problem("(none)", "no help file has been named");
  // The name is UTF-8; read as such, Windows opens it by its wide name, not
  // through the ANSI code page that may not hold its characters.
  const std::filesystem::path file(std::u8string(path.begin(), path.end()));
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) return Problem(path, "it is a directory");
  // errno is cleared first: a failed open that sets none must not report a stale one.
  errno = 0;
  std::ifstream in(file, std::ios::binary);
  if (!in) return Problem(path, errno != 0 ? std::strerror(errno) : "it cannot be opened");
  std::string text;
  char buffer[65536];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxHelpBytes) return Problem(path, "it is larger than 4 MiB");
  }
  if (in.bad()) return Problem(path, "it could not be read to the end");
  if (!IsValidUtf8(text)) return Problem(path, "it is not UTF-8 text");
  HelpDocument doc;
  doc.readable = true;
  doc.markdown = std::move(text);
  return doc;
}

// ---- Languages ----

namespace {

constexpr const char* kLanguageLines[][2] = {
    {"<!-- lang: en -->", "en"},
    {"<!-- lang: ja -->", "ja"},
};

// The language a line starts a section of, or nothing. A Windows line end is
// allowed, so a file saved with CR LF still splits.
const char* LanguageOfLine(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  for (const auto& [marker, language] : kLanguageLines)
    if (line == marker) return language;
  return nullptr;
}

}  // namespace

std::vector<HelpSection> SplitHelpLanguages(const std::string& markdown) {
  std::vector<HelpSection> sections;
  std::string before_first;  // text ahead of the first language line
  std::size_t start = 0;
  while (start < markdown.size()) {
    std::size_t end = markdown.find('\n', start);
    end = end == std::string::npos ? markdown.size() : end + 1;
    const std::string_view line(markdown.data() + start, end - start);
    std::string_view bare = line;
    if (!bare.empty() && bare.back() == '\n') bare.remove_suffix(1);
    if (const char* language = LanguageOfLine(bare)) {
      sections.push_back({language, sections.empty() ? std::move(before_first) : std::string()});
    } else {
      (sections.empty() ? before_first : sections.back().markdown).append(line);
    }
    start = end;
  }
  if (sections.empty()) sections.push_back({"", std::move(before_first)});
  return sections;
}

std::string HelpLanguageForLocale(const char* lc_all, const char* lc_messages, const char* lang) {
  // The order in which the C library itself settles the language of messages.
  std::string_view locale;
  for (const char* value : {lc_all, lc_messages, lang}) {
    if (value != nullptr && *value != '\0') {
      locale = value;
      break;
    }
  }
  // "ja", "ja_JP.UTF-8", "ja_JP@...", but not a longer language code such as "jam".
  const bool japanese = locale.substr(0, 2) == "ja" &&
                        (locale.size() == 2 || locale[2] == '_' || locale[2] == '.' || locale[2] == '@');
  return japanese ? "ja" : "en";
}

std::string HelpLanguageFromEnvironment() {
  return HelpLanguageForLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

const HelpSection& ChooseHelpSection(const std::vector<HelpSection>& sections, const std::string& language) {
  for (const HelpSection& section : sections)
    if (section.language == language) return section;
  return sections.front();
}

std::string HelpLanguageOfLink(const std::string& link, const std::vector<HelpSection>& sections) {
  if (link.size() < 2 || link[0] != '#') return "";
  const std::string language = link.substr(1);
  for (const HelpSection& section : sections)
    if (!section.language.empty() && section.language == language) return language;
  return "";
}
