// Where the help window opens: beside the game, so that the playfield stays in
// view while one reads. Every back-end with windows of its own asks this one
// rule, with the sizes of its own screen.
#pragma once

struct ScreenRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int right() const { return left + width; }  // one past the last column
  int bottom() const { return top + height; }
  bool operator==(const ScreenRect&) const = default;
};

struct HelpSizes {
  int width = 520;  // what the help would like to be
  int height = 600;
  int narrowest = 320;  // narrower than this it is no longer worth reading
  int gap = 8;          // between the game and the help
};

// The help's frame for a game whose frame is game, on a screen whose work area
// (the screen less its task bars) is work_area. Right of the game where at
// least the narrowest help fits or where there is more room than on the left,
// else left of it; as wide as that side has room for, between the narrowest
// and the wished-for width. Only a screen too small for both side by side gets
// an overlap. The help is always wholly on the work area, as far as it fits:
// level with the game's top where it can, no taller and no wider than the
// work area.
ScreenRect HelpPlacement(const ScreenRect& game, const ScreenRect& work_area, const HelpSizes& sizes);

// sizes for the help of a game window whose screen has the whole-number scale
// screen_scale, counted in the pixels the back-end places windows in. The
// help is a window for reading, as the message box is: it takes the screen's
// scale, never the game's zoom step, so that zooming the game leaves it as it
// was and it fits the screen at every step.
HelpSizes ScaledHelpSizes(int screen_scale, const HelpSizes& sizes = {});
