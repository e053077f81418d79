// The help window's place beside the game.
#include "platform/HelpPlacement.h"

#include <algorithm>

ScreenRect HelpPlacement(const ScreenRect& game, const ScreenRect& work_area, const HelpSizes& sizes) {
  const int room_right = work_area.right() - game.right() - sizes.gap;
  const int room_left = game.left - work_area.left - sizes.gap;
  const bool on_the_right = room_right >= sizes.narrowest || room_right >= room_left;
  const int room = on_the_right ? room_right : room_left;

  ScreenRect help;
  help.width = std::min(std::clamp(room, sizes.narrowest, sizes.width), work_area.width);
  help.height = std::min(sizes.height, work_area.height);
  help.left = on_the_right ? game.right() + sizes.gap : game.left - sizes.gap - help.width;
  help.top = game.top;
  // Pulled back onto the work area; where there is too little room beside the
  // game this is what makes the overlap.
  help.left = std::clamp(help.left, work_area.left, work_area.right() - help.width);
  help.top = std::clamp(help.top, work_area.top, work_area.bottom() - help.height);
  return help;
}

HelpSizes ScaledHelpSizes(int screen_scale, const HelpSizes& sizes) {
  return {sizes.width * screen_scale, sizes.height * screen_scale, sizes.narrowest * screen_scale,
          sizes.gap * screen_scale};
}
