// The timers: one setTimeout per armed timer (the program's side is WebTimer
// in platform/web/WebTimer.cpp, which arms it again after every tick).
// While the page is hidden no timer runs: time does not pass for the game
// while no one can see it, and on return each timer runs out after what was
// left of its interval, so nothing is skipped and nothing comes in a burst.
import {program, sendTimerDue} from './program.js';

// timer id -> {handle: the setTimeout's, or null while the page is hidden,
//              due: performance.now() when it runs out, left: ms left when paused}
export const timers = new Map();
// Ticks that fell due while a box held the program.
const dueWhileBusy = new Set();

function start(id, timer) {
  timer.due = performance.now() + timer.left;
  timer.handle = setTimeout(() => runOut(id), timer.left);
}

function pause(timer) {
  if (timer.handle === null) return;
  clearTimeout(timer.handle);
  timer.handle = null;
  timer.left = Math.max(0, timer.due - performance.now());
}

function cancel(id) {
  const timer = timers.get(id);
  if (timer !== undefined) clearTimeout(timer.handle);
  timers.delete(id);
  dueWhileBusy.delete(id);
}

function arm(id, ms) {
  cancel(id);
  if (program.ended) return;
  const timer = {handle: null, due: 0, left: ms};
  timers.set(id, timer);
  if (!document.hidden) start(id, timer);
}

// The program asks for a tick interval ms from now; 0 cancels.
export function armTimer(id, interval) {
  if (interval > 0) arm(id, interval); else cancel(id);
}

function runOut(id) {
  timers.delete(id);
  if (program.ended) return;
  // The program is waiting for a box: the tick comes once it is closed.
  if (program.busy) {
    dueWhileBusy.add(id);
    return;
  }
  sendTimerDue(id);
}

// A box has closed: ticks that fell due meanwhile come after the handler has
// finished, as the next tasks.
export function runDueWhileBusy() {
  const due = [...dueWhileBusy];
  dueWhileBusy.clear();
  for (const id of due) arm(id, 0);
}

export function stopAllTimers() {
  for (const timer of timers.values()) clearTimeout(timer.handle);
  timers.clear();
  dueWhileBusy.clear();
}

document.addEventListener('visibilitychange', () => {
  for (const [id, timer] of timers) {
    if (document.hidden) pause(timer);
    else if (timer.handle === null) start(id, timer);
  }
});
