// The player's controls wired to the game's window by the game's own geometry.
#include "game/PlayerControlsWiring.h"

#include <array>

#include "game/Unit1.h"
#include "platform/PlayfieldControls.h"

TPlayfieldControls& WirePlayerControls(TForm1& window) {
  std::array<int, kestrune::controls::kLineActions> line_x{};
  static_assert(kestrune::controls::kLineActions == kLadderLines, "a line key for each ladder line");
  for (int line = 0; line < kLadderLines; ++line) line_x[line] = LadderLineX(window.Image2->Width, line);
  // One-switch play starts a game as the menu's Start does: through its
  // handler as the menu holds it, so that whatever the menu's click reaches,
  // the switch reaches too.
  return *new TPlayfieldControls(window, *window.Image2, *window.Timer1, line_x, GunX + kGunHalfWidth, [&window] {
    if (window.Start1->OnClick) window.Start1->OnClick(window.Start1);
  });
}
