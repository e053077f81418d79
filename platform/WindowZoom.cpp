/*
 * Turns window keys into zoom commands and applies them to a zoom step and a full-screen flag,
 * keeping each step between 1 and the largest that fits the screen size a back-end passes in. The
 * same fit rule centres full-screen content, and ContentPixel maps screen pixels back to content
 * pixels. The settings' two text values are read back into a zoom, any nonsense is reported in one
 * quoted line, and a start zoom is fitted to today's screen.
 */
#include "platform/WindowZoom.h"

#include <algorithm>
#include <charconv>

#include "controls/Keys.h"

namespace {

using namespace kestrune::controls;

bool IsLarger(int key) { return key == kKeyPlus || key == kKeyPadPlus; }
bool IsSmaller(int key) { return key == kKeyMinus || key == kKeyPadMinus; }

// A value from the settings file as the one line on stderr quotes it: control
// characters shown as ?, and no longer than a line. A file's path is quoted
// whole (longest none): cut short, it would not name the file.
std::string Quoted(const std::string& value, std::size_t longest = 40) {
  // With the default length of 40, a 50-byte value shows its first 40 bytes followed by ..., while
  // npos shows the value whole.
  std::string shown = value.substr(0, longest);
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return "\"" + shown + (value.size() > longest ? "...\"" : "\"");
}

// The largest whole number n with n * size <= room, at least 1.
int WholeStepsIn(int room, int size) { return size > 0 ? std::max(1, room / size) : 1; }

}  // namespace

std::optional<ZoomCommand> ZoomCommandForKey(int key, bool ctrl, bool alt, bool full_screen) {
  // The full-screen keys are tested before the Ctrl filter below because they take no Ctrl; any
  // key with both Ctrl and Alt gives none.
  if (key == kKeyF11 && !ctrl && !alt) return ZoomCommand::ToggleFullScreen;
  if (key == kKeyEnter && alt && !ctrl) return ZoomCommand::ToggleFullScreen;
  if (key == kKeyEscape && full_screen && !ctrl && !alt) return ZoomCommand::LeaveFullScreen;
  if (!ctrl || alt) return std::nullopt;
  if (IsLarger(key)) return ZoomCommand::Larger;
  if (IsSmaller(key)) return ZoomCommand::Smaller;
  if (key == kKey0) return ZoomCommand::ScreenScale;
  return std::nullopt;
}

int LargestZoomThatFits(int width, int height, const ScreenRect& area) {
  return std::min(WholeStepsIn(area.width, width), WholeStepsIn(area.height, height));
}

WindowZoom ApplyZoom(const WindowZoom& zoom, ZoomCommand command, int screen_scale, int largest) {
  // The max keeps the upper bound at least 1, so a largest of 0 or less still clamps every step to
  // 1.
  const auto kept = [&](int step) { return std::clamp(step, 1, std::max(1, largest)); };
  WindowZoom next = zoom;
  const bool step = command != ZoomCommand::ToggleFullScreen && command != ZoomCommand::LeaveFullScreen;
  // Step commands change nothing in full screen; only the two full-screen commands get past this.
  if (step && zoom.full_screen) return next;
  switch (command) {
    case ZoomCommand::Larger: next.step = kept(zoom.step + 1); break;
    case ZoomCommand::Smaller: next.step = kept(zoom.step - 1); break;
    case ZoomCommand::ScreenScale: next.step = kept(screen_scale); break;
    case ZoomCommand::ToggleFullScreen: next.full_screen = !zoom.full_screen; break;
    case ZoomCommand::LeaveFullScreen: next.full_screen = false; break;
  }
  return next;
}

FullScreenLayout FullScreenPlacement(int width, int height, const ScreenRect& screen) {
  FullScreenLayout layout;
  // For 320 by 240 content on a 1920 by 1080 screen the scale is min(6, 4) = 4, left is 320 and
  // top is 60. Content larger than the screen at scale 1 gets a negative offset and overhangs both
  // sides.
  layout.scale = LargestZoomThatFits(width, height, screen);
  layout.left = screen.left + (screen.width - width * layout.scale) / 2;
  layout.top = screen.top + (screen.height - height * layout.scale) / 2;
  return layout;
}

int ContentPixel(int screen_pixel, int offset, int scale) {
  // At scale 3 and offset 10, screen pixel 7 is -3 from the content and gives -1, and pixel 6 is
  // -4 and gives -2.
  const int from_content = screen_pixel - offset;
  // Division that rounds down, not towards zero: the pixel left of the
  // content is -1, not 0.
  return from_content >= 0 ? from_content / scale : -((-from_content + scale - 1) / scale);
}

std::optional<WindowZoom> ReadZoomSetting(const std::string& step, const std::string& full_screen,
                                          std::string& problem) {
  problem.clear();
  // Both empty gives none with problem left empty, which is how a caller tells no setting from a
  // nonsense one.
  if (step.empty() && full_screen.empty()) return std::nullopt;
  WindowZoom zoom;
  if (!step.empty()) {
    const char* end = step.data() + step.size();
    const auto [stop, error] = std::from_chars(step.data(), end, zoom.step);
    // from_chars accepts no sign or leading space and stops at the first non-digit, so "+2" and
    // "2x" fail; a number too large for int sets an error.
    if (error != std::errc{} || stop != end || zoom.step < 1) {
      problem = "the zoom step " + Quoted(step) + " is not a whole number of 1 or more";
      return std::nullopt;
    }
  }
  // Only the exact lowercase words count; an empty value beside a given step means windowed.
  if (full_screen == "true") {
    zoom.full_screen = true;
  } else if (!full_screen.empty() && full_screen != "false") {
    problem = "full screen is " + Quoted(full_screen) + ", neither true nor false";
    return std::nullopt;
  }
  return zoom;
}

std::optional<WindowZoom> ReadKeptZoom(const std::optional<std::string>& step,
                                       const std::optional<std::string>& full_screen, std::string& problem) {
  problem.clear();
  // Unlike ReadZoomSetting, a value that is kept but empty is nonsense here, and is quoted as two
  // quote marks.
  if (step && step->empty()) {
    problem = "the zoom step " + Quoted("") + " is not a whole number of 1 or more";
    return std::nullopt;
  }
  if (full_screen && full_screen->empty()) {
    problem = "full screen is " + Quoted("") + ", neither true nor false";
    return std::nullopt;
  }
  return ReadZoomSetting(step.value_or(""), full_screen.value_or(""), problem);
}

WindowZoom FitZoom(const WindowZoom& kept, int largest) {
  WindowZoom fitted = kept;
  // Only the step is fitted; full_screen stays as it was kept.
  fitted.step = std::clamp(kept.step, 1, std::max(1, largest));
  return fitted;
}

WindowZoom StartZoom(const std::optional<WindowZoom>& kept, int screen_scale, int largest) {
  return FitZoom(kept.value_or(WindowZoom{screen_scale, false}), largest);
}

std::string IgnoredSettingsLine(const std::string& where, const std::string& reason) {
  return "ignoring the window settings in " + Quoted(where, std::string::npos) + ": " + reason +
         "; the window starts at the screen's scale";
}

std::string ZoomNotKeptLine(const std::string& where, const std::string& reason) {
  return "the window's zoom could not be kept in " + Quoted(where, std::string::npos) + ": " + reason;
}
