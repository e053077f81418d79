// The window: its elements, their boxes and text styles, the labels, the
// scale that fits it to the screen, and the notice that takes its place once
// the program has ended. Built when the program asks (platform/web/WebPage.cpp
// names each call; WebBackend.cpp decides what to build).

import {watchWindowKeys} from './keys.js';
import {placeControlsButton} from './controls.js';

export const page = {
  stage: null,
  windowEl: null,
  clientEl: null,
  menuBar: null,
  caption: 'Kestrune',  // the window's own title, without the pause
  paused: false,
  clientWidth: 0,
  clientHeight: 0,
  block: 1,  // device pixels per window pixel
};
const labels = [];

// Places an element at its window-pixel box, scaled by the window's --s.
export function setBox(el, box, sized = true) {
  el.style.left = `calc(var(--s) * ${box.left}px)`;
  el.style.top = `calc(var(--s) * ${box.top}px)`;
  if (sized) {
    el.style.width = `calc(var(--s) * ${box.width}px)`;
    el.style.height = `calc(var(--s) * ${box.height}px)`;
  }
  if (!box.visible) el.hidden = true;
}

export function applyTextStyle(el, style) {
  el.style.backgroundColor = style.background;
  el.style.color = style.color;
  el.style.fontFamily = style.family;
  el.style.fontSize = `calc(var(--s) * ${style.pixels}px)`;
  el.style.fontWeight = style.bold ? 'bold' : 'normal';
}

export function createWindow(caption, width, height, style) {
  page.caption = caption;
  page.clientWidth = width;
  page.clientHeight = height;
  document.title = caption;
  page.stage = document.getElementById('stage');
  page.stage.textContent = '';
  const win = document.createElement('div');
  win.className = 'window';
  win.hidden = true;
  win.setAttribute('role', 'application');
  win.setAttribute('aria-label', caption);
  const bar = document.createElement('div');
  bar.className = 'menubar';
  bar.setAttribute('role', 'menubar');
  bar.setAttribute('aria-label', caption);
  // The client area lies under the menu bar, whose height is the stylesheet's.
  const client = document.createElement('div');
  client.className = 'client';
  client.style.width = `calc(var(--s) * ${width}px)`;
  client.style.height = `calc(var(--s) * ${height}px)`;
  applyTextStyle(client, style);
  win.append(bar, client);
  page.stage.append(win);
  page.windowEl = win;
  watchWindowKeys(win);
  page.menuBar = bar;
  page.clientEl = client;
  // Only the memo and the playfield (canvas.js) take the keyboard from a
  // press: presses elsewhere in the window never move the focus.
  win.addEventListener('mousedown', (e) => {
    if (!(e.target instanceof HTMLTextAreaElement)) e.preventDefault();
  });
}

// The window's new title (TForm::SetCaption): the page's and the window's.
// A pause held or let go is also said to a screen reader.
export function setTitle(caption, paused) {
  if (!paused) page.caption = caption;
  document.title = caption;
  page.windowEl?.setAttribute('aria-label', caption);
  if (paused === page.paused) return;
  page.paused = paused;
  announce(paused ? `${page.caption} is paused` : `${page.caption} goes on`);
}

// Said by a screen reader, and shown to no one: a live region of the page.
function announce(text) {
  let region = document.getElementById('announce');
  if (region === null) {
    region = document.createElement('div');
    region.id = 'announce';
    region.className = 'announce';
    region.setAttribute('role', 'status');
    region.setAttribute('aria-live', 'polite');
    document.body.append(region);
  }
  region.textContent = text;
}

export function addLabel(id, box, style, autoSize) {
  const label = document.createElement('div');
  label.className = autoSize ? 'label auto-size' : 'label';
  setBox(label, box, !autoSize);
  applyTextStyle(label, style);
  labels[id] = label;
  page.clientEl.append(label);
}

// text: what the label shows and is measured by (an empty caption comes as
// the program measures it, platform/CaptionMeasure.h).
export function setLabelText(id, text) {
  labels[id].textContent = text;
}

export function showWindow() {
  document.getElementById('loading')?.remove();
  page.windowEl.hidden = false;
  fit();
  window.addEventListener('resize', fit);
  watchPixelRatio();
}

