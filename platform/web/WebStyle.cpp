// Colours and fonts as CSS.
#include "platform/web/WebStyle.h"

#include <cstdio>

namespace kestrune::web {

namespace {

// The Windows system colour indices the layouts use, with the colour that
// role has in the classic light scheme.
struct SystemColorRow {
  TColor color;
  const char* css;
};
constexpr SystemColorRow kSystemColors[] = {
    {kSystemColorFlag | 5, "rgb(255, 255, 255)"},   // clWindow
    {kSystemColorFlag | 8, "rgb(0, 0, 0)"},         // clWindowText
    {kSystemColorFlag | 13, "rgb(0, 0, 128)"},      // clHighlight
    {kSystemColorFlag | 14, "rgb(255, 255, 255)"},  // clHighlightText
    {kSystemColorFlag | 15, "rgb(192, 192, 192)"},  // clBtnFace
    {kSystemColorFlag | 18, "rgb(0, 0, 0)"},        // clBtnText
};

// The web font the page serves (see web/page/kestrune.css), then the same face
// installed locally, then other Japanese Gothics by name.
constexpr const char* kGothicFamilies =
    "\"Kestrune Gothic\", \"IPAPGothic\", \"IPA PGothic\", \"Noto Sans CJK JP\", \"VL PGothic\", "
    "\"MS PGothic\", sans-serif";

bool IsJapaneseGothicName(const std::string& name) {
  return name == "ＭＳ Ｐゴシック" || name == "ＭＳ ゴシック" || name == "MS PGothic" || name == "MS Gothic" ||
         name == "MS UI Gothic";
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
    for (const SystemColorRow& row : kSystemColors)
      if (row.color == color) return row.css;
    return parent;
  }
  char text[32];
  std::snprintf(text, sizeof text, "rgb(%d, %d, %d)", GetRValue(color), GetGValue(color), GetBValue(color));
  return text;
}

std::string CssFontFamily(const TFont& font) {
  // The game's texts are partly Japanese, so every font falls back to a Gothic.
  if (IsJapaneseGothicName(font.Name) || font.Name.empty()) return kGothicFamilies;
  return QuotedFamily(font.Name) + ", " + kGothicFamilies;
}

int CssFontPixels(const TFont& font) {
  if (font.Height == 0) return 13;
  return font.Height < 0 ? -font.Height : font.Height;
}

}  // namespace kestrune::web
