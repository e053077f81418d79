// The settings file's names of the pad's buttons.
#include "controls/PadButtonName.h"

#include <array>
#include <utility>

#include "controls/NameMatch.h"

namespace kestrune::controls {
namespace {

// Lists each of the 16 buttons exactly once, grouped by kind rather than in the enum's order, so
// lookups search the rows instead of indexing them.
constexpr std::array<std::pair<PadButton, std::string_view>, kPadButtons> kButtonNames{{
    {PadButton::South, "South"},
    {PadButton::East, "East"},
    {PadButton::West, "West"},
    {PadButton::North, "North"},
    {PadButton::LeftShoulder, "LeftShoulder"},
    {PadButton::RightShoulder, "RightShoulder"},
    {PadButton::LeftTrigger, "LeftTrigger"},
    {PadButton::RightTrigger, "RightTrigger"},
    {PadButton::DpadUp, "DpadUp"},
    {PadButton::DpadDown, "DpadDown"},
    {PadButton::DpadLeft, "DpadLeft"},
    {PadButton::DpadRight, "DpadRight"},
    {PadButton::Start, "Start"},
    {PadButton::Back, "Back"},
    {PadButton::LeftStick, "LeftStick"},
    {PadButton::RightStick, "RightStick"},
}};

}  // namespace

std::string_view PadButtonName(PadButton button) {
  for (const auto& [each, name] : kButtonNames)
    if (each == button) return name;
  // Only a value outside the enum, such as a cast integer, gets this empty view.
  return {};  // not reached for a button the enum names
}

// Case is ignored, so "dpadup" from the settings file gives PadButton::DpadUp; a name that is no
// button's gives none.
std::optional<PadButton> PadButtonNamed(std::string_view name) {
  for (const auto& [button, each] : kButtonNames)
    if (SameNameIgnoringCase(each, name)) return button;
  return std::nullopt;
}

}  // namespace kestrune::controls
