// Colours and fonts as CSS.
#include "platform/web/WebStyle.h"

#include <cstdio>

#include "platform/FontsAndColors.h"

namespace kestrune::web {

namespace {

// The web font the page serves (see web/page/kestrune.css), then the same face
// installed locally and the other Japanese Gothics, then the layout's own for
// a browser on Windows, by the name every Windows knows.
std::string GothicFamilies() {
  std::string families = "\"Kestrune Gothic\"";
  for (const char* gothic : kGothicFamilies) families += std::string(", \"") + gothic + "\"";
  return families + ", \"" + kLayoutGothicEnglish + "\", sans-serif";
}

// A family name quoted for CSS: quotes and backslashes escaped, control
// characters dropped, so a name from the layout cannot break the rule.
std::string QuotedFamily(const std::string& name) {
  std::string quoted = "\"";
  for (const char c : name) {
    if (static_cast<unsigned char>(c) < 0x20) continue;
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

std::string CssColor(TColor color, const std::string& parent) {
  if (IsSystemColor(color)) {
    const SystemColorRow* row = FindSystemColor(color);
    if (row == nullptr) return parent;
    color = row->classic;
  }
  char text[32];
  std::snprintf(text, sizeof text, "rgb(%d, %d, %d)", GetRValue(color), GetGValue(color), GetBValue(color));
  return text;
}

std::string CssFontFamily(const TFont& font) {
  // The game's texts are partly Japanese, so every font falls back to a Gothic.
  static const std::string gothics = GothicFamilies();
  if (IsJapaneseGothicName(font.Name) || font.Name.empty()) return gothics;
  return QuotedFamily(font.Name) + ", " + gothics;
}

int CssFontPixels(const TFont& font) {
  if (font.Height == 0) return 13;
  return font.Height < 0 ? -font.Height : font.Height;
}

}  // namespace kestrune::web
