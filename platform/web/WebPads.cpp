// The standard mapping's buttons by the game's pad buttons, and the merge of a frame's pads.
#include "platform/web/WebPads.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace kestrune::web {

namespace {

using controls::PadButton;
using controls::PadState;

struct ButtonRow {
  PadButton button;
  std::size_t standard_index;  // its index in the standard mapping's Gamepad.buttons
};

// clang-format off
constexpr std::array kButtonRows{
  ButtonRow{PadButton::DpadLeft,      14},
  ButtonRow{PadButton::DpadRight,     15},
  ButtonRow{PadButton::LeftShoulder,  4},
  ButtonRow{PadButton::RightShoulder, 5},
  ButtonRow{PadButton::South,         0},
  ButtonRow{PadButton::Start,         9},
  ButtonRow{PadButton::East,          1},
  ButtonRow{PadButton::West,          2},
  ButtonRow{PadButton::North,         3},
  // The triggers are buttons 6 and 7, pressed past the browser's own threshold.
  ButtonRow{PadButton::LeftTrigger,   6},
  ButtonRow{PadButton::RightTrigger,  7},
  ButtonRow{PadButton::DpadUp,        12},
  ButtonRow{PadButton::DpadDown,      13},
  ButtonRow{PadButton::Back,          8},
  ButtonRow{PadButton::LeftStick,     10},
  ButtonRow{PadButton::RightStick,    11},
};
// clang-format on
static_assert(kButtonRows.size() == controls::kPadButtons, "every pad button has its place in the standard mapping");

constexpr std::size_t kLeftStickAcross = 0;  // the standard mapping's axes[0]

// Compares the stick and every button, so End can tell whether this frame's merged reading differs
// from the last one it returned.
bool SameReading(const PadState& a, const PadState& b) {
  return a.stick_x == b.stick_x && std::equal(std::begin(a.buttons), std::end(a.buttons), std::begin(b.buttons));
}

}  // namespace

bool IsReadable(std::string_view mapping) { return mapping == "standard"; }

PadState PadStateOf(const BrowserPad& pad) {
  PadState state;
  // A pad without the standard mapping gives back the default state unchanged, so its button
  // numbers are never read.
  if (!IsReadable(pad.mapping)) return state;
  // A standard index past the end of pressed counts as up: a pad that reports only 12 buttons
  // leaves DpadLeft (14) and DpadRight (15) up.
  for (const ButtonRow& row : kButtonRows)
    state.SetDown(row.button, row.standard_index < pad.pressed.size() && pad.pressed[row.standard_index]);
  // Only axes[0] is read; a pad with no axes keeps the default stick_x.
  if (kLeftStickAcross < pad.axes.size()) state.stick_x = pad.axes[kLeftStickAcross];
  return state;
}

WebPads::WebPads(std::function<void(const std::string&)> tell_console) : tell_console_(std::move(tell_console)) {}

bool WebPads::Plugged(int index, std::string_view id, std::string_view mapping) {
  if (IsReadable(mapping)) return true;
  // Slot and name together form the key, so the same unreadable model in two slots is told of once
  // per slot, and a replug into the same slot is not told of again.
  std::string which = std::to_string(index) + " " + std::string(id);
  if (std::find(told_of_.begin(), told_of_.end(), which) == told_of_.end()) {
    tell_console_("Kestrune: the pad \"" + std::string(id) + "\" has no standard mapping and is left alone.");
    told_of_.push_back(std::move(which));
  }
  return false;
}

void WebPads::Begin() { frame_.clear(); }

// Each AddPad opens a new pad that the following AddButton and AddAxis calls fill; calls made
// before any AddPad are dropped.
void WebPads::AddPad(std::string_view mapping) { frame_.push_back({std::string(mapping), {}, {}}); }

void WebPads::AddButton(bool pressed) {
  if (!frame_.empty()) frame_.back().pressed.push_back(pressed);
}

void WebPads::AddAxis(double value) {
  if (!frame_.empty()) frame_.back().axes.push_back(value);
}

std::optional<PadState> WebPads::End() {
  PadState merged;
  // Clearing here as well as in Begin keeps pads from carrying over into a frame whose Begin never
  // came.
  for (const BrowserPad& pad : frame_) merged.Merge(PadStateOf(pad));
  frame_.clear();
  // A reading is dropped only if it equals the last one returned and the stick is exactly 0; a
  // stick held at 0.3 returns the same reading every frame.
  if (last_told_ && SameReading(merged, *last_told_) && merged.stick_x == 0) return std::nullopt;
  last_told_ = merged;
  return merged;
}

}  // namespace kestrune::web
