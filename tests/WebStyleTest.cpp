// The page's colours and fonts as CSS: plain colours channel by channel,
// system colours by their role, font names that cannot break out of their
// quotes, and Japanese Gothics that fall back to the font the page serves.
#include "platform/web/WebStyle.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using kestrune::web::CssColor;
using kestrune::web::CssFontFamily;
using kestrune::web::CssFontPixels;

constexpr const char* kParent = "rgb(1, 2, 3)";

struct ColorCase {
  const char* name;
  TColor color;
  std::string css;
};
void PrintTo(const ColorCase& c, std::ostream* os) { *os << c.name; }
class Color : public ::testing::TestWithParam<ColorCase> {};

TEST_P(Color, IsTheCssOfItsValueOrRole) { EXPECT_EQ(CssColor(GetParam().color, kParent), GetParam().css); }

const ColorCase kColors[] = {
    {"Black", clBlack, "rgb(0, 0, 0)"},
    {"White", clWhite, "rgb(255, 255, 255)"},
    // Each channel in its place: red is the high byte.
    {"RedChannel", RGB(200, 0, 0), "rgb(200, 0, 0)"},
    {"GreenChannel", RGB(0, 200, 0), "rgb(0, 200, 0)"},
    {"BlueChannel", RGB(0, 0, 200), "rgb(0, 0, 200)"},
    {"Mixed", RGB(17, 34, 51), "rgb(17, 34, 51)"},
    // System colours: the light scheme's colour for the role.
    {"WindowBackground", clWindow, "rgb(255, 255, 255)"},
    {"WindowText", clWindowText, "rgb(0, 0, 0)"},
    {"Highlight", clHighlight, "rgb(0, 0, 128)"},
    {"HighlightText", clHighlightText, "rgb(255, 255, 255)"},
    {"ButtonFace", clBtnFace, "rgb(192, 192, 192)"},
    {"ButtonText", clBtnText, "rgb(0, 0, 0)"},
    // A role the page has no colour for keeps what stands behind it.
    {"UnknownRoleTakesTheParent", kSystemColorFlag | 1, kParent},
    {"RoleBeyondEveryTableTakesTheParent", kSystemColorFlag | 0x00FFFFFF, kParent},
};
INSTANTIATE_TEST_SUITE_P(Values, Color, ::testing::ValuesIn(kColors),
                         [](const ::testing::TestParamInfo<ColorCase>& row) { return std::string(row.param.name); });

// The Gothic list as the page serves it: its own web font first, generic last.
const std::string kGothics =
    "\"Kestrune Gothic\", \"IPAPGothic\", \"IPA PGothic\", \"IPAGothic\", \"Noto Sans CJK JP\", \"VL PGothic\", "
    "\"TakaoPGothic\", \"MS PGothic\", sans-serif";

TFont FontNamed(const std::string& name, int height = -12) {
  TFont font;
  font.Name = name;
  font.Height = height;
  return font;
}

struct FamilyCase {
  const char* name;
  std::string font_name;
  std::string family;
};
void PrintTo(const FamilyCase& c, std::ostream* os) { *os << c.name; }
class Family : public ::testing::TestWithParam<FamilyCase> {};

TEST_P(Family, NamesTheFontThenTheGothics) {
  EXPECT_EQ(CssFontFamily(FontNamed(GetParam().font_name)), GetParam().family);
}

const FamilyCase kFamilies[] = {
    // The layout's Japanese Gothics are not on the player's machine: the
    // Gothic served with the page stands in, with nothing ahead of it.
    {"FullWidthMsPGothic", "ＭＳ Ｐゴシック", kGothics},
    {"FullWidthMsGothic", "ＭＳ ゴシック", kGothics},
    {"MsPGothic", "MS PGothic", kGothics},
    {"MsGothic", "MS Gothic", kGothics},
    {"MsUiGothic", "MS UI Gothic", kGothics},
    {"NoName", "", kGothics},
    // Any other font first, quoted, and the Gothics behind it for the
    // Japanese texts.
    {"OtherFont", "MS Sans Serif", "\"MS Sans Serif\", " + kGothics},
    {"NameLikeAGothicButNotOne", "MS PGothic Bold", "\"MS PGothic Bold\", " + kGothics},
    // A name cannot end its quotes or the rule early.
    {"QuoteInTheName", "Evil\", red; x: \"", "\"Evil\\\", red; x: \\\"\", " + kGothics},
    {"BackslashInTheName", "A\\B", "\"A\\\\B\", " + kGothics},
    {"ControlCharactersDropped", "Line\nBreak\t\x01", "\"LineBreak\", " + kGothics},
    {"JapaneseNameKept", "游ゴシック", "\"游ゴシック\", " + kGothics},
};
INSTANTIATE_TEST_SUITE_P(Names, Family, ::testing::ValuesIn(kFamilies),
                         [](const ::testing::TestParamInfo<FamilyCase>& row) { return std::string(row.param.name); });

// Negative is the character height, which CSS's font-size is; positive the
// cell height, taken as the same; 0 the default size.
TEST(FontPixels, TheCharacterHeightWhateverTheSign) {
  EXPECT_EQ(CssFontPixels(FontNamed("x", -15)), 15);
  EXPECT_EQ(CssFontPixels(FontNamed("x", 15)), 15);
  EXPECT_EQ(CssFontPixels(FontNamed("x", -1)), 1);
  EXPECT_EQ(CssFontPixels(FontNamed("x", 0)), 13);
}

}  // namespace
