// INI groups in a file's text. Written by hand: neither Qt's settings nor
// Windows' profile functions tell on which line of the file a value stands,
// and a player told about a spoiled line must be told which.
#include "platform/SettingsGroup.h"

#include <vector>

namespace kestrune {
namespace {

struct Line {
  std::string_view text;  // without its line end
  std::size_t begin = 0;  // where it starts in the file
  std::size_t end = 0;    // where the next one starts
};

std::vector<Line> LinesOf(std::string_view text) {
  std::vector<Line> lines;
  // A UTF-8 byte order mark, as Windows' editors write one, is no part of the first line.
  std::size_t begin = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  while (begin < text.size()) {
    const std::size_t newline = text.find('\n', begin);
    const std::size_t end = newline == std::string_view::npos ? text.size() : newline + 1;
    std::string_view line = text.substr(begin, (newline == std::string_view::npos ? text.size() : newline) - begin);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back({line, begin, end});
    begin = end;
  }
  return lines;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The group a [header] line names; none for any other line.
std::optional<std::string_view> HeaderName(std::string_view line) {
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  if (line.size() < 2 || line.front() != '[' || line.back() != ']') return std::nullopt;
  return line.substr(1, line.size() - 2);
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// The group's header line and the line after its last, as indexes into lines.
struct GroupSpan {
  std::size_t header;
  std::size_t end;
};

std::optional<GroupSpan> FindSpan(const std::vector<Line>& lines, std::string_view group) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto name = HeaderName(lines[i].text);
    if (!name || !SameName(*name, group)) continue;
    std::size_t end = i + 1;
    while (end < lines.size() && !HeaderName(lines[end].text)) ++end;
    return GroupSpan{i, end};
  }
  return std::nullopt;
}

std::string WithLineEnds(std::string_view lines, std::string_view line_end) {
  std::string out;
  for (const char c : lines) {
    if (c == '\n')
      out += line_end;
    else
      out += c;
  }
  return out;
}

}  // namespace

std::optional<SettingsGroupLines> FindSettingsGroup(std::string_view text, std::string_view group) {
  const std::vector<Line> lines = LinesOf(text);
  const auto span = FindSpan(lines, group);
  if (!span) return std::nullopt;
  SettingsGroupLines found;
  found.first_line = static_cast<int>(span->header) + 2;
  for (std::size_t i = span->header + 1; i < span->end; ++i) found.lines += std::string(lines[i].text) + "\n";
  return found;
}

std::string WithSettingsGroup(std::string_view text, std::string_view group, std::string_view lines) {
  const std::vector<Line> all = LinesOf(text);
  const std::string_view line_end = text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
  const std::string header = "[" + std::string(group) + "]" + std::string(line_end);
  const auto span = FindSpan(all, group);
  if (!span) {
    std::string out(text);
    if (!out.empty() && out.back() != '\n') out += line_end;
    if (!out.empty()) out += line_end;  // a blank line between groups, as Qt writes them
    return out + header + WithLineEnds(lines, line_end);
  }
  // Blank lines that end the group stay, to part it from the next one.
  std::size_t last = span->end;
  while (last > span->header + 1 && all[last - 1].text.empty()) --last;
  std::string out(text.substr(0, all[span->header].end));
  if (out.back() != '\n') out += line_end;  // the header was the file's last line, with no end
  out += WithLineEnds(lines, line_end);
  out += text.substr(last < all.size() ? all[last].begin : text.size());
  return out;
}

}  // namespace kestrune
