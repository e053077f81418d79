// How large a desktop window shows the game: the layout at a whole-number
// zoom step, so that the playfield grows by whole pixels and text is drawn at
// the new size, or the whole screen at the largest step that fits. Every
// back-end with windows of its own asks these rules with its own screen.
#pragma once

#include <optional>
#include <string>

#include "platform/HelpPlacement.h"

struct WindowZoom {
  int step = 1;  // the window's scale: 1 is the layout's own pixels
  bool full_screen = false;
  bool operator==(const WindowZoom&) const = default;
};

enum class ZoomCommand { Larger, Smaller, ScreenScale, ToggleFullScreen, LeaveFullScreen };

// What a key pressed in the window does to its size: Ctrl with = or + (the
// main rows' or the keypad's) larger, Ctrl with - smaller, Ctrl+0 back to the
// screen's own scale, F11 and Alt+Enter full screen and back, Esc back from
// full screen only. None for every other key, which goes on to the game.
std::optional<ZoomCommand> ZoomCommandForKey(int key, bool ctrl, bool alt, bool full_screen);

// The largest whole step at which content of width x height (at step 1) fits
// on area; 1 where not even that fits.
int LargestZoomThatFits(int width, int height, const ScreenRect& area);

// zoom after command, with steps kept between 1 and largest (the largest that
// fits the work area); screen_scale is the screen's own whole-number scale.
// In full screen the screen sets the scale: steps wait for the window.
WindowZoom ApplyZoom(const WindowZoom& zoom, ZoomCommand command, int screen_scale, int largest);

// Full screen: content of width x height at the largest step that fits the
// screen, centred; the rest of the screen is the window's colour.
struct FullScreenLayout {
  int scale = 1;
  int left = 0;  // where the content's top left corner is, on the screen
  int top = 0;
  bool operator==(const FullScreenLayout&) const = default;
};
FullScreenLayout FullScreenPlacement(int width, int height, const ScreenRect& screen);

// The content's pixel under a screen pixel, for content drawn from offset at
// scale: whole pixels, rounded down also left of or above the content.
int ContentPixel(int screen_pixel, int offset, int scale);

// The zoom as the settings keep it, read back: its two values as the settings
// file holds them (empty where it holds none). Numbers with anything else in
// them, steps below 1 and a full-screen flag other than true or false are
// nonsense: the result is empty and problem says which value and why.
std::optional<WindowZoom> ReadZoomSetting(const std::string& step, const std::string& full_screen,
                                          std::string& problem);

// The same for settings that tell a value kept empty (nonsense too) from one
// not kept at all (none).
std::optional<WindowZoom> ReadKeptZoom(const std::optional<std::string>& step,
                                       const std::optional<std::string>& full_screen, std::string& problem);

// A kept zoom on today's screen: a step too large for it becomes the largest
// that fits.
WindowZoom FitZoom(const WindowZoom& kept, int largest);

// The zoom a window starts at: the kept one fitted to today's screen, or,
// where none is kept, the screen's own scale (as far as that fits).
WindowZoom StartZoom(const std::optional<WindowZoom>& kept, int screen_scale, int largest);

// Where the settings keep the zoom, alike on every platform: an INI group and
// its two keys, the step a decimal number and full screen true or false.
inline constexpr const char* kZoomSettingsGroup = "Window";
inline constexpr const char* kZoomStepKey = "ZoomStep";
inline constexpr const char* kFullScreenKey = "FullScreen";

// The one line a program prints (without its "kestrune: ") when it ignores
// the settings at where, for the reason given.
std::string IgnoredSettingsLine(const std::string& where, const std::string& reason);

// The one line a program prints (without its "kestrune: ") when the zoom just
// chosen cannot be written to the settings at where, for the reason given:
// the zoom holds for this run only.
std::string ZoomNotKeptLine(const std::string& where, const std::string& reason);
