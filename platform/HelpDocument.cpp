// Loading the help file, and choosing the language to show it in.
#include "platform/HelpDocument.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>

#include "platform/Utf8.h"

namespace {

constexpr std::size_t kMaxHelpBytes = 4 * 1024 * 1024;

HelpFileText Problem(const std::string& path, const std::string& why) { return {"", HelpFileProblem(path, why)}; }

}  // namespace

std::string HelpFileProblem(const std::string& path, const std::string& why) {
  return "The help file " + path + " cannot be shown: " + why + ".";
}

HelpFileText ReadHelpFile(const std::string& path) {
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
  if (FindBrokenUtf8(text)) return Problem(path, "it is not UTF-8 text");
  return {std::move(text), ""};
}

HelpDocument LoadHelpDocument(const std::string& path) {
  HelpFileText file = ReadHelpFile(path);
  HelpDocument doc;
  if (file.problem.empty()) {
    if (const HelpLanguages split = SplitHelpLanguages(file.text); !split.problem.empty())
      file.problem = HelpFileProblem(path, split.problem);
  }
  if (!file.problem.empty()) {
    doc.problem = std::move(file.problem);
    return doc;
  }
  doc.readable = true;
  doc.markdown = std::move(file.text);
  return doc;
}

// ---- Languages ----

namespace {

constexpr std::string_view kKnownLanguages[] = {"en", "ja"};
constexpr std::string_view kLanguageLineStart = "<!-- lang: ";
constexpr std::string_view kLanguageLineEnd = " -->";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The code a line names if it is a language line, known or not; the line is
// given without its line feed, and a Windows line end is allowed.
std::optional<std::string_view> LanguageCodeOf(std::string_view line) {
  if (line.ends_with('\r')) line.remove_suffix(1);
  if (line.size() < kLanguageLineStart.size() + kLanguageLineEnd.size() || !line.starts_with(kLanguageLineStart) ||
      !line.ends_with(kLanguageLineEnd))
    return std::nullopt;
  line.remove_prefix(kLanguageLineStart.size());
  line.remove_suffix(kLanguageLineEnd.size());
  return line;
}

bool IsKnownLanguage(std::string_view code) {
  return std::find(std::begin(kKnownLanguages), std::end(kKnownLanguages), code) != std::end(kKnownLanguages);
}

const HelpSection* FindSection(const HelpLanguages& help, std::string_view language) {
  for (const HelpSection& section : help.sections)
    if (section.language == language) return &section;
  return nullptr;
}

HelpLanguages Refused(std::string problem) {
  HelpLanguages refused;
  refused.problem = std::move(problem);
  return refused;
}

}  // namespace

HelpLanguages SplitHelpLanguages(const std::string& markdown) {
  std::string_view rest = markdown;
  if (rest.starts_with(kByteOrderMark)) rest.remove_prefix(kByteOrderMark.size());
  HelpLanguages help;
  std::vector<int> first_lines;  // where each section's language line stands
  // Only a line feed ends a line; a lone carriage return or a Unicode line
  // separator is text (the build tool's Python must not split there either).
  for (int number = 1; !rest.empty(); ++number) {
    const std::size_t feed = rest.find('\n');
    const std::size_t length = feed == std::string_view::npos ? rest.size() : feed + 1;
    const std::string_view line = rest.substr(0, length);
    rest.remove_prefix(length);
    const std::optional<std::string_view> code = LanguageCodeOf(line.substr(0, std::min(feed, length)));
    if (!code) {
      (help.sections.empty() ? help.shared : help.sections.back().markdown).append(line);
      continue;
    }
    const std::string language(*code);
    if (!IsKnownLanguage(language))
      return Refused("line " + std::to_string(number) + " names an unknown language \"" + language +
                     "\" (the help knows en and ja)");
    for (std::size_t i = 0; i < help.sections.size(); ++i)
      if (help.sections[i].language == language)
        return Refused("line " + std::to_string(number) + " starts a second \"" + language +
                       "\" section (the first starts at line " + std::to_string(first_lines[i]) + ")");
    help.sections.push_back({language, ""});
    first_lines.push_back(number);
  }
  return help;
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
  const bool japanese =
      locale.substr(0, 2) == "ja" && (locale.size() == 2 || locale[2] == '_' || locale[2] == '.' || locale[2] == '@');
  return japanese ? "ja" : "en";
}

std::string HelpLanguageFromEnvironment() {
  return HelpLanguageForLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

std::string ShownHelpLanguage(const HelpLanguages& help, const std::string& wish) {
  if (FindSection(help, wish) != nullptr) return wish;
  return help.sections.empty() ? "" : help.sections.front().language;
}

std::string HelpTextIn(const HelpLanguages& help, const std::string& language) {
  const HelpSection* section = FindSection(help, language);
  if (section == nullptr) return help.shared;
  // The shared text's last line, without its line end: it stands ahead of a
  // language line, so it has one unless the shared text is empty.
  std::string_view last = help.shared;
  const bool windows = last.ends_with("\r\n");
  if (last.ends_with('\n')) last.remove_suffix(windows ? 2 : 1);
  if (const std::size_t feed = last.rfind('\n'); feed != std::string_view::npos) last.remove_prefix(feed + 1);
  const bool blank = last.find_first_not_of(" \t") == std::string_view::npos;
  return help.shared + (blank ? "" : windows ? "\r\n" : "\n") + section->markdown;
}

std::string HelpLanguageOfLink(const std::string& link, const HelpLanguages& help) {
  if (link.size() < 2 || link[0] != '#') return "";
  const std::string language = link.substr(1);
  return FindSection(help, language) != nullptr ? language : "";
}
