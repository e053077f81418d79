// The memo: the player's own notes, a text area the game never reads. The
// program gives each memo its id (WebBackend::BuildControls). Its keys are
// its own, but for Tab and Esc, which lead back to the playfield (keys.js).
import {applyTextStyle, page, setBox} from './window.js';
import {focusPlayfield, watchMemoKeys} from './keys.js';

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
  watchMemoKeys(memo);
}

// The playfield has the keyboard when the window opens; a window without one
// gives it to its memo.
export function focusFirstControl() {
  if (focusPlayfield()) return;
  memos.find((memo) => memo !== undefined && !memo.hidden)?.focus({preventScroll: true});
}
