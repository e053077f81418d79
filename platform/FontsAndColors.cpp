// The system colours' roles and the Gothic's names.
#include "platform/FontsAndColors.h"

#include <algorithm>
#include <iterator>

namespace {

// clang-format off
constexpr SystemColorRow kSystemColors[] = {
    {clWindow,        ColorRole::kWindow,        RGB(255, 255, 255)},
    {clWindowText,    ColorRole::kWindowText,    RGB(0, 0, 0)},
    {clHighlight,     ColorRole::kHighlight,     RGB(0, 0, 128)},
    {clHighlightText, ColorRole::kHighlightText, RGB(255, 255, 255)},
    {clBtnFace,       ColorRole::kButtonFace,    RGB(192, 192, 192)},
    {clBtnText,       ColorRole::kButtonText,    RGB(0, 0, 0)},
};
// clang-format on

// The Gothic the layouts name, in Japanese and in English, and its relatives.
constexpr const char* kJapaneseGothicNames[] = {kLayoutGothicJapanese, "ＭＳ ゴシック", kLayoutGothicEnglish,
                                                "MS Gothic", "MS UI Gothic"};

}  // namespace

const SystemColorRow* FindSystemColor(TColor color) {
  const auto row = std::find_if(std::begin(kSystemColors), std::end(kSystemColors),
                                [color](const SystemColorRow& r) { return r.color == color; });
  return row == std::end(kSystemColors) ? nullptr : row;
}

bool IsJapaneseGothicName(const std::string& name) {
  return std::any_of(std::begin(kJapaneseGothicNames), std::end(kJapaneseGothicNames),
                     [&name](const char* gothic) { return name == gothic; });
}
