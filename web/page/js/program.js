// The program as the page sees it: whether it may take an event now, and the
// entry points the wasm exports for the page's events (their C++ side is
// platform/web/WebEntryPoints.cpp; ids are the ones the back-end gave the
// page's elements through platform/web/WebPage.cpp). The page hands over what
// the browser gives, as the browser names it; what it means to the game is
// the program's to decide (platform/web/WebKeys.cpp, WebPointer.cpp, WebPads.cpp).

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

// An entry point that takes strings or answers: ccall puts strings in the
// program's memory for the call, and reads a bool as one. A call whose handler waits for a box gives
// a promise, not the program's answer: true only when the program said so.
function call(name, returns, types, args) {
  return Module.ccall(name, returns, types, args) === true;
}

// The pointer over an image's canvas: e the PointerEvent as the browser gave
// it, at its point in the image's whole pixels (outside it included while
// captured). Down and up are the main button's.
function sendPointer(name, imageId, e, at) {
  Module.ccall(name, null,
               ['number', 'number', 'string', 'number', 'number', 'number', 'number', 'number', 'number',
                'boolean', 'boolean', 'boolean'],
               [imageId, e.pointerId, e.pointerType, at.x, at.y, e.clientX, e.clientY, e.timeStamp, e.buttons,
                e.shiftKey, e.altKey, e.ctrlKey]);
}

export function sendPointerMove(imageId, e, at) {
  sendPointer('kestrune_web_pointer_move', imageId, e, at);
}

export function sendPointerDown(imageId, e, at) {
  sendPointer('kestrune_web_pointer_down', imageId, e, at);
}

export function sendPointerUp(imageId, e, at) {
  sendPointer('kestrune_web_pointer_up', imageId, e, at);
}

// A press ends without a click: the page is hidden, the browser took the pointer.
export function sendPointerCancel() {
  Module._kestrune_web_pointer_cancel();
}

// A key down or up on the image's canvas: key and code as the browser names
// them (KeyboardEvent.key and .code), e's modifier keys with them. True when
// the key means something to the game, so the browser must not also act on it.
export function sendKey(imageId, key, code, e, down) {
  return call('kestrune_web_key', 'boolean',
              ['number', 'string', 'string', 'boolean', 'boolean', 'boolean', 'boolean'],
              [imageId, key, code, e.shiftKey, e.altKey, e.ctrlKey, down]);
}

// A key down or up elsewhere in the window (the memo, the menu bar): true
// when the playfield took it (F2, or any key while the Controls window is
// open), so that nothing else may act on it.
export function sendWindowKey(key, code, e, down) {
  return call('kestrune_web_window_key', 'boolean', ['string', 'string', 'boolean', 'boolean', 'boolean', 'boolean'],
              [key, code, e.shiftKey, e.altKey, e.ctrlKey, down]);
}

// A key down or up in the Controls window: true when the browser must not also act on it.
export function sendControlsKey(key, code, e, down) {
  return call('kestrune_web_controls_key', 'boolean', ['string', 'string', 'boolean', 'boolean', 'boolean', 'boolean'],
              [key, code, e.shiftKey, e.altKey, e.ctrlKey, down]);
}

// The Controls window's line index clicked or tapped, on its right half or not.
export function sendControlsClick(index, rightHalf) {
  Module.ccall('kestrune_web_controls_click', null, ['number', 'boolean'], [index, rightHalf]);
}

export function sendControlsClose() {
  Module._kestrune_web_controls_close();
}

// The button beside the window that opens the Controls window.
export function sendOpenControls() {
  Module._kestrune_web_open_controls();
}

// An entry of the browser's keyboard layout map: what the key at code types.
export function sendLayoutKey(code, key) {
  Module.ccall('kestrune_web_layout_key', null, ['string', 'string'], [code, key]);
}

export function sendFocusLost(imageId) {
  Module._kestrune_web_focus_lost(imageId);
}

// A pad plugged in: true when the program reads it (its mapping names its buttons).
export function sendPadPlugged(pad) {
  return call('kestrune_web_pad_plugged', 'boolean', ['number', 'string', 'string'], [pad.index, pad.id, pad.mapping]);
}

// This frame's pads as the browser shows them: each one's mapping, its
// buttons (pressed or not) and its axes, in the browser's order. True when
// the reading went to the game.
export function sendPads(pads) {
  Module._kestrune_web_pads_begin();
  for (const pad of pads) {
    Module.ccall('kestrune_web_pad', null, ['string'], [pad.mapping]);
    for (const button of pad.buttons) Module._kestrune_web_pad_button(button.pressed === true);
    for (const axis of pad.axes) Module._kestrune_web_pad_axis(axis);
  }
  return call('kestrune_web_pads_end', 'boolean', [], []);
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
