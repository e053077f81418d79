// The images as canvases: each frame handed over from the program's memory
// (WebImageView in platform/web/WebViews.cpp), and the pointer over them
// handed to the program as the browser gives it, in the image's pixels; what
// makes a click or a tap is the program's to decide (platform/web/WebPointer.cpp).
// A press on the playfield also gives it the keyboard (keys.js).
import {acceptsInput, sendPointerCancel, sendPointerDown, sendPointerMove, sendPointerUp} from './program.js';
import {watchKeys} from './keys.js';
import {closeMenus, isMenuOpen} from './menus.js';
import {page, setBox} from './window.js';

const canvases = [];  // by image id: {canvas, context, frames, takesKeys}
// The press that holds the pointer captured: {id, pointerId}.
let captured = null;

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
  canvas.addEventListener('pointercancel', (e) => onPointerCancel(e));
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

function onPointerMove(id, e) {
  if (!acceptsInput()) return;
  sendPointerMove(id, e, pixelOf(id, e));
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
  captured = {id, pointerId: e.pointerId};
  sendPointerDown(id, e, pixelOf(id, e));
}

function onPointerUp(id, e) {
  if (e.button !== 0) return;
  if (captured?.pointerId === e.pointerId) captured = null;
  if (acceptsInput()) sendPointerUp(id, e, pixelOf(id, e));
}

function onPointerCancel(e) {
  if (captured?.pointerId === e.pointerId) captured = null;
  if (acceptsInput()) sendPointerCancel();
}

// Lets go of a press being held: a box opens over it (the program has let
// go of it already) or the page hides.
export function releasePointer() {
  if (captured === null) return;
  const canvas = canvases[captured.id].canvas;
  if (canvas.hasPointerCapture(captured.pointerId)) canvas.releasePointerCapture(captured.pointerId);
  captured = null;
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
  if (!document.hidden) return;
  releasePointer();
  if (acceptsInput()) sendPointerCancel();
});
