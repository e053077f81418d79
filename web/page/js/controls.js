// The Controls window, where the player binds keys and pad buttons: a box
// over the game drawn from the lines the program hands over (platform/web/
// WebControlsLines.h), top to bottom. Its keys go to the program by their
// place (KeyboardEvent.code), a click or tap on a line as that line's index
// and the half of it; every rule and every word is the program's
// (platform/ControlsWindow.cpp). Beside the window, a button opens it as F2
// does. The keyboard's layout map, where the browser has one, goes to the
// program too, which names keys by it.
import {acceptsInput, program, sendControlsClick, sendControlsClose, sendControlsKey, sendLayoutKey,
  sendOpenControls} from './program.js';
import {focusPlayfield} from './keys.js';
import {page} from './window.js';

const LINE_APART = '\u001e';
const FIELD_APART = '\u001f';

let box = null;
let button = null;
let focusBefore = null;  // where the keyboard was when the box opened
// Keys down in the box, by place: the keyboard's repeats of them are dropped.
const pressed = new Set();

// The button beside the window, captioned by the program in the player's language.
export function addControlsButton(caption) {
  button = document.createElement('button');
  button.type = 'button';
  button.className = 'controls-button';
  button.textContent = caption;
  button.setAttribute('aria-haspopup', 'dialog');
  // A press keeps the keyboard where it is, as anywhere in the window.
  button.addEventListener('mousedown', (e) => e.preventDefault());
  button.addEventListener('click', () => {
    if (acceptsInput()) sendOpenControls();
  });
  page.stage.append(button);
}

// Beside the window's top right corner where there is room, else over the
// right end of its menu bar (a phone, where the window fills the screen).
export function placeControlsButton() {
  if (button === null || page.windowEl === null) return;
  const win = page.windowEl.getBoundingClientRect();
  const stage = page.stage.getBoundingClientRect();
  const gap = 8;
  const beside = win.right + gap + button.offsetWidth <= stage.right;
  button.classList.toggle('over-bar', !beside);
  button.style.top = `${win.top - stage.top}px`;
  button.style.left = beside ? `${win.right - stage.left + gap}px`
    : `${win.right - stage.left - button.offsetWidth}px`;
}

function makeBox() {
  const element = document.createElement('div');
  element.className = 'controls';
  element.setAttribute('role', 'dialog');
  element.tabIndex = -1;
  element.hidden = true;
  const header = document.createElement('header');
  const title = document.createElement('h1');
  const close = document.createElement('button');
  close.type = 'button';
  close.className = 'controls-close';
  close.textContent = '×';
  close.setAttribute('aria-label', 'Close');
  close.addEventListener('click', () => {
    if (acceptsInput()) sendControlsClose();
  });
  header.append(title, close);
  const list = document.createElement('div');
  list.className = 'controls-lines';
  list.setAttribute('role', 'listbox');
  element.append(header, list);
  element.addEventListener('keydown', (e) => onKey(e, true));
  element.addEventListener('keyup', (e) => onKey(e, false));
  // Keys lost while the box had them are let go, so none stays held.
  element.addEventListener('focusout', (e) => {
    if (!element.contains(e.relatedTarget)) pressed.clear();
  });
  document.body.append(element);
  return element;
}

// The box's keys are its own: the menus' F10 and the help's Esc are not
// told of them. Ctrl and Alt chords stay the browser's once the program has
// seen them (it says why it will not bind one).
function onKey(e, down) {
  e.stopPropagation();
  if (e.isComposing || e.metaKey || !acceptsInput()) return;
  if (down && (e.repeat || pressed.has(e.code))) {
    if (!e.ctrlKey && !e.altKey) e.preventDefault();
    return;
  }
  if (down) pressed.add(e.code);
  else pressed.delete(e.code);
  if (sendControlsKey(e.key, e.code, e, down)) e.preventDefault();
}

function lineElement(index, [kind, marks, label, value]) {
  const line = document.createElement('div');
  line.className = `controls-line ${kind}`;
  const chosen = marks.split(' ').includes('chosen');
  line.classList.toggle('chosen', chosen);
  line.classList.toggle('listening', marks.split(' ').includes('listening'));
  if (kind === 'action' || kind === 'setting' || kind === 'button') {
    line.setAttribute('role', 'option');
    line.setAttribute('aria-selected', String(chosen));
  }
  const labelEl = document.createElement('span');
  labelEl.className = 'controls-label';
  labelEl.textContent = label;
  line.append(labelEl);
  let valueEl = null;
  if (kind === 'action' || kind === 'setting') {
    valueEl = document.createElement('span');
    valueEl.className = 'controls-value';
    valueEl.textContent = value;
    if (kind === 'setting') {
      // Lower on the left, higher on the right, as Left and Right step it.
      const cell = document.createElement('span');
      cell.className = 'controls-stepper';
      const lower = document.createElement('span');
      lower.className = 'controls-step';
      lower.textContent = '◀';
      const higher = lower.cloneNode();
      higher.textContent = '▶';
      cell.append(lower, valueEl, higher);
      line.append(cell);
    } else {
      line.append(valueEl);
    }
  }
  line.addEventListener('click', (e) => {
    if (!acceptsInput()) return;
    // The dead zone's halves are either side of its value, between the arrows.
    const half = (valueEl !== null && kind === 'setting' ? valueEl : line).getBoundingClientRect();
    sendControlsClick(index, e.clientX >= half.left + half.width / 2);
  });
  return line;
}

// Shows the box, or draws it again: caption its title, text its lines,
// style the program's colours and font.
export function showControls(caption, text, style) {
  if (box === null) box = makeBox();
  const opening = box.hidden;
  if (opening) {
    focusBefore = document.activeElement;
    box.hidden = false;
  }
  box.style.setProperty('--controls-face', style.background);
  box.style.setProperty('--controls-text', style.color);
  box.style.setProperty('--controls-highlight', style.highlight);
  box.style.setProperty('--controls-highlight-text', style.highlightText);
  box.style.fontFamily = style.family;
  box.setAttribute('aria-label', caption);
  box.querySelector('header h1').textContent = caption;
  const list = box.querySelector('.controls-lines');
  const lines = text.split(LINE_APART).map((line, i) => lineElement(i, line.split(FIELD_APART)));
  list.replaceChildren(...lines);
  // It takes the keyboard as it opens; keys that reach the window elsewhere
  // later (the playfield, the memo) are its own all the same.
  if (opening) box.focus({preventScroll: true});
  list.querySelector('.chosen')?.scrollIntoView({block: 'nearest'});
}

// The window has closed: the keyboard goes back where it was.
export function hideControls() {
  if (box === null || box.hidden) return;
  box.hidden = true;
  pressed.clear();
  const before = focusBefore;
  focusBefore = null;
  if (before instanceof HTMLElement && before.isConnected && !before.hidden && before !== document.body) {
    before.focus({preventScroll: true});
  } else {
    focusPlayfield();
  }
}

// The program has ended: the box and the button go with the window.
export function removeControls() {
  box?.remove();
  box = null;
  button?.remove();
  button = null;
}

// The layout map, once the browser has it (it is asked again when the page
// comes back to the front: the player may have switched layouts meanwhile).
function readLayout() {
  navigator.keyboard?.getLayoutMap?.().then((map) => {
    if (program.ended) return;
    for (const [code, key] of map) sendLayoutKey(code, key);
  }).catch((error) => console.info('Kestrune names keys by what they type, as the layout map is not there:', error));
}

export function watchLayout() {
  readLayout();
  window.addEventListener('focus', readLayout);
}
