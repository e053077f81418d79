// The message box's layout.
#include "platform/win32/MessageBoxLayout.h"

#include <algorithm>

namespace kestrune::win32 {

namespace {

// In layout pixels, multiplied by the scale.
constexpr int kMargin = 14;  // around the whole client area
constexpr int kGap = 10;     // between the icon and the text, and above the button
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;
constexpr int kReadingWidth = 360;  // where the text wraps, screen permitting

int WidthOf(const TRect& r) { return r.Right - r.Left; }
int HeightOf(const TRect& r) { return r.Bottom - r.Top; }

// Left of the text: the margin, and the icon with its gap.
int TextLeft(const MessageBoxMeasures& m) { return kMargin * m.scale + (m.icon > 0 ? m.icon + kGap * m.scale : 0); }

// The largest client area a window on the screen can have.
int RoomWidth(const MessageBoxMeasures& m) { return WidthOf(m.screen) - WidthOf(m.frame); }
int RoomHeight(const MessageBoxMeasures& m) { return HeightOf(m.screen) - HeightOf(m.frame); }

// Centred over [over_start, over_end), then into [screen_start, screen_end);
// a window longer than the screen starts where the screen does, so its
// caption and the start of its text show.
int Place(int length, int over_start, int over_end, int screen_start, int screen_end) {
  const int centred = over_start + (over_end - over_start - length) / 2;
  return std::max(screen_start, std::min(centred, screen_end - length));
}

}  // namespace

int MessageBoxWrapWidth(const MessageBoxMeasures& m) {
  return std::max(0, std::min(kReadingWidth * m.scale, RoomWidth(m) - TextLeft(m) - kMargin * m.scale));
}

MessageBoxLayout LayOutMessageBox(const MessageBoxMeasures& m) {
  const int margin = kMargin * m.scale, gap = kGap * m.scale;
  const int button_width = kButtonWidth * m.scale, button_height = kButtonHeight * m.scale;
  const int text_left = TextLeft(m);
  // The text as much as the screen has room for; the rest is cut off.
  const int text_width = std::max(0, std::min(m.text_width, RoomWidth(m) - text_left - margin));
  const int text_height = std::max(0, std::min(m.text_height, RoomHeight(m) - (margin + gap + button_height + margin)));
  const int body = std::max(text_height, m.icon);
  const int client_width = std::max(text_left + text_width + margin, button_width + 2 * margin);
  const int client_height = margin + body + gap + button_height + margin;

  MessageBoxLayout layout;
  layout.client = Rect(0, 0, client_width, client_height);
  if (m.icon > 0) layout.icon = Rect(margin, margin, margin + m.icon, margin + m.icon);
  // Beside a taller icon, the text is centred on it.
  const int text_top = margin + (body - text_height) / 2;
  layout.text = Rect(text_left, text_top, text_left + text_width, text_top + text_height);
  const int button_left = (client_width - button_width) / 2, button_top = client_height - margin - button_height;
  layout.button = Rect(button_left, button_top, button_left + button_width, button_top + button_height);

  const int width = client_width + WidthOf(m.frame), height = client_height + HeightOf(m.frame);
  const int x = Place(width, m.over.Left, m.over.Right, m.screen.Left, m.screen.Right);
  const int y = Place(height, m.over.Top, m.over.Bottom, m.screen.Top, m.screen.Bottom);
  layout.window = Rect(x, y, x + width, y + height);
  return layout;
}

}  // namespace kestrune::win32
