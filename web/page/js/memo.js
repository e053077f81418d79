// The memo: the player's own notes, a text area the game never reads. The
// program gives each memo its id (WebBackend::BuildControls).
import {applyTextStyle, page, setBox} from './window.js';

const memos = [];

export function addMemo(id, box, style, wordWrap, text) {
  const memo = document.createElement('textarea');
  memo.className = 'memo';
  memo.wrap = wordWrap ? 'soft' : 'off';
  memo.spellcheck = false;
  memo.setAttribute('aria-label', 'Memo');
  memo.value = text;
  setBox(memo, box, true);
  applyTextStyle(memo, style);
  memos[id] = memo;
  page.clientEl.append(memo);
}

// The memo is the control that has the keyboard when the window opens.
export function focusFirstMemo() {
  memos.find((memo) => memo !== undefined && !memo.hidden)?.focus({preventScroll: true});
}
