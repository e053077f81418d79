// The menu bar: entries and submenus as the program's menu defines them
// (WebBackend::BuildMenu), picked with the pointer or, following the usual
// menu-bar pattern, with the keyboard: F10 or Alt moves the focus to the
// bar, arrows move along it and through a submenu, Enter or Space chooses,
// Esc closes. After a choice the focus goes back where it was (the playfield
// or the memo).
import {acceptsInput, sendMenuPick} from './program.js';
import {page} from './window.js';

const menus = new Map();  // menu bar id -> {title, popup}
let openMenu = null;      // the id of the open submenu's title
let focusBefore = null;   // where the focus was before the keyboard took the bar
let altAlone = false;     // Alt is down and no other key came with it

// One entry of the menu bar or of a submenu, with the item's own caption.
function menuElement(className, id, caption) {
  const element = document.createElement('div');
  element.className = className;
  element.setAttribute('role', 'menuitem');
  // Focusable from the keyboard only: a press keeps the focus where it is.
  element.tabIndex = -1;
  element.textContent = caption;
  element.dataset.menuId = id;
  return element;
}

function titles() {
  return [...page.menuBar.querySelectorAll(':scope > .menu-title')];
}

function itemsOf(id) {
  return [...menus.get(id).popup.querySelectorAll('.menu-item')];
}

export function addMenuBarItem(id, caption, hasSubmenu) {
  const title = menuElement('menu-title', id, caption);
  // The first entry is the bar's one stop in the Tab order.
  if (titles().length === 0) title.tabIndex = 0;
  page.menuBar.append(title);
  if (!hasSubmenu) {
    title.addEventListener('click', () => choose(id));
    return;
  }
  const popup = document.createElement('div');
  popup.className = 'menu-popup';
  popup.setAttribute('role', 'menu');
  popup.setAttribute('aria-label', caption);
  popup.hidden = true;
  title.setAttribute('aria-haspopup', 'menu');
  title.setAttribute('aria-expanded', 'false');
  title.append(popup);
  menus.set(id, {title, popup});
  title.addEventListener('click', (e) => {
    if (popup.contains(e.target)) return;
    if (openMenu === id) closeMenus(); else openMenuOf(id);
  });
  // As on the desktop, once one menu is open the others open on hover.
  title.addEventListener('pointerenter', () => {
    if (openMenu !== null && openMenu !== id) openMenuOf(id);
  });
}

export function addSubmenuItem(parentId, id, caption) {
  const item = menuElement('menu-item', id, caption);
  item.addEventListener('click', () => choose(id));
  menus.get(parentId).popup.append(item);
}

export function addSubmenuSeparator(parentId) {
  const line = document.createElement('div');
  line.className = 'menu-separator';
  line.setAttribute('role', 'separator');
  menus.get(parentId).popup.append(line);
}

function openMenuOf(id) {
  closeMenus();
  const {title, popup} = menus.get(id);
  popup.hidden = false;
  title.classList.add('open');
  title.setAttribute('aria-expanded', 'true');
  openMenu = id;
}

export function closeMenus() {
  for (const {title, popup} of menus.values()) {
    popup.hidden = true;
    title.classList.remove('open');
    title.setAttribute('aria-expanded', 'false');
  }
  openMenu = null;
}

export function isMenuOpen() {
  return openMenu !== null;
}

function choose(id) {
  closeMenus();
  leaveBar();
  sendMenuPick(id);
}

// --- the keyboard -----------------------------------------------------------

function inBar(element) {
  return page.menuBar !== null && page.menuBar.contains(element);
}

function enterBar() {
  const first = titles()[0];
  if (!first) return;
  if (!inBar(document.activeElement)) focusBefore = document.activeElement;
  first.focus();
}

