// The help's Markdown as Rich Text, for the Windows help window's RichEdit.
#pragma once

#include <string>
#include <vector>

// A link in the converted text: what it shows and where it points.
struct HelpRtfLink {
  std::string text;    // UTF-8, as shown
  std::string target;  // as written, e.g. "#ja"

  bool operator==(const HelpRtfLink&) const = default;
};

struct HelpRtf {
  std::string rtf;  // plain ASCII: every other character is a \u escape
  std::vector<HelpRtfLink> links;
};

// Converts the Markdown the help is written in: headings, paragraphs, bullet
// lists, block quotes, tables (one line a row, cells split by tabs), strong
// and emphasised text, code spans, backslash escapes and links (underlined,
// and listed in links for the window to make clickable). Anything else is
// kept as its plain text, so nothing of the help is lost. face is the font
// the text is set in; body_points its size.
HelpRtf HelpMarkdownToRtf(const std::string& markdown, const std::string& face, int body_points = 10);
