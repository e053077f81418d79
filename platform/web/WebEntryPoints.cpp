// The page's doorway into the program: the functions its script calls
// (web/page/js/program.js), each handing what the browser gave, by the ids
// the back-end gave the page's elements, on to the back-end, which
// translates it (WebKeys, WebPointer, WebPads) and calls the component's
// handler. Strings come as UTF-8 and flags as booleans.
#include <emscripten/emscripten.h>

#include "platform/web/WebBackend.h"

using kestrune::web::BrowserKey;
using kestrune::web::BrowserPointer;
using kestrune::web::PointerEvent;
using kestrune::web::WebBackend;

namespace {

using PointerHandler = void (WebBackend::*)(const PointerEvent&, const BrowserPointer&);

void ForwardPointer(PointerHandler handler, int image_id, int pointer_id, const char* type, int x, int y,
                    double client_x, double client_y, double time, int buttons, bool shift, bool alt, bool ctrl) {
  if (WebBackend* backend = WebBackend::Current())
    (backend->*handler)(PointerEvent{image_id, pointer_id, type, {x, y}, client_x, client_y, time},
                        BrowserPointer{buttons, {shift, alt, ctrl}});
}

}  // namespace

extern "C" {

// The pointer over an image's canvas: pointer_id and type as PointerEvent
// has them; x, y whole pixels of the image; client_x, client_y CSS pixels of
// the viewport; time the event's timeStamp; buttons MouseEvent.buttons. Down
// and up are the main button's only.
EMSCRIPTEN_KEEPALIVE void kestrune_web_pointer_move(int image_id, int pointer_id, const char* type, int x, int y,
                                                    double client_x, double client_y, double time, int buttons,
                                                    bool shift, bool alt, bool ctrl) {
  ForwardPointer(&WebBackend::PointerMove, image_id, pointer_id, type, x, y, client_x, client_y, time, buttons, shift,
                 alt, ctrl);
}

EMSCRIPTEN_KEEPALIVE void kestrune_web_pointer_down(int image_id, int pointer_id, const char* type, int x, int y,
                                                    double client_x, double client_y, double time, int buttons,
                                                    bool shift, bool alt, bool ctrl) {
  ForwardPointer(&WebBackend::PointerDown, image_id, pointer_id, type, x, y, client_x, client_y, time, buttons, shift,
                 alt, ctrl);
}

EMSCRIPTEN_KEEPALIVE void kestrune_web_pointer_up(int image_id, int pointer_id, const char* type, int x, int y,
                                                  double client_x, double client_y, double time, int buttons,
                                                  bool shift, bool alt, bool ctrl) {
  ForwardPointer(&WebBackend::PointerUp, image_id, pointer_id, type, x, y, client_x, client_y, time, buttons, shift,
                 alt, ctrl);
}

EMSCRIPTEN_KEEPALIVE void kestrune_web_pointer_cancel() {
  if (WebBackend* backend = WebBackend::Current()) backend->PointerCancel();
}

// key, code: KeyboardEvent.key and .code. True when the key means something
// to the game, so that the page keeps the browser from also acting on it.
EMSCRIPTEN_KEEPALIVE bool kestrune_web_key(int image_id, const char* key, const char* code, bool shift, bool alt,
                                           bool ctrl, bool down) {
  WebBackend* backend = WebBackend::Current();
  return backend != nullptr && backend->Key(image_id, BrowserKey{key, code, {shift, alt, ctrl}}, down);
}

// A key down or up elsewhere in the window (the memo, the menu bar): true
// when the playfield took it (the Controls window's key, or any key while
// that window is open), so that the page keeps everything else from it.
EMSCRIPTEN_KEEPALIVE bool kestrune_web_window_key(const char* key, const char* code, bool shift, bool alt, bool ctrl,
                                                  bool down) {
  WebBackend* backend = WebBackend::Current();
  return backend != nullptr && backend->WindowKey(BrowserKey{key, code, {shift, alt, ctrl}}, down);
}

// A key down or up in the Controls window: true when the browser is to do
// nothing more with it.
EMSCRIPTEN_KEEPALIVE bool kestrune_web_controls_key(const char* key, const char* code, bool shift, bool alt, bool ctrl,
                                                    bool down) {
  WebBackend* backend = WebBackend::Current();
  return backend != nullptr && backend->ControlsKey(BrowserKey{key, code, {shift, alt, ctrl}}, down);
}

// The Controls window's line index clicked or tapped, on its right half or not.
EMSCRIPTEN_KEEPALIVE void kestrune_web_controls_click(int index, bool right_half) {
  if (WebBackend* backend = WebBackend::Current()) backend->ControlsClick(index, right_half);
}

// The Controls window's close button.
EMSCRIPTEN_KEEPALIVE void kestrune_web_controls_close() {
  if (WebBackend* backend = WebBackend::Current()) backend->ControlsClose();
}

// The button beside the window that opens the Controls window.
EMSCRIPTEN_KEEPALIVE void kestrune_web_open_controls() {
  if (WebBackend* backend = WebBackend::Current()) backend->OpenControls();
}

// An entry of the browser's keyboard layout map (KeyboardEvent.code, and
// what that key types).
EMSCRIPTEN_KEEPALIVE void kestrune_web_layout_key(const char* code, const char* key) {
  if (WebBackend* backend = WebBackend::Current()) backend->LayoutKey(code, key);
}

EMSCRIPTEN_KEEPALIVE void kestrune_web_focus_lost(int image_id) {
  if (WebBackend* backend = WebBackend::Current()) backend->FocusLost(image_id);
}

// A pad is plugged in: true when the page is to read it.
EMSCRIPTEN_KEEPALIVE bool kestrune_web_pad_plugged(int index, const char* id, const char* mapping) {
  WebBackend* backend = WebBackend::Current();
  return backend != nullptr && backend->Pads().Plugged(index, id, mapping);
}

// A frame's reading of the pads: begin, then each pad (Gamepad.mapping), its
// buttons (pressed) and its axes in order, then end: true when the reading
// went to the game.
EMSCRIPTEN_KEEPALIVE void kestrune_web_pads_begin() {
  if (WebBackend* backend = WebBackend::Current()) backend->Pads().Begin();
}

EMSCRIPTEN_KEEPALIVE void kestrune_web_pad(const char* mapping) {
  if (WebBackend* backend = WebBackend::Current()) backend->Pads().AddPad(mapping);
}

EMSCRIPTEN_KEEPALIVE void kestrune_web_pad_button(bool pressed) {
  if (WebBackend* backend = WebBackend::Current()) backend->Pads().AddButton(pressed);
}

EMSCRIPTEN_KEEPALIVE void kestrune_web_pad_axis(double value) {
  if (WebBackend* backend = WebBackend::Current()) backend->Pads().AddAxis(value);
}

EMSCRIPTEN_KEEPALIVE bool kestrune_web_pads_end() {
  WebBackend* backend = WebBackend::Current();
  return backend != nullptr && backend->PadsRead();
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
