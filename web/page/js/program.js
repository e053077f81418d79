// The program as the page sees it: whether it may take an event now, and the
// entry points the wasm exports for the page's events (their C++ side is
// platform/web/WebEntryPoints.cpp; ids are the ones the back-end gave the
// page's elements through platform/web/WebPage.cpp).

export const program = {
  // A modal box is open: the program is suspended inside a handler (Asyncify)
  // and its stack is not its own until the handler has finished.
  busy: false,
  // Game, Close has run, or the program failed: nothing reaches it any more.
  ended: false,
};

// Events reach the program only while it is free to take them.
export function acceptsInput() {
  return !program.busy && !program.ended;
}

// TShiftFlag bits of platform/drawing/Types.h.
const SHIFT = 1, ALT = 2, CTRL = 4, LEFT = 8, RIGHT = 16, MIDDLE = 32;

export function shiftOf(e) {
  return (e.shiftKey ? SHIFT : 0) | (e.altKey ? ALT : 0) | (e.ctrlKey ? CTRL : 0) |
         (e.buttons & 1 ? LEFT : 0) | (e.buttons & 2 ? RIGHT : 0) | (e.buttons & 4 ? MIDDLE : 0);
}

// x, y: whole pixels of the image, outside it included while captured.
export function sendPointerMove(imageId, x, y, shift) {
  Module._kestrune_web_pointer_move(imageId, x, y, shift);
}

export function sendClick(imageId) {
  Module._kestrune_web_click(imageId);
}

// key: a code of controls/Keys.h. True when the key means something to the
// game (controls/Keys.h decides), so the browser must not also act on it.
export function sendKey(imageId, key, shift, down) {
  return Module._kestrune_web_key(imageId, key, shift, down ? 1 : 0) !== 0;
}

export function sendFocusLost(imageId) {
  Module._kestrune_web_focus_lost(imageId);
}

// The pads merged: the left stick across (-1 to 1), and bit n of buttons for
// the n-th button of controls/Gamepad.h's PadButton.
export function sendPadRead(stickX, buttons) {
  Module._kestrune_web_pad(stickX, buttons);
}

export function sendMenuPick(itemId) {
  if (acceptsInput()) Module._kestrune_web_menu(itemId);
}

export function sendTimerDue(timerId) {
  Module._kestrune_web_timer(timerId);
}

// After Close, once the closing handler has returned: the program frees its window.
export function sendFreeWindow() {
  Module._kestrune_web_free_window();
}
