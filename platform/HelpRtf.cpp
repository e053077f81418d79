// Markdown to RTF for the help window on Windows. Written out here rather
// than taken from a library: no Markdown library is built for the Windows
// target, and the help uses a small, fixed subset of the syntax.
#include "platform/HelpRtf.h"

#include <cctype>
#include <cstdint>
#include <string_view>

#include "platform/Utf8.h"

namespace {

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

// Also drops a trailing '\r', so a Windows line end leaves no mark in the text; TrimLeft leaves a
// leading '\r' alone.
std::string_view Trim(std::string_view s) {
  s = TrimLeft(s);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Text for RTF: its three special characters escaped, and every character
// outside ASCII as \uN? with N the signed UTF-16 unit, as RTF wants.
std::string Escape(std::string_view text) {
  std::string out;
  // Characters below 0x20 other than tab match no branch below, so they are left out of the
  // output.
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Character character = DecodeUtf8At(text, i);
    i += character.length;
    const char32_t c = character.code_point;
    if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\t') {
      out += "\\tab ";
    } else if (c >= 0x20 && c < 0x80) {
      out += static_cast<char>(c);
    } else if (c >= 0x80) {
      const auto unit = [&out](std::uint32_t u) {
        out += "\\u" + std::to_string(static_cast<std::int16_t>(static_cast<std::uint16_t>(u))) + "?";
      };
      if (c >= 0x10000) {
        unit(0xD800 + ((c - 0x10000) >> 10));
        unit(0xDC00 + ((c - 0x10000) & 0x3FF));
      } else {
        unit(c);
      }
    }
  }
  return out;
}

class Converter {
 public:
  // RTF counts font sizes in half points, so 10 points gives \fs20. Colour 2 of the table is the
  // one links are drawn in (\cf2). The group opened here is closed by Finish.
  Converter(const std::string& face, int body_points) : body_half_points_(body_points * 2) {
    rtf_ = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil " + Escape(face) +
           ";}}{\\colortbl;\\red0\\green0\\blue0;\\red0\\green64\\blue160;}\\f0\\fs" +
           std::to_string(body_half_points_) + " ";
  }

