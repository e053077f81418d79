// The layout's system colours and fonts, named once for every back-end: which
// role each system colour plays, and which font names mean the layout's
// Japanese Gothic. A back-end only says what a role or a Gothic is on its
// target.
#pragma once

#include <string>

#include "platform/drawing/Color.h"

enum class ColorRole { kWindow, kWindowText, kHighlight, kHighlightText, kButtonFace, kButtonText };

struct SystemColorRow {
  TColor color;    // clWindow and the others
  ColorRole role;  // the part it plays on a desktop
  TColor classic;  // the colour of that role in the classic light scheme, for a target with no palette
};

// The row of a system colour; null for a plain colour and for a system colour
// no layout uses, which a back-end shows as the colour of the parent.
const SystemColorRow* FindSystemColor(TColor color);

// The Gothic the layouts name, as Windows names it: in Japanese, and in
// English, which every Windows also knows it by. A back-end that looks for
// the layout's own face asks for these.
inline constexpr const char* kLayoutGothicJapanese = "ＭＳ Ｐゴシック";
inline constexpr const char* kLayoutGothicEnglish = "MS PGothic";

// Whether name is the layout's Japanese Gothic, by any of the names Windows
// gives it. No other desktop has a face by these names.
bool IsJapaneseGothicName(const std::string& name);

// Installed Japanese Gothic families, the most wanted first. The game's texts
// are partly Japanese, so every font falls back to one of them.
inline constexpr const char* kGothicFamilies[] = {"IPAPGothic",       "IPA PGothic", "IPAGothic",
                                                  "Noto Sans CJK JP", "VL PGothic",  "TakaoPGothic"};
