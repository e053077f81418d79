// The pads, by the browser's Gamepad API: read once an animation frame while
// at least one pad with the standard mapping is plugged in (never otherwise,
// and not while the page is hidden, when frames stop), merged into one
// reading and handed to the program when it changes or a stick is tilted.
// What the buttons and the stick mean is the program's (controls/Gamepad.h).
import {acceptsInput, program, sendPadRead} from './program.js';

// The standard mapping's buttons, in the order of controls/Gamepad.h's
// PadButton: d-pad left and right, the shoulders, the bottom face button, Start.
const BUTTONS = [14, 15, 4, 5, 0, 9];

const pads = new Set();  // indices of the plugged-in pads that are read
const toldOf = new Set();  // the pads left alone that the console has been told of
let frame = 0;           // the requested animation frame, or 0
// The last reading handed over; the first differs from any.
let lastStick = NaN;
let lastButtons = -1;

function read() {
  let stick = 0;
  let buttons = 0;
  const all = navigator.getGamepads();
  for (let i = 0; i < all.length; ++i) {
    const pad = all[i];
    if (!pad || !pad.connected || !pads.has(pad.index)) continue;
    for (let b = 0; b < BUTTONS.length; ++b)
      if (pad.buttons[BUTTONS[b]]?.pressed) buttons |= 1 << b;
    const x = pad.axes[0];
    if (Number.isFinite(x) && Math.abs(x) > Math.abs(stick)) stick = x;
  }
  // A reading that cannot reach the program now waits for the next frame.
  if (!acceptsInput()) return;
  if (buttons === lastButtons && stick === lastStick && stick === 0) return;
  lastStick = stick;
  lastButtons = buttons;
  sendPadRead(stick, buttons);
}

function onFrame() {
  frame = 0;
  if (program.ended) return;
  read();
  if (pads.size > 0) frame = requestAnimationFrame(onFrame);
}

function plugged(pad) {
  if (pad.mapping !== 'standard') {
    const which = `${pad.index} ${pad.id}`;
    if (!toldOf.has(which)) console.warn(`Kestrune: the pad "${pad.id}" has no standard mapping and is left alone.`);
    toldOf.add(which);
    return;
  }
  pads.add(pad.index);
  if (frame === 0 && !program.ended) frame = requestAnimationFrame(onFrame);
}

// A pad pulled out: the reading without it goes over at once, so whatever it
// held is let go even when it was the last.
function unplugged(pad) {
  if (!pads.delete(pad.index)) return;
  if (!program.ended) read();
  if (pads.size === 0 && frame !== 0) {
    cancelAnimationFrame(frame);
    frame = 0;
  }
}

export function watchPads() {
  if (typeof navigator.getGamepads !== 'function') return;
  window.addEventListener('gamepadconnected', (e) => plugged(e.gamepad));
  window.addEventListener('gamepaddisconnected', (e) => unplugged(e.gamepad));
  // Pads the browser already shows the page (the events came before the program).
  for (const pad of navigator.getGamepads()) if (pad && pad.connected) plugged(pad);
}
