// The keyboard on the playfield: the canvas of the image that takes keys has
// the focus from the start, and hands each press and release to the program
// as a code of controls/Keys.h (Windows' virtual-key numbers), once a press;
// what a key means is the program's to decide. The memo keeps its keys, but
// Tab and Esc there lead back to the playfield.
import {acceptsInput, sendFocusLost, sendKey, shiftOf} from './program.js';

// Codes of controls/Keys.h by the browser's key names.
const NAMED = new Map([
  ['ArrowLeft', 0x25], ['ArrowUp', 0x26], ['ArrowRight', 0x27], ['ArrowDown', 0x28],
  [' ', 0x20], ['Enter', 0x0D], ['Pause', 0x13], ['Escape', 0x1B], ['Tab', 0x09],
]);
const TAB = 0x09;

let playfield = null;  // {canvas, id} of the image that takes keys
// Keys down on the playfield, by their place on the keyboard (event.code):
// the code handed over and whether the browser was kept from acting on it,
// so the keyboard's repeats are kept from it too.
const pressed = new Map();
// The playfield lost the focus while a box held the program: told once it is free.
let lostWhileBusy = false;

// The code of controls/Keys.h for a key event, or null for a key the game has no code for.
export function keyCodeOf(e) {
  // The digits of the main rows by their place: a layout may need Shift for them.
  const digit = /^Digit([0-9])$/.exec(e.code);
  if (digit) return 0x30 + Number(digit[1]);
  if (e.code === 'Space') return 0x20;
  const named = NAMED.get(e.key);
  if (named !== undefined) return named;
  // A letter as the layout prints it; on a layout without Latin letters, the
  // letter of its place, as Windows' virtual keys give it.
  if (/^[a-zA-Z]$/.test(e.key)) return e.key.toUpperCase().charCodeAt(0);
  const letter = /^Key([A-Z])$/.exec(e.code);
  if (letter && e.key.length === 1 && !/^[\x20-\x7e]$/.test(e.key)) return letter[1].charCodeAt(0);
  return null;
}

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
  const held = pressed.get(e.code);
  if (e.repeat || held !== undefined) {
    if (held?.prevented) e.preventDefault();
    return;
  }
  const key = keyCodeOf(e);
  if (key === null) return;
  const prevented = sendKey(id, key, shiftOf(e), true);
  pressed.set(e.code, {key, prevented});
  if (prevented) e.preventDefault();
  // Tab leads on to the memo; Shift+Tab goes back through the page as usual.
  if (key === TAB && !e.shiftKey && focusMemo()) e.preventDefault();
}

function onKeyUp(id, e) {
  const held = pressed.get(e.code);
  pressed.delete(e.code);
  const key = held?.key ?? keyCodeOf(e);
  if (key === null || !acceptsInput()) return;
  if (sendKey(id, key, shiftOf(e), false) || held?.prevented) e.preventDefault();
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

// The memo's own keys: Tab (either way) and Esc lead back to the playfield;
// every other key stays in the memo.
export function watchMemoKeys(memo) {
  memo.addEventListener('keydown', (e) => {
    if (e.isComposing || e.ctrlKey || e.altKey || e.metaKey) return;
    if ((e.key === 'Tab' || e.key === 'Escape') && focusPlayfield()) e.preventDefault();
  });
}
