// The functions the page's script calls (web/page/js/program.js): each
// event, by the ids the back-end gave the page's elements, goes to the
// back-end and from there to the component's handler.
#include <emscripten/emscripten.h>

#include <cstdint>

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