// A change of zoom or screen changes devicePixelRatio without always
// resizing the viewport; a media query on the current ratio notices.
function watchPixelRatio() {
  const query = matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`);
  query.addEventListener('change', () => { fit(); watchPixelRatio(); }, {once: true});
}

function cssNumber(style, name) {
  const value = parseFloat(style.getPropertyValue(name));
  return Number.isFinite(value) ? value : 0;
}

// The scale of the window, in CSS pixels per window pixel. Whole device
// pixels per window pixel, so every playfield pixel is a square block of
// them, as large as the room allows. On a small screen (the stylesheet's
// --fill-screen) where whole blocks would leave more than 5% of the room
// unused, the window fills the room instead and the playfield is scaled
// nearest-neighbour: each of its pixels is then floor or ceil of the scale
// in device pixels, never more than one apart. That only where a game pixel
// takes two device pixels or more (a phone's ratio of 2 or 3), where the
// difference is too small to see; below that, whole blocks stay.
export function chooseScale({roomWidth, roomHeight, width, height, menuBar, touchTarget, ratio, fillScreen}) {
  // The menu bar is menuBar window pixels high, but never less than touchTarget CSS pixels.
  let largest = Math.min(roomWidth / width, roomHeight / (height + menuBar));
  if (menuBar * largest < touchTarget) largest = Math.min(roomWidth / width, (roomHeight - touchTarget) / height);
  largest = Math.max(0, largest);
  const block = Math.max(1, Math.floor(largest * ratio + 1e-9));
  if (fillScreen && block / ratio < 0.95 * largest && largest * ratio >= 2) return largest;
  return block / ratio;
}

// Scales the window and centres it, its corner on a device pixel.
export function fit() {
  if (!page.windowEl || !page.windowEl.isConnected) return;
  const ratio = window.devicePixelRatio || 1;
  const style = getComputedStyle(page.windowEl);
  const margin = cssNumber(style, '--page-margin');
  const fillScreen = cssNumber(style, '--fill-screen') === 1;
  // The help takes its room beside the window, except where it is a sheet over it.
  const help = document.querySelector('.help:not([hidden])');
  const helpWidth = help && !fillScreen ? help.getBoundingClientRect().width : 0;
  const roomWidth = Math.max(0, document.documentElement.clientWidth - helpWidth - 2 * margin);
  const roomHeight = Math.max(0, document.documentElement.clientHeight - 2 * margin);
  const menuBar = cssNumber(style, '--menu-bar-height');
  const touchTarget = cssNumber(style, '--touch-target');
  const scale = chooseScale({roomWidth, roomHeight, width: page.clientWidth, height: page.clientHeight,
                             menuBar, touchTarget, ratio, fillScreen});
  page.block = scale * ratio;
  const width = page.clientWidth * scale;
  const height = page.clientHeight * scale + Math.max(touchTarget, menuBar * scale);
  const snap = (v) => Math.round(Math.max(0, v) * ratio) / ratio;
  page.windowEl.style.setProperty('--s', String(scale));
  page.windowEl.style.width = `${width}px`;
  page.windowEl.style.height = `${height}px`;
  page.windowEl.style.left = `${snap(margin + (roomWidth - width) / 2)}px`;
  page.windowEl.style.top = `${snap(margin + (roomHeight - height) / 2)}px`;
  document.documentElement.dataset.block = String(Math.round(page.block * 1000) / 1000);
  placeControlsButton();
}

// Where the window was: the program has ended, or could not go on. One
// notice for both, with the way back.
export function showNotice(text, failed) {
  const stage = page.stage || document.getElementById('stage');
  if (!stage) return;
  stage.textContent = '';
  page.windowEl = null;
  const notice = document.createElement('div');
  notice.className = failed ? 'ended failed' : 'ended';
  const message = document.createElement('p');
  message.textContent = text;
  const again = document.createElement('button');
  again.type = 'button';
  again.textContent = `Start ${page.caption} again`;
  again.addEventListener('click', () => location.reload());
  notice.append(message, again);
  stage.append(notice);
  document.title = `${page.caption} (${failed ? 'stopped' : 'ended'})`;
  again.focus();
}

