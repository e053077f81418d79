// The images as canvases: each frame handed over from the program's memory
// (WebImageView in platform/web/WebViews.cpp), and the pointer over them
// turned into moves and clicks. With a mouse a click is a press and a release
// over the image, as on the desktop. With a finger or a pen, which cannot
// hover, the pointer moves while it is down and only a tap fires: a drag
// aims without shooting. A press on the playfield also gives it the
// keyboard (keys.js).
import {acceptsInput, sendClick, sendPointerMove} from './program.js';
import {watchKeys} from './keys.js';
import {closeMenus, isMenuOpen} from './menus.js';
import {page, setBox} from './window.js';

// Two presses make a double click when the second comes within this time and
// this distance (window pixels, either way) of the first: the desktop's defaults.
const DOUBLE_CLICK_MS = 500;
const DOUBLE_CLICK_DISTANCE = 2;
// A touch is a tap when it is released within this time and has never gone
// farther than this (CSS pixels, about a fingertip's wobble) from where it began.
const TAP_MS = 400;
const TAP_DISTANCE = 10;

const canvases = [];  // by image id: {canvas, context, frames, takesKeys}
// The press being tracked: {id, pointerId, clickable, touch, x, y, time, at,
// strayed (a touch that went too far to be a tap)}
let press = null;
let lastPress = null;  // {time, x, y} of the mouse press that may start a double click

// takesKeys: the canvas takes the focus and the keyboard (the playfield).
export function addCanvas(id, box, takesKeys = false) {
  const canvas = document.createElement('canvas');
  canvas.className = 'image';
  canvas.width = box.width;
  canvas.height = box.height;
  canvas.setAttribute('role', 'img');
  canvas.setAttribute('aria-label', `${page.caption} playfield`);
  setBox(canvas, box);
  canvases[id] = {canvas, context: canvas.getContext('2d'), frames: [], takesKeys};
  page.clientEl.append(canvas);
  if (takesKeys) watchKeys(canvas, id);
  canvas.addEventListener('pointermove', (e) => onPointerMove(id, e));
  canvas.addEventListener('pointerdown', (e) => onPointerDown(id, e));
  canvas.addEventListener('pointerup', (e) => onPointerUp(id, e));
  canvas.addEventListener('pointercancel', () => { press = null; });
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
}

// A pointer position in the image's own whole pixels, outside it included.
function pixelOf(id, e) {
  const canvas = canvases[id].canvas;
  const rect = canvas.getBoundingClientRect();
  return {
    x: Math.floor((e.clientX - rect.left) * canvas.width / rect.width),
    y: Math.floor((e.clientY - rect.top) * canvas.height / rect.height),
  };
}

function isTouch(e) {
  return e.pointerType === 'touch' || e.pointerType === 'pen';
}

function onPointerMove(id, e) {
  if (!acceptsInput()) return;
  if (press !== null && press.touch && press.pointerId === e.pointerId &&
      Math.hypot(e.clientX - press.x, e.clientY - press.y) > TAP_DISTANCE) press.strayed = true;
  const p = pixelOf(id, e);
  sendPointerMove(id, p.x, p.y, e);
}

function onPointerDown(id, e) {
  if (e.button !== 0 || !acceptsInput()) return;
  e.preventDefault();
  // The press itself keeps the focus where it is (the window's rule), so the
  // playfield takes it here.
  if (canvases[id].takesKeys) canvases[id].canvas.focus({preventScroll: true});
  // As on the desktop, a press outside an open menu only closes it.
  if (isMenuOpen()) {
    closeMenus();
    return;
  }
  // While the button is held, moves keep coming from wherever the pointer goes.
  canvases[id].canvas.setPointerCapture(e.pointerId);
  const p = pixelOf(id, e);
  // A finger or a pen has no hover: the press is also where the pointer now is.
  sendPointerMove(id, p.x, p.y, e);
  const touch = isTouch(e);
  let clickable = true;
  if (!touch) {
    // Written by hand, as the desktop counts: the second press of a double
    // click gives no click, and the press after it starts afresh. Taps have
    // no double: each one fires.
    const last = lastPress;
    const second = last !== null && e.timeStamp - last.time <= DOUBLE_CLICK_MS &&
                   Math.abs(p.x - last.x) <= DOUBLE_CLICK_DISTANCE && Math.abs(p.y - last.y) <= DOUBLE_CLICK_DISTANCE;
    lastPress = second ? null : {time: e.timeStamp, x: p.x, y: p.y};
    clickable = !second;
  }
  press = {id, pointerId: e.pointerId, clickable, touch, x: e.clientX, y: e.clientY, time: e.timeStamp, at: p,
           strayed: false};
}

function onPointerUp(id, e) {
  const held = press;
  if (e.button !== 0 || held === null || held.id !== id || held.pointerId !== e.pointerId) return;
  press = null;
  if (!held.clickable || !acceptsInput()) return;
  if (held.touch) {
    const tap = !held.strayed && e.timeStamp - held.time <= TAP_MS &&
                Math.hypot(e.clientX - held.x, e.clientY - held.y) <= TAP_DISTANCE;
    if (!tap) return;
    // The shot goes where the finger came down, however it wobbled.
    sendPointerMove(id, held.at.x, held.at.y, e);
    sendClick(id);
    return;
  }
  // A click is a press and a release over the image.
  const p = pixelOf(id, e);
  const canvas = canvases[id].canvas;
  if (p.x >= 0 && p.y >= 0 && p.x < canvas.width && p.y < canvas.height) sendClick(id);
}

// Lets go of a press being tracked: a box opens over it or the page hides.
export function releasePointer() {
  if (press === null) return;
  const canvas = canvases[press.id].canvas;
  if (canvas.hasPointerCapture(press.pointerId)) canvas.releasePointerCapture(press.pointerId);
  press = null;
}

// Copies a frame from the program's memory onto the canvas, at once.
export function putFrame(id, heap, pointer, width, height) {
  const entry = canvases[id];
  // An ImageData looks straight at the program's memory. The game's frames
  // take turns between two blocks, so the last two are kept: one is made
  // again only when a frame moves to a third place or the memory grows
  // (which replaces its buffer).
  let frame = entry.frames.find((f) => f.heap === heap.buffer && f.pointer === pointer &&
                                       f.imageData.width === width && f.imageData.height === height);
  if (frame === undefined) {
    const bytes = width * height * 4;
    frame = {heap: heap.buffer, pointer,
             imageData: new ImageData(new Uint8ClampedArray(heap.buffer, pointer, bytes), width, height)};
    entry.frames = [frame, ...entry.frames.slice(0, 1)];
  }
  entry.context.putImageData(frame.imageData, 0, 0);
}

document.addEventListener('visibilitychange', () => {
  if (document.hidden) releasePointer();
});
