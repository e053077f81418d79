// The pads, by the browser's Gamepad API: read once an animation frame while
// at least one pad the program reads is plugged in (never otherwise, and not
// while the page is hidden, when frames stop), and handed to the program as
// the browser shows them. Which pads are read, which button is which, how
// they merge and which readings the game is told of are the program's to
// decide (platform/web/WebPads.cpp).
import {acceptsInput, program, sendPadPlugged, sendPads} from './program.js';

const pads = new Set();  // indices of the plugged-in pads that are read
let frame = 0;           // the requested animation frame, or 0

function read() {
  const all = navigator.getGamepads();
  // A reading that cannot reach the program now waits for the next frame.
  if (!acceptsInput()) return;
  sendPads([...all].filter((pad) => pad && pad.connected));
}

function onFrame() {
  frame = 0;
  if (program.ended) return;
  read();
  if (pads.size > 0) frame = requestAnimationFrame(onFrame);
}

function plugged(pad) {
  if (!sendPadPlugged(pad)) return;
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