function leaveBar() {
  if (!inBar(document.activeElement)) return;
  const back = focusBefore && focusBefore.isConnected && focusBefore !== document.body
    ? focusBefore : page.clientEl?.querySelector('canvas.takes-keys') ?? page.clientEl?.querySelector('textarea');
  focusBefore = null;
  if (back) back.focus({preventScroll: true}); else document.activeElement.blur();
}

function titleIdOf(element) {
  return Number(element.closest('.menu-title').dataset.menuId);
}

// Moves to the title `step` along the bar (wrapping); its submenu opens if one was open.
function moveAlongBar(from, step, openIt) {
  const all = titles();
  const next = all[(all.indexOf(from) + step + all.length) % all.length];
  const id = Number(next.dataset.menuId);
  if (openIt && menus.has(id)) {
    openMenuOf(id);
    itemsOf(id)[0]?.focus();
  } else {
    closeMenus();
    next.focus();
  }
}

function onBarKey(e) {
  const target = e.target;
  const onTitle = target.classList.contains('menu-title');
  const title = onTitle ? target : target.closest('.menu-title');
  const id = titleIdOf(target);
  const hasSubmenu = menus.has(id);
  switch (e.key) {
    case 'ArrowRight':
    case 'ArrowLeft':
      moveAlongBar(title, e.key === 'ArrowRight' ? 1 : -1, openMenu !== null);
      break;
    case 'ArrowDown':
    case 'ArrowUp': {
      if (!hasSubmenu) break;
      const items = itemsOf(id);
      if (onTitle) {
        openMenuOf(id);
        items[e.key === 'ArrowDown' ? 0 : items.length - 1]?.focus();
      } else {
        const at = items.indexOf(target) + (e.key === 'ArrowDown' ? 1 : -1);
        items[(at + items.length) % items.length].focus();
      }
      break;
    }
    case 'Home':
    case 'End': {
      const list = onTitle ? titles() : itemsOf(id);
      list[e.key === 'Home' ? 0 : list.length - 1].focus();
      break;
    }
    case 'Enter':
    case ' ':
      if (!onTitle) choose(Number(target.dataset.menuId));
      else if (hasSubmenu) {
        openMenuOf(id);
        itemsOf(id)[0]?.focus();
      } else choose(id);
      break;
    case 'Escape':
      if (openMenu !== null) {
        closeMenus();
        title.focus();
      } else leaveBar();
      break;
    case 'Tab':
      closeMenus();
      return;  // the browser moves the focus on
    default:
      return;
  }
  e.preventDefault();
  e.stopPropagation();
}

export function watchMenus() {
  page.menuBar.addEventListener('keydown', onBarKey);
  // Leaving the bar by any way closes its submenu.
  page.menuBar.addEventListener('focusout', (e) => {
    if (!inBar(e.relatedTarget) && openMenu !== null && e.relatedTarget !== null) closeMenus();
  });
  document.addEventListener('keydown', (e) => {
    altAlone = e.key === 'Alt' && !e.repeat ? true : e.key === 'Alt' && altAlone;
    // F10 while the memo composes Japanese is the input method's key.
    if (e.key !== 'F10' || e.isComposing || e.altKey || e.ctrlKey || e.metaKey || e.shiftKey) return;
    e.preventDefault();
    toggleBar();
  });
  document.addEventListener('keyup', (e) => {
    if (e.key !== 'Alt' || !altAlone) return;
    altAlone = false;
    e.preventDefault();
    toggleBar();
  });
  // Alt+Tab to another window sends its Alt's release here on return, maybe.
  window.addEventListener('blur', () => { altAlone = false; });
  // A press of the pointer between Alt's down and up makes it no menu key.
  document.addEventListener('pointerdown', (e) => {
    altAlone = false;
    if (openMenu !== null && !page.menuBar.contains(e.target)) closeMenus();
  });
}

function toggleBar() {
  if (!acceptsInput() || !page.menuBar || page.windowEl?.hidden) return;
  if (inBar(document.activeElement)) {
    closeMenus();
    leaveBar();
  } else enterBar();
}
