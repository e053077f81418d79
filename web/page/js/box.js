// The message box: modal, one OK button, and the program's handler suspended
// until it is closed (the C++ side waits in WebPage.cpp's js_run_message_box,
// through Asyncify; see WebMessageBox.cpp).
import {program} from './program.js';
import {releasePointer} from './canvas.js';
import {closeMenus} from './menus.js';
import {runDueWhileBusy} from './timers.js';
import {tellFocusLostWhileBusy} from './keys.js';

export function runMessageBox(text, caption, isError) {
  return new Promise((resolve) => {
    program.busy = true;
    closeMenus();
    releasePointer();
    const focusBefore = document.activeElement;
    const box = document.createElement('dialog');
    box.className = isError ? 'box error' : 'box';
    box.setAttribute('aria-label', caption);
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
    // OK keeps the focus while the box is open, so Enter always closes it:
    // a press on the box's text or its backdrop (the player may still be
    // firing when it opens) takes nothing away.
    box.addEventListener('mousedown', (e) => {
      if (e.target !== ok) e.preventDefault();
    });
    ok.addEventListener('blur', () => {
      if (box.open) queueMicrotask(() => { if (box.open && document.activeElement !== ok) ok.focus(); });
    });
    // Esc closes it too, as OK does on the desktop.
    box.addEventListener('close', () => {
      box.remove();
      program.busy = false;
      if (focusBefore instanceof HTMLElement && focusBefore.isConnected) focusBefore.focus({preventScroll: true});
      resolve();
      runDueWhileBusy();
      tellFocusLostWhileBusy();
    });
    document.body.append(box);
    box.showModal();
    ok.focus();
  });
}

// The program stopped while a box was open: it will never be answered.
export function removeBoxes() {
  for (const box of document.querySelectorAll('dialog.box')) box.remove();
}
