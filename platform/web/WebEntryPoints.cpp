// The functions the page's script calls (web/page/js/program.js): each
// event, by the ids the back-end gave the page's elements, goes to the
// back-end and from there to the component's handler.
#include <emscripten/emscripten.h>

#include <cstdint>

#include "controls/Gamepad.h"
#include "platform/web/WebBackend.h"

using kestrune::web::WebBackend;

extern "C" {

// x, y: whole pixels of the image, which may lie outside it while the pointer
// is captured. shift: TShiftFlag bits.
EMSCRIPTEN_KEEPALIVE void kestrune_web_pointer_move(int image_id, int x, int y, int shift) {
  if (WebBackend* backend = WebBackend::Current())
    backend->PointerMove(image_id, TShiftState{static_cast<std::uint8_t>(shift)}, x, y);
}

EMSCRIPTEN_KEEPALIVE void kestrune_web_click(int image_id) {
  if (WebBackend* backend = WebBackend::Current()) backend->Click(image_id);
}

// key: a code of controls/Keys.h; down: 1 for a press, 0 for a release.
// Returns 1 when the key means something to the game.
EMSCRIPTEN_KEEPALIVE int kestrune_web_key(int image_id, int key, int shift, int down) {
  WebBackend* backend = WebBackend::Current();
  return backend != nullptr && backend->Key(image_id, key, TShiftState{static_cast<std::uint8_t>(shift)}, down != 0);
}

EMSCRIPTEN_KEEPALIVE void kestrune_web_focus_lost(int image_id) {
  if (WebBackend* backend = WebBackend::Current()) backend->FocusLost(image_id);
}

// The pads merged: the left stick across, and a bit for each button that is
// down, bit n for controls::PadButton n.
EMSCRIPTEN_KEEPALIVE void kestrune_web_pad(double stick_x, int buttons) {
  WebBackend* backend = WebBackend::Current();
  if (backend == nullptr) return;
  kestrune::controls::PadState state;
  state.stick_x = stick_x;
  for (int b = 0; b < kestrune::controls::kPadButtons; ++b) state.buttons[b] = (buttons >> b & 1) != 0;
  backend->PadRead(state);
}

EMSCRIPTEN_KEEPALIVE void kestrune_web_menu(int item_id) {
  if (WebBackend* backend = WebBackend::Current()) backend->PickMenuItem(item_id);
}

EMSCRIPTEN_KEEPALIVE void kestrune_web_timer(int timer_id) {
  if (WebBackend* backend = WebBackend::Current()) backend->TimerDue(timer_id);
}

EMSCRIPTEN_KEEPALIVE void kestrune_web_free_window() {
  if (WebBackend* backend = WebBackend::Current()) backend->FreeWindow();
}

}  // extern "C"
