// The page's half of the browser back-end. The program's half is
// platform/web/: WebPage.cpp calls the functions of KestrunePage below (one
// EM_JS shim each), and the page calls back through the entry points of
// WebEntryPoints.cpp (program.js). Each concern has its module: the window
// and its scale (window.js), the menu bar (menus.js), the canvases and the
// pointer (canvas.js), the keyboard (keys.js), the pads (pads.js), the
// timers (timers.js), the memo (memo.js), the message box (box.js), the
// help (help.js) and the Controls window (controls.js).
import {program, sendFreeWindow} from './program.js';
import * as win from './window.js';
import * as menus from './menus.js';
import * as canvas from './canvas.js';
import * as timers from './timers.js';
import * as memo from './memo.js';
import * as pads from './pads.js';
import * as box from './box.js';
import * as help from './help.js';
import * as controls from './controls.js';

// The program has ended, or failed: no timer runs, no event reaches it, and
// the page says so where the window was. One way for both; only a program
// that ended by itself (Game, Close) frees its window, once the closing
// handler has returned; a failed one may be in no state to.
function end(failure) {
  const closing = failure === undefined;
  if (program.ended && closing) return;
  program.ended = true;
  timers.stopAllTimers();
  menus.closeMenus();
  const notice = () => {
    help.removeHelp();
    controls.removeControls();
    box.removeBoxes();
    win.showNotice(closing ? `${win.page.caption} has ended.` : `${win.page.caption} stopped: ${failure}`, !closing);
  };
  if (!closing) {
    notice();
    return;
  }
  setTimeout(() => {
    sendFreeWindow();
    notice();
  }, 0);
}

// What the program calls (platform/web/WebPage.cpp). Tests and the test build's
// hooks reach the page through this object too.
const KestrunePage = {
  createWindow(caption, width, height, style) {
    win.createWindow(caption, width, height, style);
    menus.watchMenus();
  },
  addMenuBarItem: menus.addMenuBarItem,
  addSubmenuItem: menus.addSubmenuItem,
  addSubmenuSeparator: menus.addSubmenuSeparator,
  addCanvas: canvas.addCanvas,
  putFrame: canvas.putFrame,
  addLabel: win.addLabel,
  setLabelText: win.setLabelText,
  addMemo: memo.addMemo,
  armTimer: timers.armTimer,
  showWindow() {
    win.showWindow();
    memo.focusFirstControl();
    pads.watchPads();
    controls.watchLayout();
  },
  setTitle: win.setTitle,
  runMessageBox: box.runMessageBox,
  showHelp: help.showHelp,
  endProgram: () => end(),
  addControlsButton: controls.addControlsButton,
  showControls: controls.showControls,
  hideControls: controls.hideControls,
  // The armed timers, for the tests to see that none is left.
  timers: timers.timers,
};
globalThis.KestrunePage = KestrunePage;

const STOPPED = 'kestrune stopped: ';

// The program's wasm, compiled as it streams in, from when this module runs
// rather than from when kestrune.js does, which comes after it: the request is
// the one index.html preloads. A server that sends it with another type than
// application/wasm gets it compiled once it is all in.
const wasmUrl = 'kestrune.wasm';
const compiling = WebAssembly.compileStreaming(fetch(wasmUrl, {credentials: 'same-origin'}))
  .catch(() => fetch(wasmUrl, {credentials: 'same-origin'}).then((r) => r.arrayBuffer()).then(WebAssembly.compile));

// emscripten's settings for the program: kestrune.js, loaded after this
// module, reads the global Module.
globalThis.Module = {
  instantiateWasm(imports, receive) {
    compiling.then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
      .catch((error) => end(`cannot start the program: ${error}`));
    return {};  // the exports come later, through receive
  },
  print: (text) => console.log(text),
  printErr: (text) => {
    console.warn(text);
    // main reports what kept the program from starting as "kestrune stopped:
    // why"; its other lines ("kestrune: ...") are warnings, and it goes on.
    if (text.startsWith(STOPPED)) end(text.slice(STOPPED.length));
  },
  onAbort: (what) => end(String(what)),
};

if ('serviceWorker' in navigator) {
  // Caches the game's files so that it plays offline after the first visit;
  // only once the page has what it needs, so that on a slow line its copies
  // never share the line with the files the window waits for.
  addEventListener('load', () => {
    navigator.serviceWorker.register('sw.js').catch((error) => console.warn('Kestrune plays online only:', error));
  }, {once: true});
}
