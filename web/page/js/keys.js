// The keyboard on the playfield: the canvas of the image that takes keys has
// the focus from the start, and hands each press and release to the program
// as the browser names the key (its key and its place, code), once a press;
// what a key is and means is the program's to decide (platform/web/WebKeys.cpp).
// The memo keeps its keys, but Tab and Esc there lead back to the playfield.
import {acceptsInput, sendFocusLost, sendKey, sendWindowKey} from './program.js';

let playfield = null;  // {canvas, id} of the image that takes keys
// Keys down on the playfield, by their place on the keyboard (event.code):
// the key's name handed over at the press, so that its release is the same
// key whatever the layout or Shift did meanwhile, and whether the browser was
// kept from acting on it, so the keyboard's repeats are kept from it too.
const pressed = new Map();
// The playfield lost the focus while a box held the program: told once it is free.
let lostWhileBusy = false;

export function watchKeys(canvas, id) {
  playfield = {canvas, id};
  canvas.tabIndex = 0;
  canvas.classList.add('takes-keys');
  canvas.addEventListener('keydown', (e) => onKeyDown(id, e));
  canvas.addEventListener('keyup', (e) => onKeyUp(id, e));
  canvas.addEventListener('blur', () => {
    pressed.clear();
    if (acceptsInput()) sendFocusLost(id);
    else lostWhileBusy = true;
  });
}

function onKeyDown(id, e) {
  // The browser's shortcuts and the menus' keys (Alt, F10) stay theirs.
  if (e.ctrlKey || e.altKey || e.metaKey || e.isComposing || !acceptsInput()) return;
  const already = pressed.get(e.code);
  if (e.repeat || already !== undefined) {
    if (already?.prevented) e.preventDefault();
    return;
  }
  // Held from before it is handed over: a key that moves the focus away
  // (F2 opening the Controls window) is let go with the focus, not after.
  const held = {key: e.key, prevented: false};
  pressed.set(e.code, held);
  const prevented = sendKey(id, e.key, e.code, e, true);
  held.prevented = prevented;
  if (prevented) e.preventDefault();
  // Tab leads on to the memo; Shift+Tab goes back through the page as usual.
  // A Tab the program took (the Controls window's, while it is open) stays.
  if (!prevented && e.key === 'Tab' && !e.shiftKey && focusMemo()) e.preventDefault();
}

function onKeyUp(id, e) {
  const held = pressed.get(e.code);
  pressed.delete(e.code);
  if (!acceptsInput()) return;
  if (sendKey(id, held?.key ?? e.key, e.code, e, false) || held?.prevented) e.preventDefault();
}

function focusMemo() {
  const memo = playfield?.canvas.parentElement?.querySelector('textarea.memo:not([hidden])');
  memo?.focus();
  return memo !== undefined && memo !== null;
}

// Gives the playfield the focus; false where there is none.
export function focusPlayfield() {
  if (playfield === null || !playfield.canvas.isConnected || playfield.canvas.hidden) return false;
  playfield.canvas.focus({preventScroll: true});
  return true;
}

// A box has closed and the program is free again: the focus it lost meanwhile
// is told now, after the waiting handler has finished (the next task).
export function tellFocusLostWhileBusy() {
  if (!lostWhileBusy) return;
  lostWhileBusy = false;
  const id = playfield?.id;
  setTimeout(() => { if (id !== undefined && acceptsInput()) sendFocusLost(id); }, 0);
}

// Keys elsewhere in the window (the memo, the menu bar), seen before their
// target sees them: the program takes the Controls window's key (F2) from
// anywhere, and every key while that window is open; the rest go on as they
// would. Places whose press the program took, so that its repeats are kept
// from the target too.
const takenInWindow = new Set();

export function watchWindowKeys(win) {
  win.addEventListener('keydown', (e) => onWindowKey(e, true), true);
  win.addEventListener('keyup', (e) => onWindowKey(e, false), true);
}

function onWindowKey(e, down) {
  // The playfield hands over its own keys; a composing input method keeps its keys.
  if (e.target === playfield?.canvas || e.isComposing || e.metaKey || !acceptsInput()) return;
  let taken;
  if (down && e.repeat) {
    taken = takenInWindow.has(e.code);
  } else {
    taken = sendWindowKey(e.key, e.code, e, down);
    if (down && taken) takenInWindow.add(e.code);
    if (!down) takenInWindow.delete(e.code);
  }
  if (!taken) return;
  e.preventDefault();
  e.stopPropagation();
}

// The memo's own keys: Tab (either way) and Esc lead back to the playfield;
// every other key stays in the memo.
export function watchMemoKeys(memo) {
  memo.addEventListener('keydown', (e) => {
    if (e.isComposing || e.ctrlKey || e.altKey || e.metaKey) return;
    if ((e.key === 'Tab' || e.key === 'Escape') && focusPlayfield()) e.preventDefault();
  });
}
