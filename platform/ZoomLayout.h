// Where a zoomed window puts the layout and how large its client area is, at a
// zoom step or in full screen: the one layout rule both desktop windows ask
// before they size anything, so neither measures and steps back by trial.
#pragma once

#include <functional>

#include "platform/HelpPlacement.h"
#include "platform/WindowZoom.h"

// The menu bar at one step, as the window measures it (its font at that step).
struct MenuBarAtStep {
  int height = 0;  // 0 where the window has no menu bar
  // Drawn by the system in the frame, outside the client area (a Windows
  // menu bar at the screen's own scale), rather than by the window inside it.
  // In full screen there is no frame: the bar is always inside.
  bool in_frame = false;
};

struct ZoomLayoutRequest {
  int layout_width = 0;  // the layout's client size, at step 1
  int layout_height = 0;
  WindowZoom zoom;
  // The menu bar's height at any step the rule asks about; asked for steps
  // from 1 up to the one it settles on, never below 1.
  std::function<MenuBarAtStep(int step)> menu_bar;
  int frame_width = 0;   // what the frame adds around the client area: borders
  int frame_height = 0;  // and caption, not a menu bar
  ScreenRect work_area;  // a window must fit on it
  ScreenRect monitor;    // full screen covers it
};

struct ZoomLayout {
  int scale = 1;  // screen pixels per layout pixel
  // The menu bar's box in the client area; empty where it is in the frame or
  // there is none. As wide as the layout at the scale.
  ScreenRect menu_bar;
  int left = 0;  // where the layout's top left corner is, in the client area
  int top = 0;
  int client_width = 0;  // the window's client area
  int client_height = 0;
  // The largest step at which the window, frame and menu bar included, fits
  // the work area; at least 1. Zoom steps are kept at or below it.
  int largest_step = 1;
  bool operator==(const ZoomLayout&) const = default;
};

// In a window: the zoom's step as far as it fits (the largest step that does
// where it is larger), the menu bar above the layout, the client area just
// holding both. In full screen: the largest scale at which the layout and its
// bar fit the monitor, centred on it, the client area the whole monitor.
ZoomLayout LayOutZoom(const ZoomLayoutRequest& request);