  // A blank line ends the open block; a comment line is skipped without ending it, so a language
  // mark does not split a paragraph. Headings, items, quotes and table rows are then tested in
  // that order.
  void Line(std::string_view line) {
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty()) return EndBlock();
    if (StartsWith(trimmed, "<!--")) return;  // comments, the language marks among them
    if (trimmed.front() == '#') return Heading(trimmed);
    // Each item is a block of its own, so the one before is closed first.
    if (StartsWith(trimmed, "- ") || StartsWith(trimmed, "* ")) {
      EndBlock();
      kind_ = Kind::Item;
      text_ = std::string(trimmed.substr(2));
      return;
    }
    // Consecutive '>' lines join into one quote; the marker and the spaces after it are dropped.
    if (trimmed.front() == '>') {
      if (kind_ != Kind::Quote) EndBlock();
      kind_ = Kind::Quote;
      return Append(Trim(trimmed.substr(1)));
    }
    if (trimmed.front() == '|') return TableRow(trimmed);
    // A plain line starts a paragraph only after no block or a table, so a plain line after an
    // item or quote joins that item or quote.
    if (kind_ == Kind::None || kind_ == Kind::Table) {
      EndBlock();
      kind_ = Kind::Paragraph;
    }
    Append(trimmed);
  }

  // Closes the last block and then the group the constructor opened; it is meant to be called
  // once, at the end.
  HelpRtf Finish() {
    EndBlock();
    rtf_ += "}";
    return {std::move(rtf_), std::move(links_)};
  }

 private:
  enum class Kind { None, Paragraph, Item, Quote, Table };

  // Words are kept raw; inline marks are read only when the block ends, so a mark may span lines.
  void Append(std::string_view words) {
    // Lines of one paragraph join with a space, as Markdown joins them.
    if (!text_.empty()) text_ += ' ';
    text_ += words;
  }

  // level is at least one, since Line calls this only on '#'. The sizes are points for a 10-point
  // body and scale with it: level 1 with a 12-point body (24 half points) gives 18 * 24 / 20 = 21
  // points, \fs42; six or more marks take the last size.
  void Heading(std::string_view line) {
    EndBlock();
    std::size_t level = 0;
    while (level < line.size() && line[level] == '#') ++level;
    const int sizes[] = {0, 18, 14, 12, 11, 10, 10};
    const int points = sizes[level > 6 ? 6 : level] * body_half_points_ / 20;
    rtf_ += "\\pard\\sb240\\sa120\\b\\fs" + std::to_string(points * 2) + " " + Inline(Trim(line.substr(level))) +
            "\\b0\\fs" + std::to_string(body_half_points_) + "\\par\n";
  }

  // A separator row starts a table too but is not counted, so the first row with text is the
  // header, set in bold. For "| Key | Action |" the outer bars go and "Key" and "Action" are
  // joined by \tab, aligned at the tab stop \tx2600.
  void TableRow(std::string_view line) {
    if (kind_ != Kind::Table) {
      EndBlock();
      kind_ = Kind::Table;
      table_row_ = 0;
    }
    // The row of dashes under the header is layout only.
    if (line.find_first_not_of("|-: \t") == std::string_view::npos) return;
    std::string cells;
    line.remove_prefix(1);
    if (!line.empty() && line.back() == '|') line.remove_suffix(1);
    for (std::size_t start = 0;;) {
      const std::size_t bar = line.find('|', start);
      if (!cells.empty()) cells += "\\tab ";
      cells += Inline(Trim(line.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start)));
      if (bar == std::string_view::npos) break;
      start = bar + 1;
    }
    const bool header = table_row_++ == 0;
    rtf_ +=
        "\\pard\\li240\\tx2600\\sa60" + std::string(header ? "\\b " : " ") + cells + (header ? "\\b0" : "") + "\\par\n";
  }

  // Headings and table rows are written as their lines come; only paragraphs, items and quotes
  // wait here. \fi-240\li480 hangs the bullet 240 twips left of the text, whose tab stop is at
  // 480.
  void EndBlock() {
    const std::string text = Inline(text_);
    switch (kind_) {
      case Kind::Paragraph: rtf_ += "\\pard\\sa120 " + text + "\\par\n"; break;
      case Kind::Item: rtf_ += "\\pard\\fi-240\\li480\\tx480\\sa60 \\bullet\\tab " + text + "\\par\n"; break;
      case Kind::Quote: rtf_ += "\\pard\\li480\\sa120\\i " + text + "\\i0\\par\n"; break;
      case Kind::None:
      case Kind::Table: break;
    }
    kind_ = Kind::None;
    text_.clear();
  }

  // Strong, emphasis, code and links inside a block. A mark without its
  // closing partner is plain text.
  std::string Inline(std::string_view s) {
    // plain is where the unwritten plain text begins; flush escapes it up to a mark before the
    // mark's own output is added.
    std::string out;
    std::size_t plain = 0;
    const auto flush = [&](std::size_t to) { out += Escape(s.substr(plain, to - plain)); };
    for (std::size_t i = 0; i < s.size();) {
      // "\*" gives a literal "*"; a backslash before anything but ASCII punctuation stays as
      // written.
      if (s[i] == '\\' && i + 1 < s.size() && std::ispunct(static_cast<unsigned char>(s[i + 1]))) {
        // A backslash makes the mark after it plain text.
        flush(i);
        out += Escape(s.substr(i + 1, 1));
        i = plain = i + 2;
        continue;
      }
      // Strong and emphasis recurse, so marks nest inside them, while code and link text are
      // escaped only. "****" has nothing between its marks and is left plain.
      if (StartsWith(s.substr(i), "**")) {
        const std::size_t end = s.find("**", i + 2);
        if (end != std::string_view::npos && end > i + 2) {
          flush(i);
          out += "{\\b " + Inline(s.substr(i + 2, end - i - 2)) + "}";
          i = plain = end + 2;
          continue;
        }
      } else if (s[i] == '*' || s[i] == '_') {
        const std::size_t end = s.find(s[i], i + 1);
        // Emphasis needs text right after its opening mark: "a * b * c" stays plain.
        if (end != std::string_view::npos && end > i + 1 && s[i + 1] != ' ') {
          flush(i);
          out += "{\\i " + Inline(s.substr(i + 1, end - i - 1)) + "}";
          i = plain = end + 1;
          continue;
        }
      } else if (s[i] == '`') {
        const std::size_t end = s.find('`', i + 1);
        if (end != std::string_view::npos) {
          flush(i);
          out += "{\\f0 " + Escape(s.substr(i + 1, end - i - 1)) + "}";
          i = plain = end + 1;
          continue;
        }
      } else if (s[i] == '[') {
        // A link needs "](" and a later ')'; its target is not shown. Links are listed as blocks
        // are converted, which keeps the document's order, nested ones included.
        const std::size_t close = s.find("](", i + 1);
        const std::size_t end = close == std::string_view::npos ? close : s.find(')', close + 2);
        if (end != std::string_view::npos) {
          flush(i);
          const std::string_view text = s.substr(i + 1, close - i - 1);
          const std::string_view target = s.substr(close + 2, end - close - 2);
          links_.push_back({std::string(text), std::string(target)});
          out += "{\\ul\\cf2 " + Escape(text) + "}";
          i = plain = end + 1;
          continue;
        }
      }
      ++i;
    }
    flush(s.size());
    return out;
  }

  std::string rtf_;
  std::vector<HelpRtfLink> links_;
  Kind kind_ = Kind::None;
  std::string text_;
  int table_row_ = 0;
  // The body size in half points, the unit \fs takes.
  int body_half_points_;
};

}  // namespace

// start <= size makes the text after the last '\n' a line even when empty, so a last line without
// a newline is still read.
HelpRtf HelpMarkdownToRtf(const std::string& markdown, const std::string& face, int body_points) {
  Converter converter(face, body_points);
  std::size_t start = 0;
  while (start <= markdown.size()) {
    std::size_t end = markdown.find('\n', start);
    if (end == std::string::npos) end = markdown.size();
    converter.Line(std::string_view(markdown).substr(start, end - start));
    start = end + 1;
  }
  return converter.Finish();
}
