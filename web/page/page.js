// The page's half of the browser back-end: builds the window's elements when
// the program asks (platform/web/WebPage.cpp), scales it sharply, and turns
// pointer, menu and timer events into calls of the program's entry points.
'use strict';

// Window sizes the page adds around the program's client area, in window pixels.
const MENU_BAR_HEIGHT = 19;
const PAGE_MARGIN = 8;  // CSS pixels kept free around the window
// Two presses make a double click when the second comes within this time and
// this distance (window pixels, either way) of the first: the desktop's defaults.
const DOUBLE_CLICK_MS = 500;
const DOUBLE_CLICK_DISTANCE = 2;
// TShiftFlag bits of platform/drawing/Types.h.
const SHIFT = 1, ALT = 2, CTRL = 4, LEFT = 8, RIGHT = 16, MIDDLE = 32;

const KestrunePage = {
  stage: null,
  windowEl: null,
  clientEl: null,
  menuBar: null,
  helpPanel: null,
  caption: 'Kestrune',
  clientWidth: 0,
  clientHeight: 0,
  block: 1,          // device pixels per window pixel
  canvases: [],      // by image id: {canvas, context, frames}
  labels: [],
  menus: new Map(),  // menu bar id -> {title, popup}
  openMenu: null,
  timers: new Map(), // timer id -> setTimeout handle
  dueWhileBusy: new Set(),
  busy: false,       // a modal box is open: the program is inside a handler
  ended: false,
  pointer: null,     // the press being tracked on a canvas: {id, pointerId, clickable}
  lastPress: null,   // {time, x, y} of the press that may start a double click

  // Events reach the program only while it is free to take them.
  acceptsInput() { return !this.busy && !this.ended; },

  createWindow(caption, width, height, style) {
    this.caption = caption;
    this.clientWidth = width;
    this.clientHeight = height;
    document.title = caption;
    this.stage = document.getElementById('stage');
    this.stage.textContent = '';
    const win = document.createElement('div');
    win.className = 'window';
    win.hidden = true;
    win.setAttribute('role', 'application');
    win.setAttribute('aria-label', caption);
    const bar = document.createElement('div');
    bar.className = 'menubar';
    bar.setAttribute('role', 'menubar');
    const client = document.createElement('div');
    client.className = 'client';
    setBox(client, {left: 0, top: MENU_BAR_HEIGHT, width, height, visible: true});
    applyTextStyle(client, style);
    win.append(bar, client);
    this.stage.append(win);
    this.windowEl = win;
    this.menuBar = bar;
    this.clientEl = client;
    // Only the memo takes the keyboard: presses elsewhere in the window never
    // move the focus away from it.
    win.addEventListener('mousedown', (e) => {
      if (!(e.target instanceof HTMLTextAreaElement)) e.preventDefault();
    });
    document.addEventListener('pointerdown', (e) => {
      if (this.openMenu && !this.menuBar.contains(e.target)) this.closeMenus();
    });
    document.addEventListener('keydown', (e) => {
      if (e.key === 'Escape' && !this.busy && this.helpPanel && !this.helpPanel.hidden) this.closeHelp();
    });
  },

  // One entry of the menu bar or of a submenu, with the item's own caption.
  menuElement(className, id, caption) {
    const element = document.createElement('div');
    element.className = className;
    element.setAttribute('role', 'menuitem');
    element.textContent = caption;
    element.dataset.menuId = id;
    return element;
  },

  addMenuBarItem(id, caption, hasSubmenu) {
    const title = this.menuElement('menu-title', id, caption);
    this.menuBar.append(title);
    if (!hasSubmenu) {
      title.addEventListener('click', () => { this.closeMenus(); this.pick(id); });
      return;
    }
    const popup = document.createElement('div');
    popup.className = 'menu-popup';
    popup.setAttribute('role', 'menu');
    popup.hidden = true;
    title.setAttribute('aria-haspopup', 'true');
    title.append(popup);
    this.menus.set(id, {title, popup});
    title.addEventListener('click', (e) => {
      if (popup.contains(e.target)) return;
      if (this.openMenu === id) this.closeMenus(); else this.openMenuOf(id);
    });
    // As on the desktop, once one menu is open the others open on hover.
    title.addEventListener('pointerenter', () => {
      if (this.openMenu !== null && this.openMenu !== id) this.openMenuOf(id);
    });
  },

  addSubmenuItem(parentId, id, caption) {
    const item = this.menuElement('menu-item', id, caption);
    item.addEventListener('click', () => { this.closeMenus(); this.pick(id); });
    this.menus.get(parentId).popup.append(item);
  },

  addSubmenuSeparator(parentId) {
    const line = document.createElement('div');
    line.className = 'menu-separator';
    this.menus.get(parentId).popup.append(line);
  },

  openMenuOf(id) {
    this.closeMenus();
    const menu = this.menus.get(id);
    menu.popup.hidden = false;
    menu.title.classList.add('open');
    this.openMenu = id;
  },

  closeMenus() {
    for (const {title, popup} of this.menus.values()) {
      popup.hidden = true;
      title.classList.remove('open');
    }
    this.openMenu = null;
  },

  pick(id) {
    if (this.acceptsInput()) Module._kestrune_web_menu(id);
  },

  addCanvas(id, box) {
    const canvas = document.createElement('canvas');
    canvas.className = 'image';
    canvas.width = box.width;
    canvas.height = box.height;
    setBox(canvas, box);
    const entry = {canvas, context: canvas.getContext('2d'), frames: []};
    this.canvases[id] = entry;
    this.clientEl.append(canvas);
    canvas.addEventListener('pointermove', (e) => this.onPointerMove(id, e));
    canvas.addEventListener('pointerdown', (e) => this.onPointerDown(id, e));
    canvas.addEventListener('pointerup', (e) => this.onPointerUp(id, e));
    canvas.addEventListener('pointercancel', () => { this.pointer = null; });
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  },

  // A pointer position in the image's own whole pixels, outside it included.
  pixelOf(id, e) {
    const canvas = this.canvases[id].canvas;
    const rect = canvas.getBoundingClientRect();
    return {
      x: Math.floor((e.clientX - rect.left) * canvas.width / rect.width),
      y: Math.floor((e.clientY - rect.top) * canvas.height / rect.height),
    };
  },

  shiftOf(e) {
    return (e.shiftKey ? SHIFT : 0) | (e.altKey ? ALT : 0) | (e.ctrlKey ? CTRL : 0) |
           (e.buttons & 1 ? LEFT : 0) | (e.buttons & 2 ? RIGHT : 0) | (e.buttons & 4 ? MIDDLE : 0);
  },

  onPointerMove(id, e) {
    if (!this.acceptsInput()) return;
    const p = this.pixelOf(id, e);
    Module._kestrune_web_pointer_move(id, p.x, p.y, this.shiftOf(e));
  },

  onPointerDown(id, e) {
    if (e.button !== 0 || !this.acceptsInput()) return;
    e.preventDefault();
    // As on the desktop, a press outside an open menu only closes it.
    if (this.openMenu !== null) {
      this.closeMenus();
      return;
    }
    const canvas = this.canvases[id].canvas;
    // While the button is held, moves keep coming from wherever the pointer goes.
    canvas.setPointerCapture(e.pointerId);
    const p = this.pixelOf(id, e);
    // A finger or a pen has no hover: the press is also where the pointer now is.
    Module._kestrune_web_pointer_move(id, p.x, p.y, this.shiftOf(e));
    // Written by hand, as the desktop counts: the second press of a double
    // click gives no click, and the press after it starts afresh.
    const last = this.lastPress;
    const second = last !== null && e.timeStamp - last.time <= DOUBLE_CLICK_MS &&
                   Math.abs(p.x - last.x) <= DOUBLE_CLICK_DISTANCE && Math.abs(p.y - last.y) <= DOUBLE_CLICK_DISTANCE;
    this.lastPress = second ? null : {time: e.timeStamp, x: p.x, y: p.y};
    this.pointer = {id, pointerId: e.pointerId, clickable: !second};
  },

  onPointerUp(id, e) {
    const press = this.pointer;
    if (e.button !== 0 || press === null || press.id !== id || press.pointerId !== e.pointerId) return;
    this.pointer = null;
    if (!press.clickable || !this.acceptsInput()) return;
    // A click is a press and a release over the image.
    const p = this.pixelOf(id, e);
    const canvas = this.canvases[id].canvas;
    if (p.x >= 0 && p.y >= 0 && p.x < canvas.width && p.y < canvas.height) Module._kestrune_web_click(id);
  },

  // Copies a frame from the program's memory onto the canvas, at once.
  putFrame(id, heap, pointer, width, height) {
    const entry = this.canvases[id];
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
  },

  addLabel(id, box, style, autoSize) {
    const label = document.createElement('div');
    label.className = autoSize ? 'label auto-size' : 'label';
    setBox(label, box, !autoSize);
    applyTextStyle(label, style);
    this.labels[id] = label;
    this.clientEl.append(label);
  },

  setLabelText(id, text) {
    // An empty caption keeps one space's width of colour and its line height.
    this.labels[id].textContent = text === '' ? ' ' : text;
  },

  addMemo(id, box, style, wordWrap, text) {
    const memo = document.createElement('textarea');
    memo.className = 'memo';
    memo.wrap = wordWrap ? 'soft' : 'off';
    memo.spellcheck = false;
    memo.setAttribute('aria-label', 'Memo');
    memo.value = text;
    setBox(memo, box, true);
    applyTextStyle(memo, style);
    this.clientEl.append(memo);
  },

  armTimer(id, interval) {
    clearTimeout(this.timers.get(id));
    this.timers.delete(id);
    this.dueWhileBusy.delete(id);
    if (interval > 0 && !this.ended) this.timers.set(id, setTimeout(() => this.timerDue(id), interval));
  },

  timerDue(id) {
    this.timers.delete(id);
    if (this.ended) return;
    // The program is waiting for a box: the tick comes once it is closed.
    if (this.busy) { this.dueWhileBusy.add(id); return; }
    Module._kestrune_web_timer(id);
  },

  showWindow() {
    document.getElementById('loading')?.remove();
    this.windowEl.hidden = false;
    this.fit();
    window.addEventListener('resize', () => this.fit());
    this.watchPixelRatio();
    // The memo is the control that has the keyboard.
    this.clientEl.querySelector('textarea')?.focus({preventScroll: true});
  },

  // A change of zoom or screen changes devicePixelRatio without always
  // resizing the viewport; a media query on the current ratio notices.
  watchPixelRatio() {
    const query = matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`);
    query.addEventListener('change', () => { this.fit(); this.watchPixelRatio(); }, {once: true});
  },

  // Scales the window by a whole number of device pixels per window pixel, as
  // large as the viewport allows, and puts its corner on a device pixel, so
  // every playfield pixel is a square block of device pixels.
  fit() {
    if (!this.windowEl) return;
    const ratio = window.devicePixelRatio || 1;
    const helpWidth = this.helpPanel && !this.helpPanel.hidden ? this.helpPanel.getBoundingClientRect().width : 0;
    const roomWidth = Math.max(0, document.documentElement.clientWidth - helpWidth - 2 * PAGE_MARGIN);
    const roomHeight = Math.max(0, document.documentElement.clientHeight - 2 * PAGE_MARGIN);
    const width = this.clientWidth;
    const height = this.clientHeight + MENU_BAR_HEIGHT;
    this.block = Math.max(1, Math.floor(Math.min(roomWidth * ratio / width, roomHeight * ratio / height)));
    const scale = this.block / ratio;
    const snap = (v) => Math.round(Math.max(0, v) * ratio) / ratio;
    this.windowEl.style.setProperty('--s', String(scale));
    this.windowEl.style.width = `${width * scale}px`;
    this.windowEl.style.height = `${height * scale}px`;
    this.windowEl.style.left = `${snap(PAGE_MARGIN + (roomWidth - width * scale) / 2)}px`;
    this.windowEl.style.top = `${snap(PAGE_MARGIN + (roomHeight - height * scale) / 2)}px`;
    document.documentElement.dataset.block = String(this.block);
  },

  // A modal box with one OK button; resolves once it is closed. The program's
  // handler is suspended until then (Asyncify), so nothing else may enter it.
  runMessageBox(text, caption, isError) {
    return new Promise((resolve) => {
      this.busy = true;
      this.closeMenus();
      if (this.pointer !== null) {
        const canvas = this.canvases[this.pointer.id].canvas;
        if (canvas.hasPointerCapture(this.pointer.pointerId)) canvas.releasePointerCapture(this.pointer.pointerId);
        this.pointer = null;
      }
      const box = document.createElement('dialog');
      box.className = isError ? 'box error' : 'box';
      const title = document.createElement('div');
      title.className = 'box-title';
      title.textContent = caption;
      const body = document.createElement('p');
      body.className = 'box-text';
      body.textContent = text;
      const ok = document.createElement('button');
      ok.type = 'button';
      ok.className = 'box-ok';
      ok.textContent = 'OK';
      ok.addEventListener('click', () => box.close());
      box.append(title, body, ok);
      box.setAttribute('aria-label', caption);
      // Esc closes it too, as OK does on the desktop.
      box.addEventListener('close', () => {
        box.remove();
        this.busy = false;
        resolve();
        // Ticks that fell due meanwhile come after the handler has finished.
        const due = [...this.dueWhileBusy];
        this.dueWhileBusy.clear();
        for (const id of due) setTimeout(() => this.timerDue(id), 0);
      });
      document.body.append(box);
      box.showModal();
      ok.focus();
    });
  },

  showHelp(helpFile) {
    if (!this.helpPanel) this.helpPanel = makeHelpPanel(() => this.closeHelp());
    this.helpPanel.hidden = false;
    this.fit();
    loadHelp(this.helpPanel, helpFile);
  },

  closeHelp() {
    if (!this.helpPanel) return;
    this.helpPanel.hidden = true;
    this.fit();
  },

  // The program has ended (Game, Close): no timer runs, no event reaches it,
  // and once the closing handler has returned its window is freed.
  endProgram() {
    this.ended = true;
    for (const handle of this.timers.values()) clearTimeout(handle);
    this.timers.clear();
    this.dueWhileBusy.clear();
    setTimeout(() => {
      Module._kestrune_web_free_window();
      this.showEnded();
    }, 0);
  },

  showEnded() {
    this.helpPanel?.remove();
    this.helpPanel = null;
    this.stage.textContent = '';
    const notice = document.createElement('div');
    notice.className = 'ended';
    const text = document.createElement('p');
    text.textContent = `${this.caption} has ended.`;
    const again = document.createElement('button');
    again.type = 'button';
    again.textContent = `Start ${this.caption} again`;
    again.addEventListener('click', () => location.reload());
    notice.append(text, again);
    this.stage.append(notice);
    document.title = `${this.caption} (ended)`;
    again.focus();
  },

  // The program could not start or stopped: say so where the window would be.
  fail(what) {
    this.ended = true;
    const stage = document.getElementById('stage');
    if (!stage) return;
    stage.textContent = '';
    const notice = document.createElement('div');
    notice.className = 'ended failed';
    const text = document.createElement('p');
    text.textContent = `Kestrune stopped: ${what}`;
    notice.append(text);
    stage.append(notice);
  },
};

// Places an element at its window-pixel box, scaled by the window's --s.
function setBox(el, box, sized = true) {
  el.style.left = `calc(var(--s) * ${box.left}px)`;
  el.style.top = `calc(var(--s) * ${box.top}px)`;
  if (sized) {
    el.style.width = `calc(var(--s) * ${box.width}px)`;
    el.style.height = `calc(var(--s) * ${box.height}px)`;
  }
  if (!box.visible) el.hidden = true;
}

function applyTextStyle(el, style) {
  el.style.backgroundColor = style.background;
  el.style.color = style.color;
  el.style.fontFamily = style.family;
  el.style.fontSize = `calc(var(--s) * ${style.pixels}px)`;
  el.style.fontWeight = style.bold ? 'bold' : 'normal';
}

function makeHelpPanel(onClose) {
  const panel = document.createElement('aside');
  panel.className = 'help';
  panel.setAttribute('aria-label', 'Kestrune Help');
  const header = document.createElement('header');
  const title = document.createElement('h1');
  title.textContent = 'Kestrune Help';
  const close = document.createElement('button');
  close.type = 'button';
  close.className = 'help-close';
  close.textContent = '×';
  close.title = 'Close help (Esc)';
  close.setAttribute('aria-label', 'Close help');
  close.addEventListener('click', onClose);
  header.append(title, close);
  const body = document.createElement('div');
  body.className = 'help-body';
  const footer = document.createElement('footer');
  const font = document.createElement('a');
  font.href = 'fonts/IPA_Font_License.txt';
  font.target = '_blank';
  font.textContent = 'Font: IPA P Gothic, IPA Font License';
  footer.append(font);
  panel.append(header, body, footer);
  document.body.append(panel);
  return panel;
}

// The help as the build rendered it: one section a language. Japanese for a
// Japanese browser, English otherwise; the links at the top of each switch.
async function loadHelp(panel, helpFile) {
  const body = panel.querySelector('.help-body');
  if (body.dataset.loaded === helpFile) return;
  const name = helpFile.slice(helpFile.lastIndexOf('/') + 1);
  let why = '';
  try {
    const response = await fetch(`${encodeURIComponent(name)}.html`);
    if (response.ok) {
      body.innerHTML = await response.text();
      body.dataset.loaded = helpFile;
      showHelpLanguage(body, navigator.language.toLowerCase().startsWith('ja') ? 'ja' : 'en');
      body.addEventListener('click', (e) => {
        const link = e.target.closest('a[href^="#"]');
        if (!link) return;
        const lang = link.getAttribute('href').slice(1);
        if (body.querySelector(`section[data-lang="${CSS.escape(lang)}"]`)) {
          e.preventDefault();
          showHelpLanguage(body, lang);
        }
      });
      return;
    }
    why = `the page answered ${response.status} ${response.statusText}`.trim();
  } catch (error) {
    why = String(error.message || error);
  }
  body.textContent = '';
  const heading = document.createElement('h2');
  heading.textContent = 'Help is not available';
  const problem = document.createElement('p');
  problem.textContent = `The help file ${name} cannot be shown: ${why}.`;
  const goesOn = document.createElement('p');
  goesOn.textContent = 'The game goes on as before.';
  body.append(heading, problem, goesOn);
}

function showHelpLanguage(body, lang) {
  const sections = [...body.querySelectorAll('section[data-lang]')];
  const shown = sections.find((s) => s.dataset.lang === lang) || sections[0];
  for (const s of sections) s.hidden = s !== shown;
  body.scrollTop = 0;
}

// emscripten's settings for the program (kestrune.js reads this object).
var Module = {
  print: (text) => console.log(text),
  printErr: (text) => {
    console.warn(text);
    // main reports what kept the program from starting as "kestrune: why".
    if (text.startsWith('kestrune: ')) KestrunePage.fail(text.slice('kestrune: '.length));
  },
  onAbort: (what) => KestrunePage.fail(String(what)),
};

if ('serviceWorker' in navigator) {
  // Caches the game's files so that it plays offline after the first visit.
  navigator.serviceWorker.register('sw.js').catch((error) => console.warn('Kestrune plays online only:', error));
}
