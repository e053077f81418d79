// Where a zoomed window puts the layout and how large its client area is.
#include "platform/ZoomLayout.h"

#include <algorithm>

namespace {

MenuBarAtStep BarAt(const ZoomLayoutRequest& request, int step) {
  return request.menu_bar ? request.menu_bar(step) : MenuBarAtStep{};
}

// Whether content of the layout's size at step, with its menu bar and what
// else surrounds it (extra_width by extra_height), fits room.
bool FitsAt(const ZoomLayoutRequest& request, int step, int extra_width, int extra_height, const ScreenRect& room,
            bool bar_counts) {
  const int bar = bar_counts ? BarAt(request, step).height : 0;
  // In 64-bit: a step far too large must say no, not overflow.
  const long long width = 1LL * request.layout_width * step + extra_width;
  const long long height = 1LL * request.layout_height * step + bar + extra_height;
  return width <= room.width && height <= room.height;
}

// The largest step from 1 up at which fits says yes; 1 where none does. The
// menu bar does not grow quite in step with the layout (its font is measured
// at each size), so each step is asked in turn rather than worked out.
template <typename Fits>
int LargestStepWhere(const ZoomLayoutRequest& request, const ScreenRect& room, const Fits& fits) {
  if (request.layout_width <= 0 || request.layout_height <= 0) return 1;
  // No step beyond the one that fits the layout alone: the bar only adds.
  const int bound = LargestZoomThatFits(request.layout_width, request.layout_height, room);
  int largest = 1;
  for (int step = 2; step <= bound; ++step)
    if (fits(step)) largest = step;
  return largest;
}

int LargestWindowedStep(const ZoomLayoutRequest& request) {
  return LargestStepWhere(request, request.work_area, [&](int step) {
    // A bar in the frame takes room all the same.
    return FitsAt(request, step, request.frame_width, request.frame_height, request.work_area, true);
  });
}

}  // namespace

ZoomLayout LayOutZoom(const ZoomLayoutRequest& request) {
  ZoomLayout layout;
  layout.largest_step = LargestWindowedStep(request);
  if (request.zoom.full_screen) {
    const ScreenRect& screen = request.monitor;
    layout.scale =
        LargestStepWhere(request, screen, [&](int step) { return FitsAt(request, step, 0, 0, screen, true); });
    const int bar = BarAt(request, layout.scale).height;
    const int width = request.layout_width * layout.scale;
    const int height = bar + request.layout_height * layout.scale;
    layout.client_width = screen.width;
    layout.client_height = screen.height;
    layout.left = (screen.width - width) / 2;
    const int bar_top = (screen.height - height) / 2;
    layout.top = bar_top + bar;
    if (bar > 0) layout.menu_bar = {layout.left, bar_top, width, bar};
    return layout;
  }
  layout.scale = std::clamp(request.zoom.step, 1, layout.largest_step);
  const MenuBarAtStep bar = BarAt(request, layout.scale);
  const int inside = bar.in_frame ? 0 : bar.height;
  layout.top = inside;
  layout.client_width = request.layout_width * layout.scale;
  layout.client_height = inside + request.layout_height * layout.scale;
  if (inside > 0) layout.menu_bar = {0, 0, layout.client_width, inside};
  return layout;
}
